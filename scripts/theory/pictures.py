#!/usr/bin/env python3
"""Renders every picture of the theory screens into content/pictures/.

    python3 scripts/theory/pictures.py            # everything
    python3 scripts/theory/pictures.py --check    # only report what could not be made
    python3 scripts/theory/pictures.py q305 lt_P.102 theory6   # only these
    python3 scripts/theory/pictures.py --self-test  # the checks below, on small fixtures

It makes, from the committed content:
  lt_<sId>.png    every sign of content/text/sign.json, 240 px wide;
  <qid>_0.png     the picture of every question of content-src/theory/chN.json that has one:
                  {"signs": [...]}  the signs side by side on white, numbered 1, 2, ... below
                                    when there are two or more (600 px wide);
                  {"diagram": {...}} the top-down diagram of diagrams_svg.render (800 px wide,
                                    the diagrams' own size);
                  {"file": "x.svg"} content-src/theory/svg/x.svg (600 px wide);
  theory1.png ... theory7.png   the icon of each study category (256 px square).

A full run also removes PNGs of those kinds that no content asks for any more, so a picture
dropped from a question does not linger in the game.

At the end it lists every sign or picture it could not make (unknown sign code, code missing
from the catalogue, bad diagram, missing SVG file, duplicate question position ...) and exits
with status 1 if there is any. Needs rsvg-convert (Debian: librsvg2-bin).
"""

import glob
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
SIGN_JSON = os.path.join(ROOT, "content", "text", "sign.json")
SRC_DIR = os.path.join(ROOT, "content-src", "theory")
SVG_DIR = os.path.join(SRC_DIR, "svg")
OUT_DIR = os.path.join(ROOT, "content", "pictures")

if HERE not in sys.path:
    sys.path.insert(0, HERE)
import signs_svg  # noqa: E402

SIGN_W = 240
SIGNS_W = 600
DIAGRAM_W = 800
FILE_W = 600
ICON_W = 256

# The chapters and the positions they hold in the bank.
CHAPTERS = {1: (1, 166), 2: (167, 192), 3: (193, 213), 4: (214, 269), 5: (270, 304),
            6: (305, 486), 7: (487, 600)}

SVG_HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'


class Report:
    def __init__(self):
        self.faults = []
        self.notes = []
        self.made = 0

    def fault(self, what):
        self.faults.append(what)

    def note(self, what):
        self.notes.append(what)


def to_png(svg, out_path, width):
    """SVG text -> PNG of the given width. Returns an error text or None."""
    tmp = out_path + ".tmp"
    try:
        proc = subprocess.run(["rsvg-convert", "-w", str(width), "-f", "png", "-o", tmp],
                              input=svg.encode("utf-8"), capture_output=True)
    except OSError as e:
        return "rsvg-convert could not run: %s" % e
    if proc.returncode != 0 or not os.path.exists(tmp) or os.path.getsize(tmp) == 0:
        if os.path.exists(tmp):
            os.remove(tmp)
        return "rsvg-convert failed: %s" % proc.stderr.decode("utf-8", "replace").strip()[:200]
    # keep the old file (and its timestamp) when nothing changed, so git sees no churn
    if os.path.exists(out_path):
        with open(out_path, "rb") as a, open(tmp, "rb") as b:
            if a.read() == b.read():
                os.remove(tmp)
                return None
    os.replace(tmp, out_path)
    return None


# ---------------------------------------------------------------------------
# Content
# ---------------------------------------------------------------------------

def load_catalogue(report, path=SIGN_JSON):
    """The sign codes of the catalogue in file order; faults for bad entries."""
    try:
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh)
    except OSError:
        report.note("no sign catalogue at %s yet: sign pictures skipped" % os.path.relpath(path, ROOT))
        return []
    except ValueError as e:
        report.fault("sign catalogue is not valid JSON: %s" % e)
        return []
    codes, seen = [], set()
    groups = data.get("sign") if isinstance(data, dict) else None
    if not isinstance(groups, list):
        report.fault("sign catalogue: no \"sign\" list of groups")
        return []
    for gi, grp in enumerate(groups):
        items = grp.get("items") if isinstance(grp, dict) else None
        if not isinstance(items, list):
            report.fault("sign catalogue group %d: no \"items\" list" % (gi + 1))
            continue
        for it in items:
            sid = it.get("sId") if isinstance(it, dict) else None
            if not isinstance(sid, str) or not sid.strip():
                report.fault("sign catalogue group %d: an entry without sId" % (gi + 1))
                continue
            if sid != sid.strip():
                report.fault("sign catalogue: sId %r has blanks around it" % sid)
            if sid in seen:
                report.fault("sign catalogue: sId %s appears twice" % sid)
                continue
            seen.add(sid)
            codes.append(sid)
    return codes


def load_questions(report, src_dir=SRC_DIR):
    """(position, picture) of every question that has a picture, checked for duplicates."""
    out, where = [], {}
    for ch, (first, last) in sorted(CHAPTERS.items()):
        p = os.path.join(src_dir, "ch%d.json" % ch)
        if not os.path.exists(p):
            continue
        try:
            with open(p, encoding="utf-8") as fh:
                items = json.load(fh)
        except ValueError as e:
            report.fault("ch%d.json is not valid JSON: %s" % (ch, e))
            continue
        if not isinstance(items, list):
            report.fault("ch%d.json: not a list of questions" % ch)
            continue
        for item in items:
            if not isinstance(item, dict):
                continue
            pos = item.get("n")
            if not isinstance(pos, int) or isinstance(pos, bool) or not first <= pos <= last:
                report.fault("ch%d.json: question position %r outside %d-%d" % (ch, pos, first, last))
                continue
            if pos in where:
                report.fault("question position %d appears twice (ch%d and ch%d)" % (pos, where[pos], ch))
                continue
            where[pos] = ch
            pic = item.get("picture")
            if pic is not None:
                out.append((pos, pic))
    return out


def qid(pos):
    return "q%03d" % pos


# ---------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------

def sign_picture_svg(code):
    """One sign on a transparent ground, its box shaped like the sign."""
    aspect = signs_svg.sign_aspect(code)
    w = 240.0
    h = w / aspect
    return (SVG_HEAD % (int(w), int(round(h)), int(w), int(round(h)))
            + signs_svg.sign_svg(code, 0, 0, w, h) + "</svg>")


def signs_row_svg(codes):
    """The signs of a question side by side on white, numbered when there are several."""
    k = len(codes)
    W = 600.0
    margin, gap = 24.0, 20.0
    cell = min(200.0, (W - 2 * margin - gap * (k - 1)) / k)
    aspects = [min(signs_svg.sign_aspect(c), 2.2) for c in codes]
    box_h = cell
    # wide boards (plates, direction boards) get more width when there is room for it
    widths = [cell * max(1.0, a) if k == 1 else cell for a in aspects]
    widths = [min(w, W - 2 * margin) for w in widths]
    label_h = 40.0 if k > 1 else 0.0
    heights = [min(box_h, w / a) if a >= 1 else box_h for w, a in zip(widths, aspects)]
    top = 24.0
    H = top + max(heights) + label_h + 20.0
    total = sum(widths) + gap * (k - 1)
    x = (W - total) / 2
    out = [SVG_HEAD % (int(W), int(H), int(W), int(H)), '<rect width="100%" height="100%" fill="#ffffff"/>']
    mid = top + max(heights) / 2
    for i, (c, w, h) in enumerate(zip(codes, widths, heights)):
        out.append(signs_svg.sign_svg(c, x, mid - h / 2, w, h))
        if k > 1:
            out.append(signs_svg.text(x + w / 2, top + max(heights) + 22, str(i + 1), 24, "#161616"))
        x += w + gap
    out.append("</svg>")
    return "".join(out)


def _diagrams_module(report):
    p = os.path.join(HERE, "diagrams_svg.py")
    if not os.path.exists(p):
        report.fault("diagrams_svg.py is not there yet: diagram pictures skipped")
        return None
    try:
        import diagrams_svg
    except Exception as e:  # a broken module must not stop the other pictures
        report.fault("diagrams_svg.py cannot be imported: %s" % e)
        return None
    return diagrams_svg


def question_picture(pos, pic, catalogue, report, state):
    """(svg, width) of one question picture, or None after reporting why."""
    q = qid(pos)
    if not isinstance(pic, dict) or len(pic) != 1:
        report.fault("%s: picture must be one of signs, diagram, file" % q)
        return None
    kind, val = next(iter(pic.items()))
    if kind == "signs":
        if not isinstance(val, list) or not val or not all(isinstance(c, str) and c for c in val):
            report.fault("%s: \"signs\" must be a non-empty list of sign codes" % q)
            return None
        if len(val) > 6:
            report.fault("%s: %d signs are too many to read side by side (6 at most)" % (q, len(val)))
            return None
        bad = False
        for c in val:
            if not signs_svg.has_sign(c):
                report.fault("%s: no drawing for sign %s" % (q, c))
                bad = True
            elif catalogue and c not in catalogue:
                report.fault("%s: sign %s is not in the sign catalogue" % (q, c))
                bad = True
        if bad:
            return None
        return signs_row_svg(val), SIGNS_W
    if kind == "diagram":
        if "diagrams" not in state:
            state["diagrams"] = _diagrams_module(report)
        mod = state["diagrams"]
        if mod is None:
            return None
        try:
            return mod.render(val, q), DIAGRAM_W
        except Exception as e:
            report.fault("%s: diagram cannot be drawn: %s" % (q, e))
            return None
    if kind == "file":
        if not isinstance(val, str) or not re.match(r"^[\w.-]+\.svg$", val):
            report.fault("%s: \"file\" must name an .svg file in content-src/theory/svg/" % q)
            return None
        p = os.path.join(SVG_DIR, val)
        try:
            with open(p, encoding="utf-8") as fh:
                return fh.read(), FILE_W
        except OSError:
            report.fault("%s: content-src/theory/svg/%s does not exist" % (q, val))
            return None
    report.fault("%s: unknown picture kind %r" % (q, kind))
    return None


# ---------------------------------------------------------------------------
# Category icons: flat, one colour field and one white symbol each.
# ---------------------------------------------------------------------------

def _icon(bg, body):
    return (SVG_HEAD % (256, 256, 256, 256) + '<rect x="4" y="4" width="248" height="248" rx="48" fill="%s"/>' % bg
            + body + "</svg>")


def icon_svg(k):
    S = signs_svg
    W = "#ffffff"
    if k == 1:    # concepts and rules of the road: a road running ahead, with its centre line
        body = (S.path("M58 220 L108 40 L148 40 L198 220 Z", "#2f3b48")
                + S.path("M128 212 L128 180 M128 156 L128 128 M128 106 L128 84 M128 66 L128 50",
                         stroke="#ffd200", w=8, cap="butt")
                + S.path("M72 220 L114 40 M184 220 L142 40", stroke=W, w=6)
                + S.g(S.sign_body("P.127")[2], tx=150, ty=22, s=0.62))
        return _icon("#1f6fc0", body)
    if k == 2:    # transport business: a lorry
        return _icon("#e07b18", S.g(S.sym_truck(W, "#e07b18"), tx=128, ty=136, s=2.3))
    if k == 3:    # culture and ethics: a heart held in two hands
        heart = "M128 196 C60 150 52 100 84 80 C104 68 122 78 128 94 C134 78 152 68 172 80 C204 100 196 150 128 196 Z"
        hands = ("M40 176 Q64 166 92 188 L128 214 L164 188 Q192 166 216 176 L216 196 Q190 190 166 208 "
                 "L128 232 L90 208 Q66 190 40 196 Z")
        return _icon("#c8334a", S.path(heart, W) + S.path(hands, W))
    if k == 4:    # driving technique: a steering wheel
        wheel = (S.circle(128, 128, 82, "none", W, 20) + S.circle(128, 128, 20, W)
                 + S.path("M50 118 Q128 92 206 118 L206 132 Q128 112 50 132 Z", W)
                 + S.path("M118 144 L112 206 L144 206 L138 144 Z", W))
        return _icon("#1e8a4c", wheel)
    if k == 5:    # vehicle structure and repair: a gear, a spanner laid across it
        bg = "#5b6670"
        teeth = "".join(S.g(S.rect(-12, -78, 24, 26, W, 4), tx=104, ty=104, rot=a) for a in range(0, 360, 45))
        gear = teeth + S.circle(104, 104, 58, W) + S.circle(104, 104, 24, bg)
        spanner = S.sym_wrench(bg, W)
        halo = '<g stroke="%s" stroke-width="9" stroke-linejoin="round">%s</g>' % (bg, S.sym_wrench(bg, bg))
        return _icon(bg, gear + S.g(halo + S.sym_wrench(W, bg), tx=158, ty=158, s=1.7, rot=90))
    if k == 6:    # signs and markings: a prohibitory, a warning and a mandatory sign
        body = (S.sign_svg("W.233", 28, 24, 120, 110) + S.sign_svg("P.102", 120, 40, 108, 108)
                + S.sign_svg("R.301a", 70, 124, 108, 108))
        return _icon("#eef1f4", body)
    if k == 7:    # situations: a junction seen from above with two cars
        roads = (S.rect(98, 4, 60, 248, "#3c4650") + S.rect(4, 98, 248, 60, "#3c4650")
                 + S.path("M128 10 L128 92 M128 164 L128 246 M10 128 L92 128 M164 128 L246 128",
                          stroke="#ffd200", w=4, cap="butt", extra='stroke-dasharray="14 10"'))
        car1 = S.rect(136, 184, 18, 34, "#e53935", 5) + S.rect(139, 190, 12, 8, "#cfe8ff", 2)
        # westbound, so on the northern half: traffic keeps right
        car2 = S.rect(150, 102, 34, 18, W, 5) + S.rect(154, 105, 8, 12, "#cfe8ff", 2)
        arrow = S.arrow("M145 178 L145 150 Q145 138 157 138 L176 138", 176, 138, 0, "#ffd200", 6, 14, 9)
        clip = '<clipPath id="icon7"><rect x="4" y="4" width="248" height="248" rx="48"/></clipPath>'
        return (SVG_HEAD % (256, 256, 256, 256) + clip + '<g clip-path="url(#icon7)">'
                + '<rect width="256" height="256" fill="#7cb342"/>' + roads + car1 + car2 + arrow + "</g></svg>")
    raise ValueError(k)


# ---------------------------------------------------------------------------

def run(only=None, check=False, out_dir=OUT_DIR, src_dir=SRC_DIR, sign_json=SIGN_JSON, log=print):
    report = Report()
    catalogue = load_catalogue(report, sign_json)
    questions = load_questions(report, src_dir)
    state = {}
    wanted = set(only) if only else None
    made = set()
    jobs = []   # (name, svg-maker, width)

    for code in catalogue:
        if not signs_svg.has_sign(code):
            report.fault("sign %s: no drawing for this code" % code)
            continue
        jobs.append(("lt_%s" % code, lambda c=code: sign_picture_svg(c), SIGN_W))
    for pos, pic in questions:
        jobs.append((qid(pos) + "_0", lambda p=pos, pc=pic: question_picture(p, pc, set(catalogue), report, state),
                     None))
    for k in range(1, 8):
        jobs.append(("theory%d" % k, lambda k=k: icon_svg(k), ICON_W))

    if not check:
        os.makedirs(out_dir, exist_ok=True)
    for name, maker, width in jobs:
        if wanted is not None and name not in wanted:
            continue
        made.add(name + ".png")
        res = maker()
        if res is None:
            continue
        if isinstance(res, tuple):
            svg, width = res
        else:
            svg = res
        if check:
            continue
        err = to_png(svg, os.path.join(out_dir, name + ".png"), width)
        if err:
            report.fault("%s.png: %s" % (name, err))
        else:
            report.made += 1

    if wanted is None and not check and os.path.isdir(out_dir):
        for p in sorted(glob.glob(os.path.join(out_dir, "*.png"))):
            base = os.path.basename(p)
            ours = re.match(r"^(lt_.+|q\d{3}_0|theory\d+)\.png$", base)
            if ours and base not in made:
                os.remove(p)
                report.note("removed %s: no content asks for it" % base)
    if wanted is not None:
        for w in sorted(wanted - {n[:-4] for n in made}):
            report.fault("%s: no such picture in the content" % w)

    for n_ in report.notes:
        log("note: " + n_)
    if not check:
        log("%d pictures written or up to date in %s" % (report.made, os.path.relpath(out_dir, ROOT)))
    if report.faults:
        log("could not make %d:" % len(report.faults))
        for f in report.faults:
            log("  " + f)
        return 1
    return 0


def self_test():
    """Checks on small fixtures: each fault the report must name, and the images it must make."""
    import tempfile
    cases = [
        # (what, catalogue, chapter-6 questions, expected fault text or None)
        ("good signs row", ["P.102", "W.207a"], [(305, {"signs": ["P.102", "W.207a"]})], None),
        ("duplicate sId", ["P.102", "P.102"], [], "appears twice"),
        ("unknown sign in catalogue", ["P.102", "X.999"], [], "no drawing for this code"),
        ("question sign not in catalogue", ["P.102"], [(306, {"signs": ["P.103a"]})], "not in the sign catalogue"),
        ("question sign unknown", ["P.102"], [(306, {"signs": ["Q.1"]})], "no drawing for sign Q.1"),
        ("empty signs list", ["P.102"], [(306, {"signs": []})], "non-empty list"),
        ("missing svg file", ["P.102"], [(306, {"file": "nope.svg"})], "does not exist"),
        ("bad picture kind", ["P.102"], [(306, {"photo": "x"})], "unknown picture kind"),
        ("duplicate position", ["P.102"], [(306, {"signs": ["P.102"]}), (306, None)], "appears twice"),
        ("position out of chapter", ["P.102"], [(12, None)], "outside 305-486"),
    ]
    failed = 0
    for what, cat, qs, expect in cases:
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "src")
            out = os.path.join(tmp, "out")
            os.makedirs(src)
            sj = os.path.join(tmp, "sign.json")
            with open(sj, "w", encoding="utf-8") as fh:
                json.dump({"sign": [{"cate": "x", "items": [{"sId": c, "sName": c, "sDesc": ""} for c in cat]}]}, fh)
            with open(os.path.join(src, "ch6.json"), "w", encoding="utf-8") as fh:
                json.dump([{"n": p, "picture": pic} for p, pic in qs], fh)
            lines = []
            rc = run(out_dir=out, src_dir=src, sign_json=sj, log=lines.append)
            text_ = "\n".join(lines)
            ok = (rc == 0) if expect is None else (rc == 1 and expect in text_)
            if expect is None:
                for name in ["lt_%s.png" % c for c in cat] + ["q305_0.png", "theory1.png"]:
                    if not os.path.getsize(os.path.join(out, name)):
                        ok = False
            if not ok:
                failed += 1
                print("FAIL %s: rc=%d\n%s" % (what, rc, text_))
    # a full run removes our stale PNGs, and only ours
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "src"), os.path.join(tmp, "out")
        os.makedirs(src)
        os.makedirs(out)
        sj = os.path.join(tmp, "sign.json")
        with open(sj, "w", encoding="utf-8") as fh:
            json.dump({"sign": [{"cate": "x", "items": [{"sId": "P.102", "sName": "", "sDesc": ""}]}]}, fh)
        for stale in ("q450_0.png", "lt_P.999.png", "notes.png"):
            open(os.path.join(out, stale), "wb").close()
        run(out_dir=out, src_dir=src, sign_json=sj, log=lambda _: None)
        left = sorted(os.listdir(out))
        if "q450_0.png" in left or "lt_P.999.png" in left or "notes.png" not in left or "lt_P.102.png" not in left:
            failed += 1
            print("FAIL pruning: left %s" % left)
    # a placeholder is drawn (not a crash) for an unknown code, and has_sign says so
    if signs_svg.has_sign("Z.000") or "<svg" not in signs_svg.sign_svg("Z.000"):
        failed += 1
        print("FAIL unknown code: placeholder expected")
    print("self-test: %d cases, %d failed" % (len(cases) + 2, failed))
    return 1 if failed else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    check = "--check" in argv
    only = [a[:-4] if a.endswith(".png") else a for a in argv if not a.startswith("--")]
    only = [a if a.startswith(("lt_", "theory")) or a.endswith("_0") else a + "_0" for a in only]
    return run(only=only or None, check=check)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
