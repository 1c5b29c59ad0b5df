"""The autopilot's routes over the course: where a careful driver drives each vehicle, with his
stops, lights, indicators and speeds, for the whole course and for each exercise alone, and the
variants that commit the faults the examiner judges.

A route file holds, per vehicle, a list of steps: actions ("belt", "engine", "indicator", "wait")
and legs. A leg is a path of the rear axle (points in driving order, forward or reverse), a speed
in km/h and events along it, each at a point that the front sensor (the rear one when reversing)
reaches: stops, lights, indicator changes, new speeds. A variant names the route it changes
("extends") and what it sets, drops or adds by id.
"""

import math

from geometry import Turtle, add, direction, dist, heading_of, simplify, sub

SPEED = 15.0        # km/h on the course's roads
CORNER = 13.0       # in the four big corners
SLOW = 7.0          # right-angle road
WINDING = 10.0
LOT = 7.0
REVERSE = 4.0


def rp(p):
    return [round(p[0], 3), round(p[1], 3)]


class Leg:
    def __init__(self, leg_id, x, z, h, reverse=False, speed=SPEED):
        self.id = leg_id
        self.reverse = reverse
        self.speed = speed
        # The turtle walks the way the vehicle moves (backwards when reversing).
        self.t = Turtle(x, z, (h + 180.0) % 360.0 if reverse else h, step=0.5)
        self.events = []

    def line(self, d):
        self.t.line(d)
        return self

    def line_to(self, x, z):
        self.t.line_to((x, z))
        return self

    def arc(self, r, deg):
        self.t.arc(r, deg)
        return self

    def shift(self, lateral, r):
        self.t.shift(lateral, r)
        return self

    def event(self, do, at, **kw):
        e = {"do": do, "at": rp(at)}
        e.update(kw)
        self.events.append(e)
        return self

    def end(self):
        """Where the rear axle is at the end, and the vehicle's heading there."""
        h = self.t.h
        return self.t.p, (h + 180.0) % 360.0 if self.reverse else h

    def json(self):
        pts = simplify(self.t.points)
        out = {"id": self.id, "speed": self.speed, "path": [rp(p) for p in pts]}
        if self.reverse:
            out["reverse"] = True
        if self.events:
            out["events"] = self.events
        return out


def rear_of(front, vehicle):
    x, z, h = front
    d = direction(h)
    return (x - d[0] * vehicle["rearToFront"], z - d[1] * vehicle["rearToFront"]), h


def whole_course(name, K, start, v, bays):
    """The legs of the whole course for one vehicle, from the start to past the finish."""
    (x, z), h = rear_of(start[1], v)
    legs = []
    a = Leg("main1", x, z, h)
    a.event("indicator", (0.0, 10.0), value="off", habit="indicators", id="ind-off-1")
    a.event("stop", K["stop2"], hold=2.0, habit="stops", id="stop2")
    a.event("speed", (0.0, 76.0), value=10.0, id="speed-slope")
    a.event("stop", K["stop3"], hold=2.0, habit="stops", slope=True, id="stop3")
    a.event("speed", (0.0, 114.0), value=SPEED, id="speed-after-slope")
    a.line_to(0.0, 140.0)
    a.event("speed", (0.0, 137.0), value=CORNER, id="speed-nw")
    a.arc(14.0, 90.0)
    a.event("speed", (18.0, 154.0), value=SPEED, id="speed-north")
    a.event("speed", (50.0, 154.0), value=SLOW, id="speed-right-angle")
    a.line_to(54.5, 154.0).arc(5.5, -90.0).line(5.0).arc(5.5, 90.0)
    a.event("speed", (79.0, 170.0), value=SPEED, id="speed-after-right-angle")
    a.event("stop", K["stop5"], hold=1.0, habit="stops", id="stop5")
    a.event("light", K["stop5"], light="Light5", need=7.0, id="light5")
    a.line_to(160.0, 170.0)
    a.event("speed", (157.0, 170.0), value=CORNER, id="speed-ne")
    a.arc(14.0, 90.0)
    a.event("speed", (174.0, 152.0), value=WINDING, id="speed-winding")
    a.line_to(174.0, 146.0).arc(12.0, -90.0).arc(12.0, 90.0).line(6.0)
    a.event("speed", (198.0, 114.0), value=SPEED, id="speed-east")
    # Into lot 7: left across the oncoming lane, past the bay, an S to the left, then back in.
    a.event("indicator", (198.0, 111.0), value="left", habit="indicators", id="ind-lot7")
    a.event("speed", (198.0, 110.0), value=LOT, id="speed-lot7")
    a.line_to(198.0, 105.0).arc(7.0, -90.0)
    a.event("indicator", (210.0, 98.0), value="off", habit="indicators", id="ind-lot7-off")
    a.line_to(212.0, 98.0).shift(-5.0, 8.0).line_to(228.0, 103.0)
    legs.append(a)

    w, l = bays["Bay7"]
    park = 95.0 - l + 0.4  # where the rear bumper stops
    b = Leg("park7", 228.0, 103.0, 90.0, reverse=True, speed=REVERSE)
    b.arc(6.0, -90.0).line_to(222.0, park + v["rearOverhang"] - 0.5)
    b.event("stop", (222.0, park), hold=1.0, sensor="rear", id="stop-park7")
    legs.append(b)

    c = Leg("out7", 222.0, park + v["rearOverhang"], 0.0, speed=LOT)
    c.line_to(222.0, 98.0).arc(6.0, -90.0)
    c.event("indicator", (214.0, 104.0), value="left", habit="indicators", id="ind-out7")
    c.event("light", K["light7Stop"], light="Light7", need=4.0, id="light7")
    c.line_to(206.6, 104.0).arc(8.0, -90.0)
    c.event("indicator", (198.6, 90.0), value="off", habit="indicators", id="ind-out7-off")
    c.event("speed", (198.6, 92.0), value=SPEED, id="speed-east2")
    c.line_to(198.3, 90.0).line_to(198.0, 84.0)
    c.event("stop", K["stop8"], hold=2.0, habit="stops", id="stop8")
    c.line_to(198.0, -20.0)
    c.event("speed", (198.0, -17.0), value=CORNER, id="speed-se")
    c.arc(14.0, 90.0)
    c.event("speed", (170.0, -34.0), value=26.0, id="speed-accelerate")
    c.event("speed", K["case9"], value=SPEED, id="speed-after-check")
    legs.append(c)

    if "Bay10" not in bays:
        # The truck has no exercise 10: on along the south road to the finish.
        c.event("indicator", (23.0, -34.0), value="right", habit="indicators", id="ind-finish")
        c.line_to(8.0, -34.0)
        return legs

    c.event("indicator", (84.0, -34.0), value="right", habit="indicators", id="ind-lot10")
    c.event("speed", (80.0, -34.0), value=LOT, id="speed-lot10")
    c.line_to(77.0, -34.0).arc(7.0, 90.0)
    c.event("indicator", (70.0, -24.0), value="off", habit="indicators", id="ind-lot10-off")
    c.line_to(70.0, -19.0).arc(6.0, -90.0).line_to(62.0, -13.0).shift(-5.0, 8.0).line_to(46.0, -18.0)

    w, l = bays["Bay10"]
    park10 = -10.0 + l - 0.4
    d = Leg("park10", 46.0, -18.0, 270.0, reverse=True, speed=REVERSE)
    d.arc(6.0, -90.0).line_to(52.0, park10 - v["rearOverhang"] + 0.5)
    d.event("stop", (52.0, park10), hold=1.0, sensor="rear", id="stop-park10")
    legs.append(d)

    e = Leg("out10", 52.0, park10 - v["rearOverhang"], 180.0, speed=LOT)
    e.line_to(52.0, -12.0).shift(8.0, 6.0)
    e.event("indicator", (44.0, -26.5), value="right", habit="indicators", id="ind-out10")
    e.event("light", K["light10Stop"], light="Light10", need=4.0, id="light10")
    e.line_to(44.0, -27.0).arc(7.0, 90.0)
    e.event("indicator", (34.5, -34.0), value="off", habit="indicators", id="ind-out10-off")
    e.event("speed", (34.0, -34.0), value=SPEED, id="speed-south-west")
    e.event("indicator", (23.0, -34.0), value="right", habit="indicators", id="ind-finish")
    e.line_to(8.0, -34.0)
    legs.append(e)
    return legs


def leg_points(leg):
    return leg.t.points


def inside(box, p, margin=0.5):
    x0, x1, z0, z1 = box
    return min(x0, x1) - margin <= p[0] <= max(x0, x1) + margin and min(z0, z1) - margin <= p[1] <= max(z0, z1) + margin


def cut(legs, start_rear, end_box, v):
    """The part of the legs from the rear axle at start_rear until the rear axle is in end_box
    (the front is then well past it)."""
    out = []
    started = False
    for leg in legs:
        pts = leg_points(leg)
        i0 = 0
        if not started:
            best = min(range(len(pts)), key=lambda i: dist(pts[i], start_rear))
            if dist(pts[best], start_rear) > 0.6:
                continue
            started = True
            i0 = best
        j_end = None
        for j in range(i0, len(pts)):
            if inside(end_box, pts[j]) and not leg.reverse:
                j_end = j
                break
        end = len(pts) if j_end is None else j_end + 1
        piece = Leg(leg.id, pts[i0][0], pts[i0][1], 0.0, reverse=leg.reverse, speed=leg.speed)
        piece.t.points = pts[i0:end]
        kept = []
        for ev in leg.events:
            # Keep events that lie ahead of where this piece begins.
            evp = tuple(ev["at"])
            k = min(range(len(pts)), key=lambda i: dist(pts[i], evp))
            offset = 0 if leg.reverse or ev.get("sensor") == "rear" else int(v["rearToFront"] / 0.5)
            if k + 2 >= i0 + offset or (i0 == 0 and len(out) > 0):
                if j_end is None or k <= end + int(v["rearToFront"] / 0.5) + 2:
                    kept.append(ev)
        piece.events = kept
        out.append(piece)
        if j_end is not None:
            break
    return out


def opening(exercise, legs):
    steps = [{"do": "belt", "habit": "belt", "id": "belt"}, {"do": "engine", "id": "engine"},
             {"do": "wait", "seconds": 1.0}]
    if exercise == 1:
        steps.append({"do": "indicator", "value": "left", "habit": "indicators", "id": "ind-on-1"})
    return steps + [{"leg": leg.json()} for leg in legs]


def write_all(folder, K, starts, starts_truck, complete, vehicles, write_json):
    from make_course import bay_size  # noqa: E402 (figures live there)
    made = {}
    per_vehicle = {}
    for vname in ("car", "truck"):
        v = vehicles[vname]
        bays = {"Bay7": bay_size(vname)}
        if vname == "car":
            bays["Bay10"] = bay_size(vname)
        table = starts if vname == "car" else starts_truck
        per_vehicle[vname] = (v, table, whole_course(vname, K, {1: table[1]}, v, bays))

    course = {"name": "course", "about": "The whole course, from the start to the finish, as a careful driver drives it."}
    for vname, (v, table, legs) in per_vehicle.items():
        course[vname] = {"steps": opening(1, legs)}
    made["course"] = course

    for n in range(1, 12):
        route = {"name": "exercise%d" % n,
                 "about": "Exercise %d alone: from its start point through its completion zone." % n}
        for vname, (v, table, legs) in per_vehicle.items():
            if vname == "truck" and n == 10:
                continue
            front = table[n]
            rear, _ = rear_of(front, v)
            end = complete[n] if n != 11 else (7.0, 9.0, -39.0, -32.0)
            piece = cut(legs, rear, end, v)
            if not piece:
                raise SystemExit("route for exercise %d (%s) does not start on the course path" % (n, vname))
            route[vname] = {"steps": opening(n, piece)}
        made["exercise%d" % n] = route

    made.update(variants(per_vehicle, K))
    for name, data in made.items():
        write_json("%s/%s.json" % (folder, name), data)
    return made


def variants(per_vehicle, K):
    """Routes that commit one fault each, made by changing a careful route."""
    v = {}

    def variant(name, base, about, **mods):
        d = {"name": name, "extends": base, "about": about}
        d.update(mods)
        v[name] = d

    variant("exercise1-indicator-kept", "exercise1", "The left indicator stays on past the end of exercise 1.",
            drop=["ind-off-1"])
    variant("exercise1-end-missed", "exercise1",
            "Into the oncoming lane before exercise 1's end line, so its completion zone comes before the end line.",
            add=[{"leg": "main1", "event": {"do": "offset", "at": [0.0, 14.0], "value": -3.5, "id": "skip-end"}}])
    variant("exercise1-pavement", "exercise1", "The right wheels over the kerb onto the pavement.",
            add=[{"leg": "main1", "event": {"do": "offset", "at": [0.0, 12.0], "value": 1.9, "id": "onto-pavement"}}])
    variant("exercise2-kerb", "exercise2", "The right wheels touch the kerb line for a moment.",
            add=[{"leg": "main1", "event": {"do": "offset", "at": [0.0, 36.0], "value": 0.95, "id": "to-kerb"}},
                 {"leg": "main1", "event": {"do": "offset", "at": [0.0, 43.0], "value": 0.0, "id": "from-kerb"}}])
    variant("exercise2-wrong-lane", "exercise2", "Into the oncoming lane where a wrong-lane zone is.",
            add=[{"leg": "main1", "event": {"do": "offset", "at": [0.0, 35.0], "value": -3.5, "id": "wrong-lane"}}])
    variant("exercise2-stop-beyond", "exercise2", "The stop for pedestrians a metre beyond the stop zone.",
            set={"stop2": {"shift": 1.0}})
    variant("exercise3-stop-beyond", "exercise3", "The stop on the slope a metre beyond the stop zone.",
            set={"stop3": {"shift": 1.0}})
    variant("exercise8-stop-short", "exercise8", "The stop at the railway two metres short of the stop zone.",
            set={"stop8": {"shift": -2.0}})
    variant("exercise4-track-edge", "exercise4", "The right wheels on the wheel track's edge line.",
            add=[{"leg": "main1", "event": {"do": "offset", "at": [31.0, 154.0], "value": -0.38, "id": "on-edge"}},
                 {"leg": "main1", "event": {"do": "offset", "at": [49.0, 154.0], "value": 0.0, "id": "off-edge"}}])
    variant("exercise4-track-missed", "exercise4", "Past the wheel track without a wheel on it.",
            add=[{"leg": "main1", "event": {"do": "offset", "at": [30.0, 154.0], "value": -1.4, "id": "miss"}},
                 {"leg": "main1", "event": {"do": "offset", "at": [50.0, 154.0], "value": 0.0, "id": "back"}}])
    variant("exercise5-red-light", "exercise5", "Waits for the light to turn red, then drives through.",
            set={"light5": {"mode": "red"}})
    variant("exercise9-danger-ignored", "exercise9", "Drives on through the danger signal.",
            danger={"stop": False})
    variant("exercise7-danger-ignored", "exercise7", "Drives on through the danger signal.",
            danger={"stop": False})
    variant("exercise9-hazard-kept", "exercise9", "Drives off after the emergency stop with the hazard lights on.",
            danger={"hazardOff": False})
    variant("exercise7-hazard-kept", "exercise7", "Drives off after the emergency stop with the hazard lights on.",
            danger={"hazardOff": False})

    # A wrong turn at the crossroads, into the cross road and its restart zone.
    car = per_vehicle["car"][0]
    (x, z), h = rear_of((78.5, 170.0, 90.0), car)
    leg = Leg("wrong-turn", x, z, h)
    leg.event("stop", K["stop5"], hold=1.0, habit="stops", id="stop5")
    leg.event("light", K["stop5"], light="Light5", need=7.0, id="light5")
    leg.event("indicator", (112.0, 170.0), value="left", habit="indicators", id="ind-left")
    leg.line_to(119.75, 170.0).arc(7.0, -90.0).line_to(126.75, 192.0)
    v["exercise5-wrong-turn"] = {"name": "exercise5-wrong-turn",
                                 "about": "Turns left at the crossroads instead of going straight on.",
                                 "car": {"steps": opening(5, [leg])}}
    return v
