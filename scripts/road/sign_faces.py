#!/usr/bin/env python3
"""Draws the town's own sign faces into content/pictures/: the signs of the road test that show a
figure of the town rather than the theory catalogue's example.

    python3 scripts/road/sign_faces.py

  road_P.127_<limit>.png   the speed limit, P.127's disc with the limit the road test's examiner
                           states and enforces (SPEED_LIMIT of make_road.py), 240 px wide as the
                           catalogue's signs

The faces use the catalogue's own drawings (scripts/theory/signs_svg.py), so the town's signs and
the catalogue's look alike; rsvg-convert (Debian: librsvg2-bin) makes the PNGs, which are committed.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "theory"))
import make_road  # noqa: E402
import pictures  # noqa: E402
import signs_svg  # noqa: E402


def faces():
    """(picture name, the code drawn) of every face; the codes are registered with the drawings."""
    limit = make_road.SPEED_LIMIT
    code = "P.127 %d" % limit
    signs_svg.reg(code, lambda: signs_svg.face_prohib(signs_svg.speed_text(limit), bar=False))
    return [(make_road.SPEED_LIMIT_SIGN, code)]


def main():
    failed = 0
    for name, code in faces():
        error = pictures.to_png(pictures.sign_picture_svg(code), os.path.join(pictures.OUT_DIR, name + ".png"),
                                pictures.SIGN_W)
        if error:
            print("sign_faces: %s: %s" % (name, error), file=sys.stderr)
            failed += 1
        else:
            print(name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
