#!/usr/bin/env python3
"""Makes the town of the road test (đường trường) and the autopilot's routes through it.

    python3 scripts/road/make_road.py           # content/layouts/road.json, content/routes/road*.json
    python3 scripts/road/make_road.py --check   # only say which of them differ from what it makes

Standard-library Python 3; the output is committed, so building the game needs no Python. The town
is a grid of two-lane streets: an outer loop of 300 m by 200 m with a street through its middle,
four signalled crossroads and a signalled crossing on the east street, kerbs and pavements, a solid
centre line, zebra crossings, blocks of houses. Every arm of a crossroads leads on: where the loop has
no street beyond, quiet streets round its west, north and south sides join the arms in pairs, so that
going straight on (or turning) never ends at a dead end or a wall. The test drive goes once round
the loop clockwise from a kerb-side start on the west street and pulls over further up that street.
Positions are in metres: x east, z north, y up; yaw 0 is north, 90 east.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from houses import HOUSES, height as house_height  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# ---------------------------------------------------------------------------------------------
# Figures
# ---------------------------------------------------------------------------------------------

LANE = 3.5            # one lane each way
HALF = LANE           # half a street
FILLET = 6.0          # kerb radius at the crossroads' corners
BOX = HALF + FILLET   # half the side of a crossroads' square
KERB_W, KERB_H = 0.25, 0.12
PAVE_W = 3.0
LINE_W = 0.2          # the solid centre line ("SaiLan")
STOP_D = 14.5         # stop lines: this far from the crossroads' middle
ZEBRA = (10.2, 13.4)  # the zebra crossing between the square and the stop line
WALK_D = 11.8         # where pedestrians walk over
OUTER = 60.0          # the quiet streets round the loop: this far out from it
XS = (0.0, 150.0, 300.0)
ZS = (0.0, 200.0)
SPEED = 35            # km/h on the streets, for traffic and the test drive
SPEED_LIMIT = 60      # km/h, the residential area's limit the examiner states and enforces
SPEED_LIMIT_SIGN = "road_P.127_%d" % SPEED_LIMIT  # its sign's face, drawn by sign_faces.py
BAND_W, BAND_H = 0.2, 1.2  # the ray-only band along each kerb that marks a correctly directed lane

ARMS = {"N": (0, 1), "E": (1, 0), "S": (0, -1), "W": (-1, 0)}
BEND_R = 25.0         # the loop's east corners are bends without lights
JUNCTIONS = {  # name: (x, z, light of the north-south direction at the start, of the east-west one)
    "J1": (XS[0], ZS[0], "green", "red"),
    "J2": (XS[1], ZS[0], "red", "green"),
    "J3": (XS[2], (ZS[0] + ZS[1]) / 2, "green", "red"),
    "J5": (XS[1], ZS[1], "green", "red"),
    "J6": (XS[0], ZS[1], "red", "green"),
}
# Streets between two crossroads: (junction, arm) to (junction, arm), through the bend corners.
STREETS = [
    (("J1", "N"), ("J6", "S"), []), (("J6", "E"), ("J5", "W"), []),
    (("J5", "E"), ("J3", "N"), [(XS[2], ZS[1])]), (("J3", "S"), ("J2", "E"), [(XS[2], ZS[0])]),
    (("J2", "W"), ("J1", "E"), []), (("J2", "N"), ("J5", "S"), []),
]
# The quiet streets: each joins two arms that would otherwise end nowhere. No AI traffic uses them.
QUIET_STREETS = [
    (("J1", "W"), ("J6", "W"), [(XS[0] - OUTER, ZS[0]), (XS[0] - OUTER, ZS[1])]),
    (("J6", "N"), ("J5", "N"), [(XS[0], ZS[1] + OUTER), (XS[1], ZS[1] + OUTER)]),
    (("J1", "S"), ("J2", "S"), [(XS[0], ZS[0] - OUTER), (XS[1], ZS[0] - OUTER)]),
]
# Ways on from the quiet streets, so that the AI traffic's network has no dead end; no AI car
# spawns on them or turns into them, so these moves never meet the traffic of a green phase.
QUIET_MOVES = {"J1": [("W", "E"), ("S", "N")], "J2": [("S", "N")], "J5": [("N", "S")], "J6": [("W", "E"), ("N", "S")]}
# Arms a junction does not have: the east street's crossing has no side streets.
CLOSED = {"J3": ("E", "W")}
# What AI traffic may do at each crossroads: (from arm, to arm). No left turn across oncoming
# traffic, so the movements of one green phase never cross.
MOVES = {
    "J1": [("N", "E"), ("E", "N")],
    "J2": [("W", "E"), ("E", "W"), ("E", "N"), ("N", "W"), ("N", "E")],
    "J3": [("N", "S"), ("S", "N")],
    "J5": [("W", "E"), ("E", "W"), ("W", "S"), ("S", "E"), ("S", "W")],
    "J6": [("S", "E"), ("E", "S")],
}
# The test drive: clockwise round the loop, turning right at the two west corners. Its judged
# turns neither start nor end heading south, where the turn side read from the rotations is
# unreliable.
DRIVE = [("J6", "S", "E"), ("J5", "W", "E"), ("J3", "N", "S"), ("J2", "E", "W"), ("J1", "E", "N")]
# The examiner's change-direction exercise is announced before the drive's turns, and names them.
START_Z = 30.0        # the car's middle at the start, at the west street's east kerb
PULL_OVER = (140.0, 168.0)  # the bay at the end, on the same kerb
STOP_Z = 160.0        # the car's middle at the final stop

with open(os.path.join(CONTENT, "vehicles", "car.json"), encoding="utf-8") as _f:
    CAR = json.load(_f)
REAR_AXLE = CAR["length"] / 2 - CAR["frontOverhang"] - CAR["wheelbase"]  # from the middle, negative
KERB_GAP = 0.3        # the car's right side from the kerb when it stands close to the right
CAR_AT_KERB = HALF - KERB_GAP - CAR["width"] / 2


def r3(v):
    return [round(c, 3) for c in v]


def add(p, q, s=1.0):
    return (p[0] + q[0] * s, p[1] + q[1] * s)


def right_of(u):
    return (u[1], -u[0])


def yaw_of(u):
    return math.degrees(math.atan2(u[0], u[1])) % 360


def jpos(j):
    return (JUNCTIONS[j][0], JUNCTIONS[j][1])


def arm_edge(j, arm, d=BOX):
    return add(jpos(j), ARMS[arm], d)


def p3(p, y):
    return [round(p[0], 3), round(y, 3), round(p[1], 3)]


# ---------------------------------------------------------------------------------------------
# Streets: asphalt, centre line, kerbs, pavements and the lane bands
# ---------------------------------------------------------------------------------------------

def centre_line(a, b, corners):
    """From a to b through bends of radius BEND_R at the corners."""
    pts = [a]
    for k, c in enumerate(corners):
        prev = pts[-1]
        nxt = corners[k + 1] if k + 1 < len(corners) else b
        din = unit((c[0] - prev[0], c[1] - prev[1]))
        dout = unit((nxt[0] - c[0], nxt[1] - c[1]))
        p0 = add(c, din, -BEND_R)
        p1 = add(c, dout, BEND_R)
        # The bend's middle is BEND_R from both tangent points, on the inside of the corner.
        centre = add(p0, dout, BEND_R)
        a0 = math.degrees(math.atan2(p0[1] - centre[1], p0[0] - centre[0]))
        a1 = math.degrees(math.atan2(p1[1] - centre[1], p1[0] - centre[0]))
        if a1 - a0 > 180:
            a1 -= 360
        if a0 - a1 > 180:
            a1 += 360
        pts.extend(arc(centre, BEND_R, a0, a1, 5.0))
    pts.append(b)
    out = [pts[0]]
    for p in pts[1:]:
        if math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) > 0.05:
            out.append(p)
    return out


def unit(v):
    n = math.hypot(*v)
    return (v[0] / n, v[1] / n)


def offset(pts, d):
    """The polyline moved d to the right of its direction (negative: to the left)."""
    out = []
    for i, p in enumerate(pts):
        dirs = []
        if i > 0:
            dirs.append(unit((p[0] - pts[i - 1][0], p[1] - pts[i - 1][1])))
        if i + 1 < len(pts):
            dirs.append(unit((pts[i + 1][0] - p[0], pts[i + 1][1] - p[1])))
        u = unit((sum(q[0] for q in dirs), sum(q[1] for q in dirs)))
        cos = max(0.5, min(1.0, (u[0] * dirs[0][0] + u[1] * dirs[0][1])))
        out.append(add(p, right_of(u), d / cos))
    return out


def trim(pts, start, end):
    """The polyline without its first `start` and last `end` metres."""
    def cut(points, d):
        out = list(points)
        while d > 0 and len(out) > 1:
            seg = math.hypot(out[1][0] - out[0][0], out[1][1] - out[0][1])
            if seg > d:
                t = d / seg
                out[0] = (out[0][0] + (out[1][0] - out[0][0]) * t, out[0][1] + (out[1][1] - out[0][1]) * t)
                break
            d -= seg
            out.pop(0)
        return out
    return list(reversed(cut(list(reversed(cut(pts, start))), end)))


def street_nodes(name, pts, a_is_junction, b_is_junction):
    nodes = [{"name": "Asphalt", "strip": {"points": [p3(p, 0.01) for p in pts], "width": 2 * HALF},
              "material": "asphalt"}]
    line = trim(pts, STOP_D - BOX if a_is_junction else 0, STOP_D - BOX if b_is_junction else 0)
    nodes.append({"name": "CentreLine", "strip": {"points": [p3(p, 0.012) for p in line], "width": LINE_W,
                                                  "raise": 0.004},
                  "material": "yellow", "tag": "SaiLan", "collider": "solid"})
    for side, s in (("Right", 1), ("Left", -1)):
        kerb = offset(pts, s * (HALF + KERB_W / 2))
        nodes.append({"name": "Kerb" + side, "strip": {"points": [p3(p, 0.0) for p in kerb], "width": KERB_W,
                                                       "raise": KERB_H},
                      "material": "kerbstone", "tag": "LeDuong", "collider": "solid"})
        pave = offset(pts, s * (HALF + KERB_W + PAVE_W / 2))
        nodes.append({"name": "Pavement" + side, "strip": {"points": [p3(p, 0.0) for p in pave], "width": PAVE_W,
                                                           "raise": KERB_H - 0.01},
                      "material": "pavement", "tag": "LeDuong", "collider": "solid"})
        # Traffic keeping to the right has this kerb on its right when it drives along the points
        # (the right band) or against them (the left band): a probe to the car's right finds it.
        band = offset(pts, s * (HALF + BAND_W / 2))
        walls = [[p3(band[i], 0.0), p3(band[i + 1], 0.0), p3(band[i + 1], BAND_H), p3(band[i], BAND_H)]
                 for i in range(len(band) - 1)]
        nodes.append({"name": "Band" + side, "mesh": {"quads": walls}, "tag": "True", "layer": "lane",
                      "collider": "marker"})
    return {"name": name, "children": nodes}


def street_points(ja, aa, jb, ab, corners):
    return centre_line(arm_edge(ja, aa), arm_edge(jb, ab), corners)


def arc(c, r, a0, a1, step_deg=6.0):
    n = max(2, int(abs(a1 - a0) / step_deg) + 1)
    return [(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             c[1] + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def open_arms(j):
    return [a for a in ARMS if a not in CLOSED.get(j, ())]


def straight_edge(name, a, b):
    """A kerb along the line a-b and its pavement beside it, on the left of a-b."""
    u = unit((b[0] - a[0], b[1] - a[1]))
    out = (-right_of(u)[0], -right_of(u)[1])
    kerb = [add(a, out, KERB_W / 2), add(b, out, KERB_W / 2)]
    pave = [add(a, out, KERB_W + PAVE_W / 2), add(b, out, KERB_W + PAVE_W / 2)]
    return [{"name": "SideKerb" + name, "strip": {"points": [p3(p, 0.0) for p in kerb], "width": KERB_W,
                                                  "raise": KERB_H},
             "material": "kerbstone", "tag": "LeDuong", "collider": "solid"},
            {"name": "SidePavement" + name, "strip": {"points": [p3(p, 0.0) for p in pave], "width": PAVE_W,
                                                      "raise": KERB_H - 0.01},
             "material": "pavement", "tag": "LeDuong", "collider": "solid"}]


def junction_surface(j):
    x, z = jpos(j)
    arms = open_arms(j)
    # The square reaches out to every open arm; on a closed side it stops where the passing
    # street's kerb runs on.
    reach = {a: (BOX if a in arms else HALF) for a in ARMS}
    children = [{"name": "Square", "mesh": {"quads": [[p3((x - reach["W"], z - reach["S"]), 0.01),
                                                          p3((x - reach["W"], z + reach["N"]), 0.01),
                                                          p3((x + reach["E"], z + reach["N"]), 0.01),
                                                          p3((x + reach["E"], z - reach["S"]), 0.01)]]},
                 "material": "asphalt"}]
    for sx in (-1, 1):
        for sz in (-1, 1):
            ax, az = ("E" if sx > 0 else "W"), ("N" if sz > 0 else "S")
            if ax not in arms or az not in arms:
                # A closed side: the open street's kerb and pavement go straight past it, the
                # pavement on the side away from the junction's middle.
                if az in arms:
                    a, b = (x + sx * HALF, z), (x + sx * HALF, z + sz * BOX)
                else:
                    a, b = (x, z + sz * HALF), (x + sx * BOX, z + sz * HALF)
                left = (-(b[1] - a[1]), b[0] - a[0])
                if left[0] * (x - a[0]) + left[1] * (z - a[1]) > 0:
                    a, b = b, a
                children.extend(straight_edge(ax + az, a, b))
                continue
            c = (x + sx * BOX, z + sz * BOX)
            # The corner's arc faces the middle of the crossroads.
            start = math.degrees(math.atan2(0, -sx))
            end = math.degrees(math.atan2(-sz, 0))
            if abs(end - start) > 180:
                end += 360 if end < start else -360
            kerb = [p3(p, 0.0) for p in arc(c, FILLET - KERB_W / 2, start, end)]
            children.append({"name": "CornerKerb%s%s" % (ax, az),
                             "strip": {"points": kerb, "width": KERB_W, "raise": KERB_H},
                             "material": "kerbstone", "tag": "LeDuong", "collider": "solid"})
            ring = arc(c, FILLET - KERB_W, start, end)
            tris = [[p3(c, KERB_H - 0.01), p3(ring[i], KERB_H - 0.01), p3(ring[i + 1], KERB_H - 0.01)]
                    for i in range(len(ring) - 1)]
            children.append({"name": "CornerPavement%s%s" % (ax, az),
                             "mesh": {"tris": tris}, "material": "pavement", "tag": "LeDuong",
                             "collider": "solid"})
    # Zebra crossings on every open arm, stripes along the street.
    for arm in arms:
        u = ARMS[arm]
        r = right_of(u)
        quads = []
        k = -HALF + 0.45
        while k <= HALF - 0.45:
            c0 = add(add((x, z), u, ZEBRA[0]), r, k)
            c1 = add(add((x, z), u, ZEBRA[1]), r, k)
            quads.append([p3(add(c0, r, -0.25), 0.013), p3(add(c1, r, -0.25), 0.013), p3(add(c1, r, 0.25), 0.013),
                          p3(add(c0, r, 0.25), 0.013)])
            k += 1.0
        children.append({"name": "Zebra" + arm, "mesh": {"quads": quads}, "material": "white"})
    children.append({"name": "Area", "tag": "TrafficLight", "layer": "zone", "collider": "trigger",
                     "pos": [x, 1.5, z], "box": [2 * BOX, 3.0, 2 * BOX]})
    return {"name": j, "children": children}


# ---------------------------------------------------------------------------------------------
# Houses and trees in the blocks
# ---------------------------------------------------------------------------------------------

def sign(name, at, facing, picture):
    """A sign post of the town's kit at the point `at` of the ground, its face turned to `facing` (the
    way the traffic that reads it comes from), showing the catalogue's picture `picture`."""
    return {"name": name, "pos": p3(at, KERB_H), "rot": [0, round(yaw_of(facing), 3), 0], "model": "town:SignPost",
            "sign": picture}


def scenery():
    """Rows of tube houses side by side along the streets, their fronts at the back of the pavement,
    with trees and lamp posts at the kerb."""
    rnd = random.Random(7)
    nodes = []
    front = HALF + KERB_W + PAVE_W + 0.15
    kinds = sorted(HOUSES)

    def row(name, a, b, side):
        u = (b[0] - a[0], b[1] - a[1])
        length = math.hypot(*u)
        u = (u[0] / length, u[1] / length)
        r = right_of(u)
        facing = (-r[0] * side, -r[1] * side)  # from the houses to the street
        t = 2.0
        k = 0
        while True:
            kind = rnd.choice(kinds)
            w, _, d = HOUSES[kind][0], HOUSES[kind][1], HOUSES[kind][2]
            if t + w > length - 2:
                break
            c = add(add(a, u, t + w / 2), r, side * front)
            h = house_height(kind)
            nodes.append({"name": "%s_%d" % (name, k), "pos": p3(c, KERB_H - 0.01), "rot": [0, round(yaw_of(facing), 3), 0],
                          "model": "town:" + kind, "box": r3([w, h, d]), "boxCenter": r3([0, h / 2, -d / 2]),
                          "collider": "solid"})
            # Now and then an alley between two houses.
            t += w + (rnd.uniform(2.5, 4.0) if rnd.random() < 0.12 else 0.0)
            k += 1
        # Trees and lamp posts along the kerb.
        t = 6.0
        n = 0
        while t < length - 4:
            at = add(add(a, u, t), r, side * (HALF + KERB_W + 0.55))
            if n % 3 == 1:
                nodes.append({"name": "%s_lamp%d" % (name, n), "pos": p3(at, KERB_H - 0.01),
                              "rot": [0, round(yaw_of(facing), 3), 0], "model": "town:LampPost"})
            elif rnd.random() < 0.75:
                nodes.append({"name": "%s_tree%d" % (name, n), "pos": p3(at, KERB_H - 0.01),
                              "rot": [0, round(rnd.uniform(0, 360), 1), 0],
                              "model": "town:" + ("Tree1" if rnd.random() < 0.6 else "Tree2")})
            t += 11.0
            n += 1

    for (ja, aa), (jb, ab), corners in STREETS + QUIET_STREETS:
        pts = street_points(ja, aa, jb, ab, corners)
        for i in range(len(pts) - 1):
            a, b = pts[i], pts[i + 1]
            if math.hypot(b[0] - a[0], b[1] - a[1]) < 30:
                continue
            u = unit((b[0] - a[0], b[1] - a[1]))
            a, b = add(a, u, 4 if i == 0 else 22), add(b, u, -4 if i == len(pts) - 2 else -22)
            row("House_%s%s_%d" % (ja, jb, i), a, b, 1)
            row("House_%s%s_%dL" % (ja, jb, i), a, b, -1)
    return {"name": "Town", "children": nodes}


def signs():
    """The signs of the streets, with the theory catalogue's pictures: signals ahead on the long
    approaches, the pedestrian crossing beside each light; and the town's speed limit after the
    start, on a face of its own (the catalogue's P.127 shows an example figure)."""
    nodes = []
    side = HALF + KERB_W + 0.5
    for (ja, aa), (jb, ab), corners in STREETS + QUIET_STREETS:
        pts = street_points(ja, aa, jb, ab, corners)
        for j, arm, line in ((jb, ab, pts), (ja, aa, list(reversed(pts)))):
            # Driving along `line` towards j: 55 m before the crossroads, on the right.
            end = line[-1]
            d = unit((end[0] - line[-2][0], end[1] - line[-2][1]))
            total = sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(line, line[1:]))
            if total > 120:
                at = add(add(end, d, -(55 - BOX)), right_of(d), side)
                nodes.append(sign("SignalsAhead%s%s" % (j, arm), at, (-d[0], -d[1]), "lt_W.209"))
    for j in JUNCTIONS:
        for arm in open_arms(j):
            u = ARMS[arm]
            toward = (-u[0], -u[1])
            # Beside the light's pole, nearer the houses.
            at = add(add(jpos(j), u, STOP_D + 1.2), right_of(toward), HALF + KERB_W + 2.3)
            nodes.append(sign("Crossing%s%s" % (j, arm), at, u, "lt_I.423a"))
    nodes.append(sign("SpeedLimit", (side, START_Z + 14), (0, -1), SPEED_LIMIT_SIGN))
    return {"name": "Signs", "children": nodes}


# ---------------------------------------------------------------------------------------------
# The AI traffic's network
# ---------------------------------------------------------------------------------------------

def lane_name(ja, aa, jb, ab):
    return "%s%s-%s%s" % (ja, aa, jb, ab)


def connector_points(j, a, b):
    """From the end of the lane arriving on arm a to the start of the lane leaving on arm b."""
    ua, ub = ARMS[a], ARMS[b]
    din = (-ua[0], -ua[1])
    pin = add(arm_edge(j, a), right_of(din), LANE / 2)
    pout = add(arm_edge(j, b), right_of(ub), LANE / 2)
    if (ua[0] + ub[0], ua[1] + ub[1]) == (0, 0):
        return [pin, pout]
    c = add(jpos(j), (ua[0] + ub[0], ua[1] + ub[1]), BOX)
    a0 = math.degrees(math.atan2(pin[1] - c[1], pin[0] - c[0]))
    a1 = math.degrees(math.atan2(pout[1] - c[1], pout[0] - c[0]))
    if a1 - a0 > 180:
        a1 -= 360
    if a0 - a1 > 180:
        a1 += 360
    return arc(c, math.hypot(pin[0] - c[0], pin[1] - c[1]), a0, a1, 4.0)


def turn_kind(a, b):
    ua, ub = ARMS[a], ARMS[b]
    din = (-ua[0], -ua[1])
    if (ua[0] + ub[0], ua[1] + ub[1]) == (0, 0):
        return "straight"
    return "right" if right_of(din) == ub else "left"


def traffic():
    lanes, crossings = [], []
    arriving = {}  # (junction, arm) -> lane names arriving there
    leaving = {}
    for (ja, aa), (jb, ab), corners in STREETS + QUIET_STREETS:
        quiet = ((ja, aa), (jb, ab), corners) in QUIET_STREETS
        centre = street_points(ja, aa, jb, ab, corners)
        for (j0, a0), (j1, a1), line in (((ja, aa), (jb, ab), centre), ((jb, ab), (ja, aa), list(reversed(centre)))):
            pts = offset(line, LANE / 2)
            name = lane_name(j0, a0, j1, a1)
            lane = {"name": name, "points": [p3(p, 0) for p in pts], "speed": SPEED,
                    "stop": {"junction": j1, "approach": a1, "fromEnd": round(STOP_D - BOX + 0.6, 3)},
                    "next": []}
            if quiet:
                lane["spawn"] = False
            lanes.append(lane)
            arriving[(j1, a1)] = name
            leaving[(j0, a0)] = name
    by_name = {l["name"]: l for l in lanes}
    for j, moves in list(MOVES.items()) + list(QUIET_MOVES.items()):
        for a, b in moves:
            cname = "%s:%s>%s" % (j, a, b)
            kind = turn_kind(a, b)
            lanes.append({"name": cname, "points": [p3(p, 0) for p in connector_points(j, a, b)],
                          "speed": 30 if kind == "straight" else 15, "spawn": False,
                          "next": [leaving[(j, b)]]})
            by_name[arriving[(j, a)]]["next"].append(cname)
    # Crossings on the arms the traffic uses; pedestrians walk over while their arm is red.
    order = ["J6", "J3", "J5", "J1", "J2"]
    arms_used = {}
    for j in order:
        arms_used[j] = sorted({a for a, _ in MOVES[j]} | {b for _, b in MOVES[j]})
    for k in range(4):
        for j in order:
            if k < len(arms_used[j]):
                arm = arms_used[j][k]
                u = ARMS[arm]
                r = right_of(u)
                mid = add(jpos(j), u, WALK_D)
                crossings.append({"name": "%s-%s" % (j, arm), "junction": j, "arm": arm,
                                  "a": p3(add(mid, r, -(HALF + 1.2)), 0.12),
                                  "b": p3(add(mid, r, HALF + 1.2), 0.12)})
    return {"lanes": lanes, "crossings": crossings}


# ---------------------------------------------------------------------------------------------
# Markers of the test drive: change-direction points, the start and the pull-over bay
# ---------------------------------------------------------------------------------------------

def direction_points():
    nodes = []
    for j, a, b in DRIVE:
        if turn_kind(a, b) == "straight":
            continue
        u = ARMS[a]
        din = (-u[0], -u[1])
        at = add(add(jpos(j), u, STOP_D + 45), right_of(din), LANE / 2)
        nodes.append({"name": "Direction" + j, "children": [
            {"name": "Point", "tag": "Direction", "layer": "zone", "collider": "trigger",
             "pos": r3([at[0], 1.5, at[1]]), "rot": [0, round(yaw_of(din), 3), 0], "box": [LANE, 3.0, 1.0]}]})
    return {"name": "DirectionPoints", "children": nodes}


def directions():
    """Which way the examiner sends the driver at each change-direction point: the drive's turn."""
    return [{"point": "Direction" + j, "junction": j, "turn": turn_kind(a, b)}
            for j, a, b in DRIVE if turn_kind(a, b) != "straight"]


def pull_over_bay():
    x0 = HALF - 2.3
    z0, z1 = PULL_OVER
    quads = []
    edges = [(x0, z0, HALF - 0.05, z0 + 0.15), (x0, z1 - 0.15, HALF - 0.05, z1)]
    z = z0
    while z < z1 - 0.5:  # the bay's open side is dashed
        edges.append((x0, z, x0 + 0.15, min(z1, z + 1.0)))
        z += 2.0
    for (xa, za, xb, zb) in edges:
        quads.append([p3((xa, za), 0.013), p3((xa, zb), 0.013), p3((xb, zb), 0.013), p3((xb, za), 0.013)])
    board = sign("Sign", (HALF + KERB_W + 0.5, z0 - 1.0), (0, -1), "lt_I.408")
    return {"name": "PullOverBay", "children": [
        {"name": "Lines", "mesh": {"quads": quads}, "material": "white"}, board]}


# ---------------------------------------------------------------------------------------------
# The routes
# ---------------------------------------------------------------------------------------------

def rp(p):
    return [round(p[0], 3), round(p[1], 3)]


def densify(pts, step=5.0):
    out = []
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
        for k in range(n):
            out.append((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n))
    out.append(pts[-1])
    return out


def road_route():
    x_lane = LANE / 2
    rear = REAR_AXLE
    path = [(CAR_AT_KERB, START_Z + rear), (CAR_AT_KERB, START_Z + rear + 4)]
    # Into the lane over 14 m, then up to the first crossroads.
    for k in range(1, 8):
        t = k / 7
        x = CAR_AT_KERB + (x_lane - CAR_AT_KERB) * (0.5 - 0.5 * math.cos(math.pi * t))
        path.append((x, START_Z + rear + 4 + 14 * t))
    events = [{"do": "indicator", "at": rp((x_lane, START_Z + 28)), "value": "off", "habit": "indicators",
               "id": "signal-off-pullaway"}]
    lanes = {(l["stop"]["junction"], l["stop"]["approach"]): l for l in traffic()["lanes"] if "stop" in l}
    for index, (j, a, b) in enumerate(DRIVE):
        u = ARMS[a]
        din = (-u[0], -u[1])
        arriving = [(q[0], q[2]) for q in lanes[(j, a)]["points"]]
        if index == 0:
            path.append(arriving[-1])
        else:
            path.extend(arriving[1:])
        line = add(add(jpos(j), u, STOP_D + 1.0), right_of(din), x_lane)
        events.append({"do": "light", "at": rp(line), "light": "Junctions/%s/Light%s" % (j, a), "habit": "stops",
                       "id": "light-" + j})
        kind = turn_kind(a, b)
        if kind != "straight":
            on = add(add(jpos(j), u, STOP_D + 30), right_of(din), x_lane)
            off = add(add(jpos(j), ARMS[b], 22), right_of(ARMS[b]), x_lane)
            events.append({"do": "indicator", "at": rp(on), "value": kind, "habit": "indicators",
                           "id": "signal-" + j})
            events.append({"do": "indicator", "at": rp(off), "value": "off", "habit": "indicators",
                           "id": "signal-off-" + j})
        path.extend(connector_points(j, a, b)[1:])
    # Up the west street again to the bay (a leg of its own, so its places are not confused with
    # the same street at the start): the right indicator, then close to the kerb.
    split = START_Z + 35
    clean = [path[0]]
    for p in path[1:]:
        if math.hypot(p[0] - clean[-1][0], p[1] - clean[-1][1]) > 0.05:
            clean.append(p)
    clean.append((x_lane, split))
    end = [(x_lane, split), (x_lane, PULL_OVER[0] - 30)]
    z_bay = PULL_OVER[0] - 8
    for k in range(1, 8):
        t = k / 7
        x = x_lane + (CAR_AT_KERB - x_lane) * (0.5 - 0.5 * math.cos(math.pi * t))
        end.append((x, z_bay + 14 * t))
    end.append((CAR_AT_KERB, STOP_Z + REAR_AXLE))
    loop = {"id": "loop", "speed": SPEED, "path": [rp(p) for p in densify(clean)], "events": events}
    pull = {"id": "pull-over", "speed": SPEED, "path": [rp(p) for p in densify(end)],
            "events": [{"do": "indicator", "at": rp((x_lane, PULL_OVER[0] - 40)), "value": "right",
                        "habit": "indicators", "id": "signal-pullover"}]}
    steps = [{"do": "start", "id": "start"},
             {"do": "belt", "habit": "belt", "id": "belt"},
             {"do": "engine", "id": "engine"},
             {"do": "indicator", "value": "left", "habit": "indicators", "id": "signal-pullaway"},
             {"do": "wait", "seconds": 1.0},
             {"leg": loop},
             {"leg": pull},
             {"do": "gear", "value": "N", "id": "neutral"},
             {"do": "wait", "seconds": 2.0, "id": "rest"}]
    return {"name": "road", "about": "The road test: pull away from the kerb with the belt and the left indicator, "
            "once round the town clockwise obeying the lights and signalling every turn, then pull over "
            "into the bay with the right indicator and select neutral.", "car": {"steps": steps}}


def start_route():
    full = road_route()
    steps = [s for s in full["car"]["steps"] if not s.get("leg") and s.get("id") != "neutral"][:5]
    leg = full["car"]["steps"][5]["leg"]
    path = []
    for p in leg["path"]:
        if p[1] > START_Z + 60:
            break
        path.append(p)
    steps.append({"leg": {"id": "pullaway", "speed": SPEED, "path": path,
                          "events": [e for e in leg["events"] if e["id"] == "signal-off-pullaway"]}})
    return {"name": "road-start", "about": "The pull-away alone: from the start 60 m up the west street.",
            "car": {"steps": steps}}


def junction_route():
    """Up the west street to a stand just past the first change-direction point, with the first
    crossroads ahead: where the screenshots are taken."""
    full = road_route()
    steps = [s for s in full["car"]["steps"] if not s.get("leg") and s.get("id") != "neutral"][:5]
    leg = full["car"]["steps"][5]["leg"]
    path = []
    for p in leg["path"]:
        if p[1] > 136:
            break
        path.append(p)
    path.append([path[-1][0], 139.0])
    steps.append({"leg": {"id": "to-junction", "speed": SPEED, "path": path,
                          "events": [e for e in leg["events"] if e["id"] == "signal-off-pullaway"]}})
    return {"name": "road-to-junction", "about": "Up the west street to 40 m before the first crossroads.",
            "car": {"steps": steps}}


VARIANTS = [
    {"name": "road-no-turn-signal", "extends": "road",
     "about": "The whole drive without the right indicator for the first turn.", "drop": ["signal-J6", "signal-off-J6"]},
    {"name": "road-end-in-gear", "extends": "road",
     "about": "The whole drive, but the car stays in gear at the final stop: the driver keeps the brake on "
     "at the kerb, and the examiner's five seconds for neutral run out.",
     "drop": ["neutral"], "set": {"rest": {"seconds": 7.0}}},
    {"name": "road-start-bare", "extends": "road-start",
     "about": "The pull-away without the seat belt and without the left indicator.",
     "drop": ["belt", "signal-pullaway", "signal-off-pullaway"]},
]


# ---------------------------------------------------------------------------------------------
# The layout
# ---------------------------------------------------------------------------------------------

# Colours (the tint of the texture where there is one) and the textures of content/textures with the
# metres each picture covers.
MATERIALS = {
    "grass": ("#ffffff", "grass", 4.0), "asphalt": ("#ffffff", "asphalt", 4.0),
    "pavement": ("#ffffff", "pavement", 2.0), "kerbstone": ("#ffffff", "kerb", 1.0),
    "yellow": ("#f0c419", "paint", 2.0), "white": ("#f4f4f4", "paint", 2.0), "barrier": ("#d23c2c", None, None),
    "pole": ("#3b3f44", None, None),
}


def layout():
    streets = []
    for (ja, aa), (jb, ab), corners in STREETS + QUIET_STREETS:
        streets.append(street_nodes("%s%s-%s%s" % (ja, aa, jb, ab), street_points(ja, aa, jb, ab, corners), True, True))
    start = {"name": "StartPoint", "pos": [CAR_AT_KERB, 0.0, START_Z], "rot": [0, 0, 0]}
    objects = [
        {"name": "Ground", "ground": [760.0, 640.0], "pos": [150.0, 0.0, 100.0], "material": "grass"},
        {"name": "Streets", "children": streets},
        {"name": "Crossroads", "children": [junction_surface(j) for j in JUNCTIONS]},
        direction_points(), pull_over_bay(), start, scenery(), signs(),
    ]
    return {
        "name": "Đường trường",
        "about": "The town of the road test, made by scripts/road/make_road.py. Positions in metres: x east, "
                 "z north, y up; rotations [pitch, yaw, roll] in degrees, yaw 0 north, 90 east.",
        "dimensions": {"lane": LANE, "fillet": FILLET, "kerb": [KERB_W, KERB_H], "pavement": PAVE_W,
                       "centreLine": LINE_W, "stopLine": STOP_D, "band": [BAND_W, BAND_H], "outer": OUTER,
                       "loop": [XS[2] - XS[0], ZS[1] - ZS[0]]},
        "materials": {k: dict({"color": c}, **({"texture": t, "tile": tile} if t else {}))
                      for k, (c, t, tile) in MATERIALS.items()},
        "objects": objects,
        "junctions": [{"name": j, "pos": [x, 0.0, z], "northSouth": ns, "eastWest": ew, "arms": open_arms(j)}
                      for j, (x, z, ns, ew) in JUNCTIONS.items()],
        "directions": directions(),
        "signals": {"stopLine": STOP_D, "laneHalf": LANE / 2, "headSide": HALF + KERB_W + 1.0,
                    "headBack": STOP_D - 0.8},
        "traffic": traffic(),
    }


def json_text(data):
    return json.dumps(data, ensure_ascii=False, separators=(",", ":")) + "\n"


def for_both(route):
    """The truck drives the town the same way as the car: the lanes leave room for it."""
    route["truck"] = route["car"]
    return route


def outputs():
    """Every file the script makes, by its path under content/, with its data."""
    out = {os.path.join("layouts", "road.json"): layout(),
           os.path.join("routes", "road.json"): for_both(road_route()),
           os.path.join("routes", "road-start.json"): for_both(start_route()),
           os.path.join("routes", "road-to-junction.json"): for_both(junction_route())}
    for v in VARIANTS:
        out[os.path.join("routes", v["name"] + ".json")] = v
    return out


def main(argv):
    check = "--check" in argv
    stale = []
    for rel, data in outputs().items():
        path = os.path.join(CONTENT, rel)
        text = json_text(data)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(rel)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for rel in stale:
        print("make_road: content/%s is not what the script makes; run python3 scripts/road/make_road.py" % rel)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
