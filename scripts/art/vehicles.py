"""The vehicles: the class B training car (content/models/car.glb) with its interior, the class C
training truck (truck.glb), and the town's traffic (traffic.glb): three kinds of car, a motorbike
with its rider and three people on foot, each with a coarse version for the distance.

The player's vehicles take their sizes from content/vehicles/*.json, so their wheels sit where the
physics puts them. Node names the game looks for:
  car, truck   Body (its first material "Paint" takes the garage colour), Glass, Interior,
               WheelFL WheelFR WheelRL WheelRR (the hub at the node's origin, the axle along x),
               SteeringWheel (turns about its z axis), SpeedNeedle (about its z axis; straight up
               is 100 km/h), HeadLampL HeadLampR, BrakeLights ReverseLights IndicatorLeft
               IndicatorRight (groups of lit lamps, hidden until used), MirrorL MirrorR.
  traffic      Sedan Hatchback Suv Motorbike Pedestrian1 Pedestrian2 Pedestrian3 (materials
               "Paint", "Shirt", "Trousers" take the game's colours).
"""

import json
import math
import os

import kit
from kit import Mesh, mat, obj

VEHICLES = os.path.join(kit.CONTENT, "vehicles")


def figures(name):
    with open(os.path.join(VEHICLES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def lerp(a, b, t):
    return a + (b - a) * t


def piecewise(z, points):
    """Linear between (z, value) points given from the front (largest z) backwards."""
    if z >= points[0][0]:
        return points[0][1]
    for (z0, v0), (z1, v1) in zip(points, points[1:]):
        if z1 <= z <= z0:
            return lerp(v1, v0, (z - z1) / (z0 - z1) if z0 != z1 else 0)
    return points[-1][1]


# ---------------------------------------------------------------------------------------------
# Materials
# ---------------------------------------------------------------------------------------------

def materials():
    return {
        "paint": mat("Paint", "#ececea", rough=0.3),
        "trim": mat("Trim", "#1e1f22", rough=0.7),
        "under": mat("Under", "#0e0e10", rough=0.9),
        "chrome": mat("Chrome", "#c8cbd0", rough=0.15),
        "glass": mat("Glass", "#5a7184", rough=0.05, alpha=0.45),
        "glass_dark": mat("GlassDark", "#2a343e", rough=0.1),
        "tyre": mat("Tyre", "#1a1a1b", rough=0.9),
        "rim": mat("Rim", "#b7bbc2", rough=0.25),
        "headlamp": mat("HeadLamp", "#fbfaf0", emit=True),
        "lens_head": mat("HeadLens", "#d8dde2", rough=0.1),
        "lens_tail": mat("TailLens", "#7a1414", rough=0.15),
        "lens_amber": mat("AmberLens", "#b5701a", rough=0.15),
        "brake": mat("BrakeLamp", "#ff2a20", emit=True),
        "reverse": mat("ReverseLamp", "#ffffff", emit=True),
        "indicator": mat("IndicatorLamp", "#ffa014", emit=True),
        "tell_tale": mat("TellTale", "#3cff5a", emit=True, glow=False),
        "tail_dim": mat("TailLamp", "#c8201c", emit=True),
        "mirror": mat("MirrorGlass", "#4a5663", rough=0.02),
        "plate": mat("Plate", texture="plates", rough=0.5),
        "dash": mat("Dash", "#2b2c2f", rough=0.85),
        "fabric": mat("Seat", "#55575c", rough=0.95),
        "liner": mat("Headliner", "#b9b6ae", rough=0.95),
        "carpet": mat("Carpet", "#2a2a2c", rough=1.0),
        "dial": mat("Dial", texture="dial", emit=True, glow=False),
        "needle": mat("Needle", "#ff3a20", emit=True, glow=False),
        "screen": mat("Screen", "#101820", rough=0.1),
    }


# ---------------------------------------------------------------------------------------------
# A car body, lofted from cross sections
# ---------------------------------------------------------------------------------------------

SALOON = {
    "length": 4.42, "width": 1.73, "height": 1.48, "wheelbase": 2.6, "front_overhang": 0.92, "track": 1.5,
    "wheel_r": 0.3, "wheel_w": 0.2, "sill": 0.2,
    # The top of the lower body from the nose back: (z from the front bumper, y).
    "top": [(0.0, 0.70), (0.25, 0.78), (0.9, 0.88), (1.42, 0.95), (3.6, 1.0), (4.1, 0.99), (4.42, 0.90)],
    "cabin": (1.42, 3.55),             # windscreen foot and rear window foot, from the front
    "roof": (2.28, 3.05, 1.46),        # roof front, roof rear (from the front) and its height
    "tumble": 0.16, "b_pillar": 2.62,
}
HATCHBACK = {
    "length": 3.85, "width": 1.68, "height": 1.5, "wheelbase": 2.45, "front_overhang": 0.78, "track": 1.45,
    "wheel_r": 0.29, "wheel_w": 0.19, "sill": 0.2,
    "top": [(0.0, 0.68), (0.2, 0.76), (0.75, 0.88), (1.2, 0.95), (3.55, 1.0), (3.85, 0.95)],
    "cabin": (1.2, 3.8),
    "roof": (2.0, 3.45, 1.49),
    "tumble": 0.15, "b_pillar": 2.35,
}
SUV = {
    "length": 4.62, "width": 1.85, "height": 1.72, "wheelbase": 2.75, "front_overhang": 0.9, "track": 1.58,
    "wheel_r": 0.36, "wheel_w": 0.24, "sill": 0.32,
    "top": [(0.0, 0.86), (0.25, 0.98), (0.9, 1.06), (1.3, 1.1), (4.3, 1.14), (4.62, 1.08)],
    "cabin": (1.3, 4.45),
    "roof": (2.05, 4.3, 1.72),
    "tumble": 0.13, "b_pillar": 2.55,
}


def axles(s):
    front = s["length"] / 2 - s["front_overhang"]
    return front, front - s["wheelbase"]


def body_top(s, z):
    """The top of the lower body (the bonnet, the belt line, the boot) at z."""
    return piecewise(z, [(s["length"] / 2 - d, y) for d, y in s["top"]])


def body_bottom(s, z):
    y = s["sill"]
    for ax in axles(s):
        r = s["wheel_r"] + 0.08
        dz = z - ax
        if abs(dz) < r:
            y = max(y, s["wheel_r"] + math.sqrt(r * r - dz * dz) * 0.95)
    end = abs(z) - (s["length"] / 2 - 0.5)
    if end > 0:
        y = max(y, s["sill"] + end * 0.25)
    return y


def half_width(s, z):
    w = s["width"] / 2
    end = abs(z) - (s["length"] / 2 - 0.55)
    if end > 0:
        w -= 0.1 * (end / 0.55) ** 2
    return w


def section(y0, y1, w):
    """The lower body's cross section at one station: 16 points round it, from the middle of the
    floor to the right, up, over the top and down the left."""
    h = y1 - y0
    rb, rt = min(0.13, 0.32 * h), min(0.12, 0.28 * h)
    right = [(0.0, y0), (w - 0.14, y0), (w - 0.035, y0 + rb * 0.35), (w, y0 + rb), (w + 0.012, y0 + 0.55 * h),
             (w - 0.006, y1 - rt), (w - 0.05, y1 - rt * 0.3), (w - 0.17, y1), (0.0, y1 + 0.018)]
    left = [(-x, y) for x, y in reversed(right[1:-1])]
    return right + left


def stations(s):
    L = s["length"] / 2
    zs = [L, L - 0.015, L - 0.05, L - 0.12, L - 0.25, L - 0.45]
    fa, ra = axles(s)
    inner = []
    for ax in (fa, ra):
        r = s["wheel_r"] + 0.08
        inner += [ax + r + 0.02, ax + r * 0.7, ax + r * 0.35, ax, ax - r * 0.35, ax - r * 0.7, ax - r - 0.02]
    cab_front = L - s["cabin"][0]
    cab_rear = L - s["cabin"][1]
    inner += [cab_front, cab_rear, L - s["b_pillar"] + 0.05, L - s["b_pillar"] - 0.05]
    z = L - 0.45
    while z > -L + 0.45:
        inner.append(z)
        z -= 0.35
    zs += [v for v in inner if -L + 0.45 < v < L - 0.45]
    zs += [-L + 0.45, -L + 0.25, -L + 0.12, -L + 0.05, -L + 0.015, -L]
    zs = sorted(set(round(v, 4) for v in zs), reverse=True)
    return zs


def lower_body(s, m, detail=True):
    """The painted shell below the windows, with its bumpers and the dark floor."""
    L = s["length"] / 2
    rings = []
    for z in (stations(s) if detail else [L, L - 0.2, axles(s)[0], 0.0, axles(s)[1], -L + 0.2, -L]):
        y0, y1, w = body_bottom(s, z), body_top(s, z), half_width(s, z)
        end = abs(z) - (L - 0.12)
        if end > 0:  # the rounded nose and tail
            k = (end / 0.12) ** 2
            y0 += 0.06 * k
            y1 -= 0.07 * k
            w -= 0.1 * k
        pts = section(y0, y1, w)
        if not detail:
            pts = [pts[i] for i in (0, 1, 3, 5, 7, 8, 9, 11, 13, 15)]
        rings.append([(x, y, z) for x, y in pts])
    n = len(rings[0])
    bumper_top = s["sill"] + 0.16
    cabin = (L - s["cabin"][1], L - s["cabin"][0])
    top = (n // 2 - 1, n // 2) if detail else (4, 5)

    def pick(i, k, pts):
        ys = [p[1] for p in pts]
        zs = [p[2] for p in pts]
        if k in top and cabin[0] - 0.001 <= min(zs) and max(zs) <= cabin[1] + 0.001:
            return None  # the cabin is open above the belt: the windows and the roof close it
        if max(ys) - min(ys) < 0.01 and min(ys) < 0.6:
            return m["under"]  # the floor
        if k in (0, n - 1):
            return m["under"]
        if max(ys) < bumper_top and (min(zs) > L - 0.35 or max(zs) < -L + 0.35):
            return m["trim"]
        return m["paint"]
    me = Mesh()
    me.loft(rings, m["paint"], closed=True, cap_start=m["paint"], cap_end=m["paint"], materials=pick)
    # The wheel wells: dark walls inside the arches, so that nothing shows through under the car.
    for ax in axles(s):
        r = s["wheel_r"] + 0.08
        me.box((0, s["wheel_r"] + r * 0.45, ax), (s["track"] - s["wheel_w"] - 0.08, r * 0.9 + 0.2, 2 * r), m["under"])
    return me


def greenhouse(s, m, glass_only, detail=True):
    """The windows, the pillars and the roof. `glass_only`: just the windows (a node of their own,
    which the driver's camera looks through), else everything but them."""
    L = s["length"] / 2
    zf, zr = L - s["cabin"][0], L - s["cabin"][1]
    rf, rr, rh = L - s["roof"][0], L - s["roof"][1], s["roof"][2]
    zs = [z for z in stations(s) if zr <= z <= zf] if detail else [zf, rf, (rf + rr) / 2, rr, zr]
    zs = sorted(set(zs + [zf, zr, rf, rr]), reverse=True)
    bp = L - s["b_pillar"]

    def roof_y(z):
        if z >= rf:
            return lerp(body_top(s, zf), rh - 0.01, (zf - z) / (zf - rf))
        if z >= rr:
            return rh + 0.01 * math.sin(math.pi * (rf - z) / (rf - rr))
        return lerp(rh - 0.01, body_top(s, zr), (rr - z) / (rr - zr))
    rings = []
    for z in zs:
        yb = body_top(s, z)
        yr = max(roof_y(z), yb + 0.004)
        wb = half_width(s, z) - 0.06
        t = s["tumble"] * min(1.0, (yr - yb) / 0.45)
        wr = wb - t
        edge_w = s.get("roof_edge", 0.09)
        right = [(wb, yb), (wb - t * 0.55, yb + 0.72 * (yr - yb)), (wr, yr - 0.015), (wr - edge_w, yr), (0.0, yr + 0.012)]
        left = [(-x, y) for x, y in reversed(right[:-1])]
        rings.append([(x, y, z) for x, y in right + left])

    def kind(i, k, pts):
        za, zb = rings[i][0][2], rings[i + 1][0][2]
        mid = (za + zb) / 2
        side = k in (0, 1, 6, 7)           # between belt and roof edge
        edge = k in (2, 5)                 # the roof's edge
        top = k in (3, 4)                  # the roof's middle
        if mid > rf:                        # windscreen, the A pillars along its edges
            return "pillar" if edge else "glass"
        if mid < rr:                        # rear window and the C pillars
            if side and mid > rr - 0.35 * (rr - zr) - 0.001:
                return "paint"
            if k in (1, 2, 5, 6):
                return "paint"
            return "glass"
        if top or edge:
            return "paint"
        if bp - 0.05 <= mid <= bp + 0.05:
            return "pillar"
        return "glass"

    def pick(i, k, pts):
        what = kind(i, k, pts)
        if glass_only:
            return m["glass"] if what == "glass" else None
        if what == "glass":
            return None
        return m["trim"] if what == "pillar" else m["paint"]
    me = Mesh()
    me.loft(rings, m["paint"], closed=False, materials=pick)
    return me, rings, kind


def inner_shell(rings, kind, m):
    """The pillars and the roof seen from inside: their faces turned inwards, in the headliner."""
    me = Mesh()
    for i in range(len(rings) - 1):
        a, b = rings[i], rings[i + 1]
        for k in range(len(a) - 1):
            if kind(i, k, None) == "glass":
                continue
            pts = [a[k], b[k], b[k + 1], a[k + 1]]
            inset = [(p[0] * 0.985, p[1] - 0.012, p[2]) for p in pts]
            me.face(inset, m["liner"], outward=(-inset[0][0] * 0.0, -1, 0) if k in (3, 4) else (-inset[0][0], 0, 0))
    return me


def wheel(s, m, segments=18, detail=True):
    """A wheel for the right side (its face to +x), the hub at the origin."""
    r, w = s["wheel_r"], s["wheel_w"]
    me = Mesh()
    hw = w / 2
    if not detail:
        me.cylinder((0, 0, 0), r, w, m["tyre"], axis="x", segments=8, cap_material=m["rim"])
        return me
    # The tyre: a lathe of its cross section round the axle.
    profile = [(r * 0.66, -hw), (r * 0.93, -hw), (r * 0.99, -hw * 0.8), (r, -hw * 0.4), (r, hw * 0.4),
               (r * 0.99, hw * 0.8), (r * 0.93, hw), (r * 0.66, hw)]

    def at(rad, x, a):
        return (x, math.sin(a) * rad, math.cos(a) * rad)
    for i in range(segments):
        a0, a1 = math.tau * i / segments, math.tau * (i + 1) / segments
        for (r0, x0), (r1, x1) in zip(profile, profile[1:]):
            mid = (a0 + a1) / 2
            out = ((x0 + x1) / 2 * 2, math.sin(mid) * (r0 + r1) / 2, math.cos(mid) * (r0 + r1) / 2)
            if abs(x1 - x0) > 0.9 * abs(r1 - r0) and r0 == r1:
                out = (0, math.sin(mid), math.cos(mid))
            elif abs(r1 - r0) > abs(x1 - x0):
                out = ((1 if x0 > 0 else -1), 0, 0)
            me.face([at(r0, x0, a0), at(r1, x1, a0), at(r1, x1, a1), at(r0, x0, a1)], m["tyre"], outward=out,
                    smooth=True)
    # The rim's face: a lip, five spokes and the hub, a little inside the tyre's wall.
    x = hw - 0.015
    lip0, lip1 = r * 0.66, r * 0.6
    spokes = 5
    for i in range(segments):
        a0, a1 = math.tau * i / segments, math.tau * (i + 1) / segments
        me.face([at(lip1, x, a0), at(lip0, x, a0), at(lip0, x, a1), at(lip1, x, a1)], m["rim"], outward=(1, 0, 0))
    for k in range(spokes):
        c = math.tau * k / spokes
        for a0, a1 in ((c - 0.16, c + 0.16),):
            me.face([at(0.07, x + 0.01, c - 0.35), at(lip1, x, a0), at(lip1, x, a1), at(0.07, x + 0.01, c + 0.35)],
                    m["rim"], outward=(1, 0, 0))
    hub = [at(0.07, x + 0.012, math.tau * i / 10) for i in range(10)]
    me.face(hub, m["chrome"], outward=(1, 0, 0))
    # Behind the spokes, the dark brake and the wheel's inside.
    disc = [at(lip1, x - 0.06, math.tau * i / segments) for i in range(segments)]
    me.face(disc, m["under"], outward=(1, 0, 0))
    return me


def lamp_quad(me, centre, size, material, normal, up=(0, 1, 0)):
    """A flat lamp facing `normal` (a lens or a lit lamp over it)."""
    n = kit._norm(normal)
    u = kit._norm(kit._cross(up, n)) if abs(kit._dot(up, n)) < 0.95 else (1, 0, 0)
    v = kit._cross(n, u)
    hx, hy = size[0] / 2, size[1] / 2
    pts = [tuple(centre[c] + u[c] * sx * hx + v[c] * sy * hy for c in range(3))
           for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    me.face(pts, material, [(0, 0), (1, 0), (1, 1), (0, 1)], outward=n)


def lamp_spots(s):
    """Where the lamps are: head, tail, front and rear indicators (the right side; x is mirrored)."""
    L = s["length"] / 2
    w = half_width(s, L - 0.08)
    y_head = body_top(s, L - 0.1) - 0.12
    y_tail = body_top(s, -L + 0.1) - 0.13
    return {
        "head": ((w - 0.36, y_head, L + 0.004), (0.34, 0.12), (0.12, 0.05, 1)),
        "front_ind": ((w - 0.13, y_head - 0.01, L - 0.035), (0.1, 0.09), (0.7, 0, 0.7)),
        "tail": ((w - 0.32, y_tail, -L - 0.004), (0.34, 0.13), (0.1, 0, -1)),
        "rear_ind": ((w - 0.32, y_tail - 0.1, -L - 0.004), (0.3, 0.06), (0.1, 0, -1)),
        "reverse": ((w - 0.56, y_tail - 0.1, -L - 0.004), (0.14, 0.06), (0.05, 0, -1)),
        "plate_front": ((0, s["sill"] + 0.2, L + 0.005), (0.52, 0.11), (0, 0, 1)),
        "plate_rear": ((0, y_tail - 0.02, -L - 0.005), (0.52, 0.11), (0, 0, -1)),
        "mirror": (w + 0.11, body_top(s, L - s["cabin"][0] - 0.15) + 0.08, L - s["cabin"][0] - 0.18),
    }


def body_details(s, m, player=True):
    """Lenses, grille, plates, door handles on the painted body."""
    me = Mesh()
    spots = lamp_spots(s)
    for sx in (1, -1):
        def X(p):
            return (p[0] * sx, p[1], p[2])
        for key, material in (("head", m["lens_head"]), ("front_ind", m["lens_amber"]), ("tail", m["lens_tail"]),
                              ("rear_ind", m["lens_amber"])):
            c, size, nrm = spots[key]
            lamp_quad(me, X(c), size, material, (nrm[0] * sx, nrm[1], nrm[2]))
    L = s["length"] / 2
    # The grille between the head lamps, and the plates.
    g_y = body_top(s, L - 0.1) - 0.17
    lamp_quad(me, (0, g_y, L - 0.03), (0.72, 0.14), m["trim"], (0, 0.1, 1))
    for key, v0 in (("plate_front", 0.5), ("plate_rear", 0.5)):
        c, size, nrm = spots[key]
        n = kit._norm(nrm)
        hx, hy = size[0] / 2, size[1] / 2
        # Seen from the front x runs to the viewer's left, from behind to the right.
        sgn = -1 if n[2] > 0 else 1
        pts = [(c[0] - hx * sgn, c[1] - hy, c[2]), (c[0] + hx * sgn, c[1] - hy, c[2]), (c[0] + hx * sgn, c[1] + hy, c[2]),
               (c[0] - hx * sgn, c[1] + hy, c[2])]
        me.face(pts, m["plate"], [(0, v0), (1, v0), (1, 1), (0, 1)], outward=n)
    # Door handles, two a side.
    y = body_top(s, 0) - 0.12
    for sx in (1, -1):
        for z in (0.15, -0.85):
            x = (half_width(s, z) + 0.014) * sx
            me.box((x, y, z), (0.025, 0.035, 0.16), m["chrome"])
    return me


def mirror(s, m, side):
    """A door mirror: arm, painted housing and its glass facing back, with the indicator repeater."""
    me = Mesh()
    x, y, z = lamp_spots(s)["mirror"]
    x *= side
    me.box((x - side * 0.06, y - 0.03, z + 0.02), (0.12, 0.04, 0.06), m["trim"])
    me.box((x, y, z), (0.2, 0.13, 0.09), m["paint"], mats={"-z": m["mirror"]})
    return me


def interior(s, m, driver_x):
    """What the driver sees and what shows through the windows: dashboard with the instruments'
    hood, door cards, floor, seats, the rear shelf."""
    me = Mesh()
    L = s["length"] / 2
    zf = L - s["cabin"][0]
    yb = body_top(s, zf)
    w = s["width"] / 2 - 0.1
    dash_back = zf - 0.32
    # The dashboard: a top from the windscreen foot back to the driver, then its face down.
    top_back = yb - 0.06
    me.face([(-w, yb - 0.02, zf + 0.02), (w, yb - 0.02, zf + 0.02), (w, top_back, dash_back), (-w, top_back, dash_back)],
            m["dash"], outward=(0, 1, 0))
    me.face([(-w, top_back, dash_back), (w, top_back, dash_back), (w, 0.55, dash_back + 0.08), (-w, 0.55, dash_back + 0.08)],
            m["dash"], outward=(0, 0, -1))
    # The centre console and its screen.
    me.box((0, 0.45, dash_back - 0.2), (0.22, 0.2, 0.5), m["dash"])
    me.face([(-0.1, top_back - 0.22, dash_back - 0.004), (0.1, top_back - 0.22, dash_back - 0.004),
             (0.1, top_back - 0.07, dash_back - 0.004), (-0.1, top_back - 0.07, dash_back - 0.004)], m["screen"],
            outward=(0, 0, -1))
    # The instruments' hood over the dial, in front of the driver: a low shade and its two cheeks.
    # Its back edge stands over the dial's face, so the driver's eye clears it to the top of the
    # scale, and it is shallow enough to leave the bonnet's edge and the road in sight.
    hx = driver_x
    me.box((hx, top_back + 0.13, dash_back + 0.11), (0.32, 0.015, 0.12), m["dash"])
    for sx in (-1, 1):
        me.box((hx + sx * 0.15, top_back + 0.065, dash_back + 0.1), (0.02, 0.12, 0.1), m["dash"])
    # Door cards, floor and firewall, all facing in.
    zr = L - s["cabin"][1]
    for sx in (-1, 1):
        x = sx * (s["width"] / 2 - 0.07)
        me.quad((x, 0.35, zf + 0.05), (x, 0.35, zr), (x, yb - 0.02, zr), (x, yb - 0.02, zf + 0.05), m["dash"],
                outward=(-sx, 0, 0))
    me.quad((-w, 0.3, zf + 0.1), (w, 0.3, zf + 0.1), (w, 0.3, zr), (-w, 0.3, zr), m["carpet"], outward=(0, 1, 0))
    me.quad((-w, body_top(s, zr) - 0.03, zr + 0.02), (w, body_top(s, zr) - 0.03, zr + 0.02),
            (w, body_top(s, zr) - 0.03, zr + 0.45), (-w, body_top(s, zr) - 0.03, zr + 0.45), m["dash"], outward=(0, 1, 0))
    # Seats: two in front, a bench behind.
    front_z = dash_back - 0.75
    for x in (driver_x, -driver_x):
        me.box((x, 0.48, front_z), (0.5, 0.12, 0.5), m["fabric"])
        me.box((x, 0.86, front_z - 0.3), (0.48, 0.66, 0.1), m["fabric"])
        me.box((x, 1.27, front_z - 0.32), (0.26, 0.16, 0.08), m["fabric"])
    me.box((0, 0.46, front_z - 0.95), (1.3, 0.12, 0.48), m["fabric"])
    me.box((0, 0.82, front_z - 1.2), (1.3, 0.6, 0.1), m["fabric"])
    return me, dash_back, top_back


def steering_wheel(m, radius=0.185):
    """The steering wheel in its own coordinates: the rim round the z axis, spokes to a hub."""
    me = Mesh()
    seg, tube = 20, 0.017
    for i in range(seg):
        a0, a1 = math.tau * i / seg, math.tau * (i + 1) / seg
        for j in range(6):
            b0, b1 = math.tau * j / 6, math.tau * (j + 1) / 6

            def at(a, b):
                rr = radius + math.cos(b) * tube
                return (math.cos(a) * rr, math.sin(a) * rr, math.sin(b) * tube)
            mid_a, mid_b = (a0 + a1) / 2, (b0 + b1) / 2
            out = (math.cos(mid_a) * math.cos(mid_b), math.sin(mid_a) * math.cos(mid_b), math.sin(mid_b))
            me.face([at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)], m["trim"], outward=out, smooth=True)
    me.cylinder((0, 0, 0.01), 0.055, 0.05, m["trim"], axis="z", segments=12)
    for a in (0, math.pi, math.pi * 1.5):
        c, s_ = math.cos(a), math.sin(a)
        mid = (c * radius / 2, s_ * radius / 2, 0.01)
        me.box(mid, (abs(c) * radius * 0.9 + 0.03, abs(s_) * radius * 0.9 + 0.03, 0.02), m["trim"])
    return me


def needle(m, length=0.055):
    me = Mesh()
    me.face([(-0.003, -0.01, 0), (0.003, -0.01, 0), (0.0015, length, 0), (-0.0015, length, 0)], m["needle"],
            outward=(0, 0, -1))
    return me


def dial(m, radius=0.06):
    me = Mesh()
    seg = 20
    pts = [(math.cos(math.tau * i / seg) * radius, math.sin(math.tau * i / seg) * radius, 0) for i in range(seg)]
    uvs = [(0.5 + 0.5 * math.cos(math.tau * i / seg), 0.5 + 0.5 * math.sin(math.tau * i / seg)) for i in range(seg)]
    # Seen from the driver (behind the dial, looking along +z) x is to the right: the picture reads
    # the right way round.
    me.face(pts, m["dial"], uvs, outward=(0, 0, -1))
    return me


def arrow(m, left):
    me = Mesh()
    s = -1 if left else 1
    me.face([(s * 0.012, 0, 0), (0, 0.008, 0), (0, -0.008, 0)], m["tell_tale"], outward=(0, 0, -1))
    return me


# ---------------------------------------------------------------------------------------------
# The player's car
# ---------------------------------------------------------------------------------------------

def player_spec():
    f = figures("car")
    s = dict(SALOON)
    s.update({"length": f["length"], "width": f["width"], "wheelbase": f["wheelbase"],
              "front_overhang": f["frontOverhang"], "track": f["track"], "wheel_r": f["wheelRadius"],
              "wheel_w": f["wheelWidth"],
              # The roof's edge, which along the windscreen is the A pillar: slim, as the driver sits
              # right behind it and a wide one hides a whole side of the road ahead.
              "roof_edge": 0.05})
    return s


def lit_lamps(parent, s, m, dash=None):
    """The groups of lamps the game lights, each lamp a node of its own (so that it glows in its
    place), hidden until used."""
    spots = lamp_spots(s)
    L = s["length"] / 2

    def group(name):
        return obj(name, parent=parent)

    def lamp(name, group_obj, key, material, sx, grow=0.0):
        c, size, nrm = spots[key]
        n = kit._norm((nrm[0] * sx, nrm[1], nrm[2]))
        me = Mesh()
        centre = (c[0] * sx + n[0] * 0.004, c[1] + n[1] * 0.004, c[2] + n[2] * 0.004)
        lamp_quad(me, (0, 0, 0), (size[0] + grow, size[1] + grow), material, n)
        obj(name, me, parent=group_obj, at=centre, props={"hidden": 1})
    brake = group("BrakeLights")
    lamp("BrakeL", brake, "tail", m["brake"], -1)
    lamp("BrakeR", brake, "tail", m["brake"], 1)
    high = Mesh()
    lamp_quad(high, (0, 0, 0), (0.3, 0.035), m["brake"], (0, 0.5, -1))
    zr = L - s["cabin"][1]
    obj("BrakeHigh", high, parent=brake, at=(0, body_top(s, zr) + 0.02, zr - 0.02), props={"hidden": 1})
    rev = group("ReverseLights")
    lamp("ReverseL", rev, "reverse", m["reverse"], -1)
    lamp("ReverseR", rev, "reverse", m["reverse"], 1)
    for name, sx in (("IndicatorLeft", -1), ("IndicatorRight", 1)):
        g = group(name)
        lamp(name + "Front", g, "front_ind", m["indicator"], sx)
        lamp(name + "Rear", g, "rear_ind", m["indicator"], sx)
        mx, my, mz = spots["mirror"]
        rep = Mesh()
        lamp_quad(rep, (0, 0, 0), (0.08, 0.02), m["indicator"], (sx * 0.6, 0, 0.8))
        obj(name + "Mirror", rep, parent=g, at=(mx * sx + sx * 0.03, my - 0.04, mz + 0.05), props={"hidden": 1})
        if dash:
            at, rotation = dash
            tell = arrow(m, sx < 0)
            obj(name + "Dash", tell, parent=g, at=(at[0] + sx * 0.085, at[1] + 0.045, at[2]), rotation=rotation,
                props={"hidden": 1})


def head_lamps(parent, s, m):
    spots = lamp_spots(s)
    for name, sx in (("HeadLampL", -1), ("HeadLampR", 1)):
        c, size, nrm = spots["head"]
        n = kit._norm((nrm[0] * sx, nrm[1], nrm[2]))
        me = Mesh()
        lamp_quad(me, (0, 0, 0), (size[0] * 0.55, size[1] * 0.6), m["headlamp"], n)
        obj(name, me, parent=parent, at=(c[0] * sx + n[0] * 0.004 - sx * 0.06, c[1], c[2] + n[2] * 0.004))


def wheels(parent, s, m, names=("WheelFL", "WheelFR", "WheelRL", "WheelRR")):
    right = wheel(s, m)
    left = right.mirrored_x()
    fa, ra = axles(s)
    x = s["track"] / 2
    for name, at, me in zip(names, [(-x, s["wheel_r"], fa), (x, s["wheel_r"], fa), (-x, s["wheel_r"], ra),
                                    (x, s["wheel_r"], ra)], [left, right, left, right]):
        obj(name, me, parent=parent, at=at)


def make_car():
    kit.reset()
    m = materials()
    s = player_spec()
    root = obj("Car")
    body = lower_body(s, m)
    shell, rings, kind = greenhouse(s, m, glass_only=False)
    body.extend(shell)
    body.extend(body_details(s, m))
    obj("Body", body, parent=root)
    glass, _, _ = greenhouse(s, m, glass_only=True)
    obj("Glass", glass, parent=root)
    driver_x = -0.36
    inside, dash_back, top_back = interior(s, m, driver_x)
    inside.extend(inner_shell(rings, kind, m))
    obj("Interior", inside, parent=root)
    # The instruments: the dial in its hood, tilted back towards the driver's eyes.
    dial_at = (driver_x, top_back + 0.06, dash_back + 0.03)
    tilt = kit.rot_x(15)
    obj("Dial", dial(m), parent=root, at=dial_at, rotation=tilt)
    obj("SpeedNeedle", needle(m), parent=root, at=(dial_at[0], dial_at[1], dial_at[2] - 0.004), rotation=tilt)
    # The steering wheel, its face to the driver, the top leaning forward.
    obj("SteeringWheel", steering_wheel(m), parent=root, at=(driver_x, top_back - 0.1, dash_back - 0.16),
        rotation=kit.rot_x(30))
    for name, side in (("MirrorL", -1), ("MirrorR", 1)):
        obj(name, mirror(s, m, side), parent=root)
    head_lamps(root, s, m)
    lit_lamps(root, s, m, dash=(dial_at, tilt))
    wheels(root, s, m)
    return kit.export("car")


# ---------------------------------------------------------------------------------------------
# The truck
# ---------------------------------------------------------------------------------------------

def make_truck():
    kit.reset()
    m = materials()
    f = figures("truck")
    L, W = f["length"] / 2, f["width"] / 2
    s = {"length": f["length"], "width": f["width"], "wheelbase": f["wheelbase"], "front_overhang": f["frontOverhang"],
         "track": f["track"], "wheel_r": f["wheelRadius"], "wheel_w": f["wheelWidth"]}
    fa, ra = axles(s)
    cab_len, cab_top, cab_floor = 1.85, 2.78, 1.05
    cab_rear = L - cab_len
    paint, trim, glass = m["paint"], m["trim"], m["glass"]
    cargo = mat("Canvas", texture="canvas", rough=0.95)
    steel = mat("Steel", "#8c9096", rough=0.5)
    root = obj("Truck")
    body = Mesh()
    # The chassis rails, the fuel tank, mud guards.
    for sx in (-1, 1):
        body.box((sx * 0.42, 0.72, -0.3), (0.12, 0.22, f["length"] - 0.6), m["under"])
        body.box((sx * (W - 0.18), 0.6, -0.2), (0.34, 0.45, 0.9), steel)
        body.box((sx * (s["track"] / 2 + 0.05), f["wheelRadius"] * 2 + 0.08, ra), (0.65, 0.05, 1.2), trim)
    # The cab: a rounded box with a large windscreen, doors, a grille and a bumper.
    cab_rings = []
    for z, inset_top in ((L, 0.1), (L - 0.03, 0.05), (L - 0.1, 0.0), (cab_rear + 0.05, 0.0), (cab_rear, 0.04)):
        w = W - (0.05 if z > L - 0.05 else 0.0)
        pts = [(0, cab_floor), (w - 0.08, cab_floor), (w, cab_floor + 0.08), (w, cab_top - 0.15), (w - 0.1, cab_top - inset_top * 0.5),
               (0, cab_top - inset_top)]
        ring = pts + [(-x, y) for x, y in reversed(pts[1:-1])]
        cab_rings.append([(x, y, z) for x, y in ring])
    windscreen_y0 = 1.95

    def cab_pick(i, k, pts):
        ys = [p[1] for p in pts]
        zs = [p[2] for p in pts]
        if k in (0, 9):
            return m["under"]
        if min(zs) >= L - 0.1 and min(ys) >= windscreen_y0 - 0.01 and max(ys) <= cab_top - 0.1:
            return None  # the windscreen goes in its own node
        return paint
    body.loft(cab_rings, paint, closed=True, materials=cab_pick, cap_start=paint, cap_end=paint)
    body.box((0, 0.62, L + 0.02), (f["width"] - 0.05, 0.3, 0.14), trim)        # bumper
    body.box((0, 1.3, L + 0.005), (1.3, 0.32, 0.02), trim)                      # grille
    body.box((0, cab_floor - 0.12, L - cab_len / 2), (f["width"] - 0.2, 0.25, cab_len - 0.2), m["under"])
    spots_w = W - 0.22
    for sx in (1, -1):
        lamp_quad(body, (sx * spots_w, 0.95, L + 0.002), (0.32, 0.16), m["lens_head"], (0, 0, 1))
        lamp_quad(body, (sx * (spots_w + 0.02), 0.78, L + 0.002), (0.16, 0.08), m["lens_amber"], (0, 0, 1))
        lamp_quad(body, (sx * (W - 0.12), 0.75, -L - 0.002), (0.2, 0.12), m["lens_tail"], (0, 0, -1))
        # Side windows of the doors.
        x = sx * (W + 0.002)
        body.face([(x, 1.8, L - 0.25), (x, 1.8, cab_rear + 0.45), (x, 2.55, cab_rear + 0.45), (x, 2.55, L - 0.35)],
                  m["glass_dark"], outward=(sx, 0, 0))
    # The plate on the rear.
    body.face([(0.26, 0.72, -L - 0.01), (-0.26, 0.72, -L - 0.01), (-0.26, 0.83, -L - 0.01), (0.26, 0.83, -L - 0.01)],
              m["plate"], [(0, 0), (1, 0), (1, 0.5), (0, 0.5)], outward=(0, 0, -1))
    # The cargo body: a steel floor and drop sides, the canvas over its hoops.
    box_front, box_rear = cab_rear - 0.12, -L
    box_len = box_front - box_rear
    box_mid = (box_front + box_rear) / 2
    body.box((0, 1.0, box_mid), (f["width"], 0.14, box_len), steel)
    body.box((0, 1.35, box_mid), (f["width"], 0.56, box_len), steel, top=False, bottom=False)
    body.box((0, 2.25, box_mid), (f["width"] - 0.04, 1.3, box_len - 0.04), cargo, uv_scale=1.5, bottom=False)
    obj("Body", body, parent=root)
    screen = Mesh()
    screen.quad((W - 0.1, windscreen_y0, L - 0.09), (-W + 0.1, windscreen_y0, L - 0.09), (-W + 0.1, cab_top - 0.12, L - 0.09),
                (W - 0.1, cab_top - 0.12, L - 0.09), glass, outward=(0, 0, 1))
    obj("Glass", screen, parent=root)
    # The cab inside: dashboard, floor, seats, the back wall. The dashboard is a lighter grey than
    # the car's: it fills the foot of the driver's view under the windscreen and lies in the cab
    # roof's shade, where the car's near-black would read as a hole.
    cab_dash = mat("CabDash", "#6b6f76", rough=0.85)
    inside = Mesh()
    # The dashboard high under the windscreen, its instruments within the driver's sight.
    dash_z = L - 0.45
    dash_y = windscreen_y0 - 0.02
    inside.face([(-W + 0.1, dash_y, L - 0.1), (W - 0.1, dash_y, L - 0.1), (W - 0.1, dash_y - 0.04, dash_z),
                 (-W + 0.1, dash_y - 0.04, dash_z)], cab_dash, outward=(0, 1, 0))
    inside.face([(-W + 0.1, dash_y - 0.04, dash_z), (W - 0.1, dash_y - 0.04, dash_z), (W - 0.1, 1.15, dash_z + 0.25),
                 (-W + 0.1, 1.15, dash_z + 0.25)], cab_dash, outward=(0, 0, -1))
    inside.quad((-W + 0.05, 1.12, L - 0.1), (W - 0.05, 1.12, L - 0.1), (W - 0.05, 1.12, cab_rear + 0.05),
                (-W + 0.05, 1.12, cab_rear + 0.05), m["carpet"], outward=(0, 1, 0))
    inside.quad((-W + 0.05, 1.12, cab_rear + 0.06), (W - 0.05, 1.12, cab_rear + 0.06), (W - 0.05, cab_top - 0.1, cab_rear + 0.06),
                (-W + 0.05, cab_top - 0.1, cab_rear + 0.06), m["liner"], outward=(0, 0, 1))
    inside.quad((-W + 0.05, cab_top - 0.08, L - 0.1), (W - 0.05, cab_top - 0.08, L - 0.1), (W - 0.05, cab_top - 0.08, cab_rear + 0.06),
                (-W + 0.05, cab_top - 0.08, cab_rear + 0.06), m["liner"], outward=(0, -1, 0))
    for sx in (-1, 1):
        x = sx * (W - 0.05)
        inside.quad((x, 1.12, L - 0.1), (x, 1.12, cab_rear + 0.06), (x, 1.8, cab_rear + 0.06), (x, 1.8, L - 0.1), cab_dash,
                    outward=(-sx, 0, 0))
    driver_x = -0.5
    for x in (driver_x, 0.5):
        inside.box((x, 1.55, cab_rear + 0.55), (0.5, 0.12, 0.5), m["fabric"])
        inside.box((x, 1.95, cab_rear + 0.25), (0.5, 0.7, 0.1), m["fabric"])
    # The instruments' hood: a low shade whose back edge the driver's eye, high and well behind it,
    # clears to the top of the dial's scale; the dial larger than the car's, as it is further away.
    inside.box((driver_x, dash_y + 0.11, dash_z + 0.06), (0.36, 0.015, 0.12), cab_dash)
    for sx in (-1, 1):
        inside.box((driver_x + sx * 0.17, dash_y + 0.05, dash_z + 0.06), (0.02, 0.12, 0.12), cab_dash)
    obj("Interior", inside, parent=root)
    dial_at = (driver_x, dash_y + 0.02, dash_z - 0.01)
    tilt = kit.rot_x(15)
    obj("Dial", dial(m, 0.075), parent=root, at=dial_at, rotation=tilt)
    obj("SpeedNeedle", needle(m, 0.068), parent=root, at=(dial_at[0], dial_at[1], dial_at[2] - 0.004), rotation=tilt)
    obj("SteeringWheel", steering_wheel(m, 0.21), parent=root, at=(driver_x, dash_y - 0.15, dash_z - 0.32), rotation=kit.rot_x(50))
    # Big mirrors on arms at the cab's front corners.
    for name, sx in (("MirrorL", -1), ("MirrorR", 1)):
        me = Mesh()
        me.box((sx * (W + 0.12), 2.05, L - 0.2), (0.26, 0.035, 0.035), steel)
        me.box((sx * (W + 0.26), 1.95, L - 0.22), (0.035, 0.5, 0.035), steel)
        me.box((sx * (W + 0.27), 1.95, L - 0.26), (0.2, 0.36, 0.05), trim, mats={"-z": m["mirror"]})
        obj(name, me, parent=root)
    # Lamps.
    for name, sx in (("HeadLampL", -1), ("HeadLampR", 1)):
        me = Mesh()
        lamp_quad(me, (0, 0, 0), (0.2, 0.1), m["headlamp"], (0, 0, 1))
        obj(name, me, parent=root, at=(sx * spots_w, 0.95, L + 0.006))

    def lit(group, name, at, size, material, normal):
        me = Mesh()
        lamp_quad(me, (0, 0, 0), size, material, normal)
        obj(name, me, parent=group, at=at, props={"hidden": 1})
    brake = obj("BrakeLights", parent=root)
    for sx in (-1, 1):
        lit(brake, "Brake" + ("L" if sx < 0 else "R"), (sx * (W - 0.12), 0.75, -L - 0.006), (0.2, 0.12), m["brake"], (0, 0, -1))
    rev = obj("ReverseLights", parent=root)
    for sx in (-1, 1):
        lit(rev, "Reverse" + ("L" if sx < 0 else "R"), (sx * (W - 0.36), 0.75, -L - 0.006), (0.1, 0.1), m["reverse"], (0, 0, -1))
    for name, sx in (("IndicatorLeft", -1), ("IndicatorRight", 1)):
        g = obj(name, parent=root)
        lit(g, name + "Front", (sx * (spots_w + 0.02), 0.78, L + 0.006), (0.16, 0.08), m["indicator"], (0, 0, 1))
        lit(g, name + "Rear", (sx * (W - 0.12), 0.6, -L - 0.006), (0.2, 0.07), m["indicator"], (0, 0, -1))
        lit(g, name + "Side", (sx * (W + 0.004), 1.15, L - 0.3), (0.12, 0.05), m["indicator"], (sx, 0, 0))
        me = arrow(m, sx < 0)
        obj(name + "Dash", me, parent=g, at=(dial_at[0] + sx * 0.1, dial_at[1] + 0.055, dial_at[2]), rotation=tilt,
            props={"hidden": 1})
    # Wheels: single at the front, twin at the rear.
    right = wheel(s, m)
    left = right.mirrored_x()
    twin_r = Mesh()
    twin_r.extend(right, (0.0, 0, 0))
    twin_r.extend(wheel(s, m).mirrored_x(), (-s["wheel_w"] - 0.02, 0, 0))
    twin_l = twin_r.mirrored_x()
    x = s["track"] / 2
    r = s["wheel_r"]
    for name, at, me in (("WheelFL", (-x, r, fa), left), ("WheelFR", (x, r, fa), right),
                         ("WheelRL", (-x, r, ra), twin_l), ("WheelRR", (x, r, ra), twin_r)):
        obj(name, me, parent=root, at=at)
    return kit.export("truck")


# ---------------------------------------------------------------------------------------------
# The town's traffic
# ---------------------------------------------------------------------------------------------

def traffic_car(name, s, m):
    """A car of the traffic as one node (body, windows and wheels together) with its coarse version."""
    for detail, suffix in ((True, ""), (False, "_coarse")):
        me = lower_body(s, m, detail)
        shell, _, _ = greenhouse(s, m, glass_only=False, detail=detail)
        me.extend(shell)
        gl, _, _ = greenhouse(s, {**m, "glass": m["glass_dark"]}, glass_only=True, detail=detail)
        me.extend(gl)
        if detail:
            me.extend(body_details(s, m))
        spots = lamp_spots(s)
        for sx in (-1, 1):
            c, size, nrm = spots["head"]
            lamp_quad(me, (c[0] * sx, c[1], c[2] + 0.004), (size[0] * 0.5, size[1] * 0.6), m["headlamp"],
                      (nrm[0] * sx, nrm[1], nrm[2]))
            c, size, nrm = spots["tail"]
            lamp_quad(me, (c[0] * sx, c[1], c[2] - 0.004), size, m["tail_dim"], (nrm[0] * sx, nrm[1], nrm[2]))
        w = wheel(s, m, segments=12 if detail else 8, detail=detail)
        fa, ra = axles(s)
        x = s["track"] / 2
        for z in (fa, ra):
            me.extend(w, (x, s["wheel_r"], z))
            me.extend(w.mirrored_x(), (-x, s["wheel_r"], z))
        obj(name + suffix, me, props={"coarse_below_px": 70} if suffix else None)


def motorbike(m):
    """A scooter with its rider, as most of a Vietnamese street's traffic: 1.9 m long."""
    paint = m["paint"]
    shirt = mat("Shirt", "#3c6fb4", rough=0.9)
    trousers = mat("Trousers", "#2c2c34", rough=0.9)
    skin = mat("Skin", "#d6aa82", rough=0.8)
    helmet = mat("Helmet", "#e8c02a", rough=0.4)
    me = Mesh()
    for z in (0.66, -0.62):
        me.cylinder((0, 0.28, z), 0.28, 0.09, m["tyre"], axis="x", segments=12, cap_material=m["rim"])
    # Body: the leg shield and front cowl, the floor, the seat over the engine, the tail.
    me.box((0, 0.75, 0.5), (0.34, 0.7, 0.14), paint)
    me.box((0, 1.05, 0.58), (0.22, 0.18, 0.3), paint)
    me.box((0, 0.42, 0.12), (0.3, 0.1, 0.6), m["trim"])
    me.box((0, 0.66, -0.35), (0.32, 0.32, 0.7), paint)
    me.box((0, 0.86, -0.3), (0.28, 0.08, 0.66), m["trim"])
    me.box((0, 1.15, 0.62), (0.7, 0.04, 0.04), m["chrome"])  # handlebar
    lamp_quad(me, (0, 1.02, 0.74), (0.12, 0.08), m["headlamp"], (0, 0, 1))
    lamp_quad(me, (0, 0.78, -0.71), (0.12, 0.05), m["tail_dim"], (0, 0, -1))
    # The rider: legs on the floor, body upright, arms to the bar, a helmet.
    me.box((0, 1.2, -0.22), (0.38, 0.6, 0.24), shirt)
    for sx in (-1, 1):
        me.box((sx * 0.12, 0.9, -0.05), (0.14, 0.14, 0.5), trousers)
        me.box((sx * 0.12, 0.6, 0.16), (0.13, 0.5, 0.14), trousers)
        me.box((sx * 0.24, 1.25, 0.2), (0.09, 0.09, 0.55), shirt)
    me.sphere((0, 1.66, -0.2), 0.13, skin, rings=5, segments=8)
    me.sphere((0, 1.7, -0.2), 0.155, helmet, rings=4, segments=8, scale=(1, 0.85, 1.1))
    obj("Motorbike", me)
    # Far away: the wheels as flat discs, the bike and its rider a few blocks.
    far = Mesh()
    for z in (0.66, -0.62):
        far.box((0, 0.28, z), (0.09, 0.5, 0.5), m["tyre"], top=False, bottom=False)
    far.box((0, 0.66, 0.05), (0.32, 0.5, 1.3), paint, bottom=False)
    far.box((0, 1.2, -0.15), (0.42, 0.7, 0.3), shirt, bottom=False)
    far.box((0, 0.85, 0.0), (0.34, 0.3, 0.55), trousers, top=False, bottom=False)
    far.box((0, 1.68, -0.2), (0.28, 0.3, 0.3), helmet, bottom=False)
    far.box((0, 1.15, 0.62), (0.7, 0.04, 0.04), m["chrome"], top=False, bottom=False)
    lamp_quad(far, (0, 1.02, 0.74), (0.12, 0.08), m["headlamp"], (0, 0, 1))
    lamp_quad(far, (0, 0.78, -0.71), (0.12, 0.05), m["tail_dim"], (0, 0, -1))
    obj("Motorbike_coarse", far, props={"coarse_below_px": 60})


def person(name, m, hat):
    shirt = mat("Shirt", "#3c6fb4", rough=0.9)
    trousers = mat("Trousers", "#2c2c34", rough=0.9)
    skin = m["skin"]
    hair = mat("Hair", "#1c1814", rough=0.9)
    straw = mat("Straw", "#dcc890", rough=0.9)
    me = Mesh()
    for sx in (-1, 1):
        me.box((sx * 0.09, 0.44, 0), (0.14, 0.88, 0.16), trousers)
        me.box((sx * 0.25, 1.18, 0), (0.09, 0.58, 0.1), shirt)
        me.box((sx * 0.25, 0.84, 0), (0.08, 0.12, 0.08), skin)
    me.box((0, 1.18, 0), (0.4, 0.62, 0.22), shirt)
    me.box((0, 1.52, 0), (0.1, 0.08, 0.1), skin)
    me.sphere((0, 1.64, 0), 0.11, skin, rings=5, segments=8, scale=(1, 1.1, 1))
    me.sphere((0, 1.68, -0.01), 0.115, hair, rings=3, segments=8, scale=(1, 0.9, 1))
    if hat:
        me.cylinder((0, 1.76, 0), 0.25, 0.14, straw, axis="y", segments=12, radius2=0.01, caps=True)
    obj(name, me)
    # Far away: legs, body and head, each a block, the hat a flat square.
    far = Mesh()
    far.box((0, 0.44, 0), (0.32, 0.88, 0.16), trousers, bottom=False)
    far.box((0, 1.18, 0), (0.56, 0.62, 0.22), shirt, bottom=False)
    far.box((0, 1.65, 0), (0.22, 0.26, 0.22), skin, bottom=False)
    far.box((0, 1.82, 0), (0.2, 0.06, 0.2), hair, bottom=False)
    if hat:
        far.box((0, 1.8, 0), (0.48, 0.04, 0.48), straw)
    obj(name + "_coarse", far, props={"coarse_below_px": 50})


def make_traffic():
    kit.reset()
    m = materials()
    m["skin"] = mat("Skin", "#d6aa82", rough=0.8)
    traffic_car("Sedan", SALOON, m)
    traffic_car("Hatchback", HATCHBACK, m)
    traffic_car("Suv", SUV, m)
    motorbike(m)
    person("Pedestrian1", m, hat=True)
    person("Pedestrian2", m, hat=False)
    person("Pedestrian3", m, hat=False)
    return kit.export("traffic")


MODELS = {"car": make_car, "truck": make_truck, "traffic": make_traffic}
