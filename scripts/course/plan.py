"""Draws the course seen from above as an SVG (for looking at the layout and the routes)."""

import math

COLOURS = {"asphalt": "#55575b", "concrete": "#8f8d88", "pavement": "#c9b99c", "kerbline": "#ffffff",
           "kerbstone": "#dddddd", "yellow": "#f2c713", "white": "#ffffff", "endline": "#bbbbbb",
           "finishline": "#e23b2e", "track": "#d0d3d8", "trackedge": "#d8392b", "arrow": "#ffd21f",
           "rail": "#333333", "sleeper": "#6b4a2f", "building": "#d9cfb8", "building2": "#a9b7c4"}
ZONE = {"TrafficLight": "#00c000", "SaiLan": "#ff00ff", "Complete": "#00a0ff", "Restart": "#ff8000"}


def draw(path, layout, routes, vehicle="car", scale=4.0, box=(-40, 250, -60, 205)):
    x0, x1, z0, z1 = box
    W, H = (x1 - x0) * scale, (z1 - z0) * scale

    def P(x, z):
        return "%.1f,%.1f" % ((x - x0) * scale, (z1 - z) * scale)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
           '<rect width="100%" height="100%" fill="#6b8f47"/>']

    def strip(pts, width, colour):
        if len(pts) < 2:
            return
        d = " ".join(P(p[0], p[2]) for p in pts)
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linejoin="round"/>'
                   % (d, colour, width * scale))

    def rect(n, colour, fill=True):
        x, _, z = n["pos"]
        w, _, d = n["box"]
        yaw = n.get("rot", [0, 0, 0])[1]
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        corners = []
        for a, b in ((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)):
            corners.append(P(x + a * c + b * s, z - a * s + b * c))
        style = 'fill="%s"' % colour if fill else 'fill="none" stroke="%s" stroke-width="1.5"' % colour
        out.append('<polygon points="%s" %s/>' % (" ".join(corners), style))

    def walk(n):
        if n.get("vehicle") not in (None, vehicle):
            return
        mat = n.get("material")
        if "strip" in n and mat:
            strip(n["strip"]["points"], n["strip"]["width"], COLOURS.get(mat, "#999"))
        if "mesh" in n and mat:
            for q in n["mesh"].get("quads", []) + n["mesh"].get("tris", []):
                out.append('<polygon points="%s" fill="%s"/>' % (" ".join(P(p[0], p[2]) for p in q),
                                                                  COLOURS.get(mat, "#999")))
        if "box" in n:
            tag = n.get("tag")
            if tag in ZONE:
                rect(n, ZONE[tag], fill=False)
            elif mat:
                rect(n, COLOURS.get(mat, "#999"))
            elif tag:
                rect(n, "#ff3030" if tag == "True" else "#30a0ff", fill=False)
        for c in n.get("children", []):
            walk(c)

    for n in layout["objects"]:
        if n["name"] != "Ground":
            walk(n)
    route = routes["course"][vehicle]
    for step in route["steps"]:
        if "leg" in step:
            leg = step["leg"]
            d = " ".join(P(p[0], p[1]) for p in leg["path"])
            colour = "#ff2020" if not leg.get("reverse") else "#2040ff"
            out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.2"/>' % (d, colour))
            for e in leg.get("events", []):
                x, z = e["at"]
                out.append('<circle cx="%s" cy="%s" r="2.5" fill="#000"/>' % tuple(P(x, z).split(",")))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out))
