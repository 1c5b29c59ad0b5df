"""Plane geometry of the course: headings, a turtle that lays out lanes and paths, road pieces
(with the test whether a point is on them and their edges), corner fillets, and the height of the
ground (the slope of exercise 3).

Coordinates: x east, z north, y up, metres. A heading is in degrees, 0 north, 90 east (a positive
turn is to the right, clockwise seen from above), as the game's yaw.
"""

import math


def direction(h):
    r = math.radians(h)
    return (math.sin(r), math.cos(r))


def right_of(h):
    r = math.radians(h)
    return (math.cos(r), -math.sin(r))


def add(p, q, s=1.0):
    return (p[0] + q[0] * s, p[1] + q[1] * s)


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def dot(p, q):
    return p[0] * q[0] + p[1] * q[1]


def length(p):
    return math.hypot(p[0], p[1])


def dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def heading_of(v):
    return math.degrees(math.atan2(v[0], v[1])) % 360.0


class Turtle:
    """Walks a path of straight lines and arcs, keeping points every `step` metres."""

    def __init__(self, x, z, h, step=0.5):
        self.p = (x, z)
        self.h = h % 360.0
        self.step = step
        self.points = [self.p]
        self.headings = [self.h]

    def line(self, dist_):
        n = max(1, int(math.ceil(abs(dist_) / self.step)))
        d = direction(self.h)
        start = self.p
        for i in range(1, n + 1):
            self.p = add(start, d, dist_ * i / n)
            self.points.append(self.p)
            self.headings.append(self.h)
        return self

    def line_to(self, target):
        """A straight line to a point (the heading becomes that of the line)."""
        v = sub(target, self.p)
        if length(v) < 1e-6:
            return self
        self.h = heading_of(v)
        return self.line(length(v))

    def arc(self, radius, deg):
        """Turns by `deg` (positive right) on a circle of `radius`."""
        s = 1.0 if deg > 0 else -1.0
        centre = add(self.p, right_of(self.h), s * radius)
        n = max(2, int(math.ceil(abs(math.radians(deg)) * radius / self.step)))
        h0 = self.h
        for i in range(1, n + 1):
            h = h0 + deg * i / n
            self.p = add(centre, right_of(h), -s * radius)
            self.h = h % 360.0
            self.points.append(self.p)
            self.headings.append(self.h)
        return self

    def shift(self, lateral, radius):
        """An S of two equal arcs that moves the path `lateral` metres to the right (negative:
        left) and keeps its heading."""
        c = 1.0 - abs(lateral) / (2.0 * radius)
        theta = math.degrees(math.acos(max(-1.0, min(1.0, c))))
        s = 1.0 if lateral > 0 else -1.0
        self.arc(radius, s * theta)
        self.arc(radius, -s * theta)
        return self


class Road:
    """A stretch of road: a centre line (polyline) and a width. The area is every point whose
    projection falls on the centre line within half the width."""

    def __init__(self, name, points, width, lanes=2, surface="asphalt", marking=True):
        self.name = name
        self.points = [tuple(p) for p in points]
        self.width = width
        self.lanes = lanes
        self.surface = surface
        self.marking = marking and lanes == 2
        self.s = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.s.append(self.s[-1] + dist(a, b))
        self.length = self.s[-1]
        xs = [p[0] for p in self.points]
        zs = [p[1] for p in self.points]
        m = width / 2 + 1
        self.box = (min(xs) - m, max(xs) + m, min(zs) - m, max(zs) + m)

    def project(self, p):
        """(station, signed offset to the right, distance) of the nearest point of the centre line;
        the station runs past the ends when the point lies beyond them."""
        best = None
        n = len(self.points)
        for i in range(n - 1):
            a, b = self.points[i], self.points[i + 1]
            ab = sub(b, a)
            L = length(ab)
            if L < 1e-9:
                continue
            t = dot(sub(p, a), ab) / (L * L)
            tc = min(1.0, max(0.0, t))
            if i == 0 and t < 0:
                tc = t
            if i == n - 2 and t > 1:
                tc = t
            q = add(a, ab, tc)
            d = dist(p, q)
            if best is None or d < best[2]:
                u = (ab[0] / L, ab[1] / L)
                r = (u[1], -u[0])
                off = dot(sub(p, q), r)
                best = (self.s[i] + tc * L, off, d)
        return best

    def contains(self, p, tol=0.0):
        if not (self.box[0] <= p[0] <= self.box[1] and self.box[2] <= p[1] <= self.box[3]):
            return False
        s, off, _ = self.project(p)
        return -tol <= s <= self.length + tol and abs(off) <= self.width / 2 + tol

    def point_at(self, s, offset=0.0):
        """The point at a station, `offset` metres to the right of the centre line."""
        s = max(0.0, min(self.length, s))
        for i in range(len(self.points) - 1):
            if self.s[i + 1] >= s or i == len(self.points) - 2:
                a, b = self.points[i], self.points[i + 1]
                L = max(1e-9, self.s[i + 1] - self.s[i])
                t = (s - self.s[i]) / L
                u = ((b[0] - a[0]) / L, (b[1] - a[1]) / L)
                q = add(a, sub(b, a), t)
                return add(q, (u[1], -u[0]), offset), heading_of(u)
        return self.points[-1], 0.0

    def edges(self, step=0.25):
        """The boundary as lists of (point, outward normal): right side, left side, start, end."""
        out = []
        n = max(1, int(math.ceil(self.length / step)))
        for side in (1.0, -1.0):
            run = []
            for i in range(n + 1):
                p, h = self.point_at(self.length * i / n, side * self.width / 2)
                run.append((p, right_of(h) if side > 0 else (-right_of(h)[0], -right_of(h)[1])))
            out.append(run)
        m = max(1, int(math.ceil(self.width / step)))
        p0, h0 = self.point_at(0)
        p1, h1 = self.point_at(self.length)
        d0, d1 = direction(h0), direction(h1)
        for p, h, outward in ((p0, h0, (-d0[0], -d0[1])), (p1, h1, d1)):
            run = []
            r = right_of(h)
            for j in range(m + 1):
                run.append((add(p, r, -self.width / 2 + self.width * j / m), outward))
            out.append(run)
        return out


class Fillet:
    """The rounded corner between two roads meeting at a right angle: the square of side `r` in
    the corner outside both roads, less the circle of radius `r` that touches both edges."""

    def __init__(self, corner, a, b, r):
        self.c = corner
        self.a = a
        self.b = b
        self.r = r
        self.o = add(add(corner, a, r), b, r)
        self.name = "Fillet%.0f_%.0f" % corner
        xs = [corner[0], corner[0] + a[0] * r + b[0] * r]
        zs = [corner[1], corner[1] + a[1] * r + b[1] * r]
        self.box = (min(xs) - 0.1, max(xs) + 0.1, min(zs) - 0.1, max(zs) + 0.1)

    def contains(self, p, tol=0.0):
        v = sub(p, self.c)
        s, t = dot(v, self.a), dot(v, self.b)
        if s < -tol or t < -tol or s > self.r + tol or t > self.r + tol:
            return False
        return dist(p, self.o) >= self.r - tol

    def arc(self, step=0.25):
        n = max(2, int(math.ceil(self.r * math.pi / 2 / step)))
        out = []
        for i in range(n + 1):
            phi = math.pi / 2 * i / n
            p = sub(self.o, (self.r * (self.a[0] * math.sin(phi) + self.b[0] * math.cos(phi)),
                             self.r * (self.a[1] * math.sin(phi) + self.b[1] * math.cos(phi))))
            nrm = sub(self.o, p)
            L = length(nrm)
            out.append((p, (nrm[0] / L, nrm[1] / L)))
        return out

    def edges(self, step=0.25):
        return [self.arc(step)]

    def fan(self, step=0.5):
        """The fillet's surface as triangles (the corner point and the arc)."""
        pts = [p for p, _ in self.arc(step)]
        return [(self.c, pts[i], pts[i + 1]) for i in range(len(pts) - 1)]


def simplify(points, tol_deg=0.4, max_gap=12.0):
    """Drops points of a polyline that lie on a straight line with their neighbours."""
    if len(points) <= 2:
        return list(points)
    out = [points[0]]
    for i in range(1, len(points) - 1):
        a, b, c = out[-1], points[i], points[i + 1]
        h1 = heading_of(sub(b, a)) if dist(a, b) > 1e-6 else None
        h2 = heading_of(sub(c, b)) if dist(b, c) > 1e-6 else None
        if h1 is None or h2 is None:
            continue
        turn = abs((h2 - h1 + 180) % 360 - 180)
        if turn > tol_deg or dist(a, b) > max_gap:
            out.append(b)
    out.append(points[-1])
    return out
