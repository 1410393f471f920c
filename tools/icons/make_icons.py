#!/usr/bin/env python3
"""Writes the program's icon set as SVG files to resources/data/svg/.

Every icon is drawn on a 32 x 32 grid in one flat style: 2-px round strokes in
the ink colour, flat fills from one small palette, and a round badge in the
lower right corner for the action an icon stands for (add, delete, ok, ...).
The same file is rendered at 16 px, where the strokes become 1 px.

The SVG files are the sources that are compiled in; run this script again
after changing a drawing here:  python3 tools/icons/make_icons.py
"""
import os
import sys

INK = "#37474f"
PAPER = "#ffffff"
BLUE = "#2f7fd8"
LIGHTBLUE = "#d4e6fa"
GREEN = "#34a048"
LIGHTGREEN = "#d7f0da"
RED = "#d83a3a"
YELLOW = "#f2c230"
ORANGE = "#ef8a23"
VIOLET = "#8e44c4"
GRAY = "#9aa3ab"
LIGHTGRAY = "#e6e9ec"
FOLDER = "#f6c453"
PINK = "#f0607a"
BROWN = "#a0714a"

S = 'stroke="%s" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"' % INK


def stroke(color, width=2):
    return 'stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (color, width)


# ---------------------------------------------------------------- base glyphs

def page(fill=PAPER, lines=None, line_color=INK, x=6, w=20):
    """A sheet with a folded corner; lines: number of text lines."""
    r = x + w
    out = ['<path d="M%d 3h%dl6 6v20H%dz" fill="%s" %s/>' % (x, w - 6, x, fill, S),
           '<path d="M%d 3v6h6" fill="none" %s/>' % (r - 6, S)]
    if lines:
        for i in range(lines):
            y = 13 + 4 * i
            out.append('<path d="M%d %dh%d" %s/>' % (x + 4, y, w - 8 - (4 if i == lines - 1 else 0),
                                                     stroke(line_color)))
    return "".join(out)


def folder(fill=FOLDER, open_=False):
    if open_:
        return ('<path d="M3 8h9l3 3h11v4H8l-5 12z" fill="%s" %s/>'
                '<path d="M3 27l5-12h22l-5 12z" fill="%s" %s/>' % (fill, S, "#fbd98a", S))
    return ('<path d="M3 7h9l3 3h14v17H3z" fill="%s" %s/>'
            '<path d="M3 13h26" %s/>' % (fill, S, S))



def calendar(fill=PAPER, head=RED):
    return ('<rect x="4" y="6" width="24" height="22" rx="2" fill="%s" %s/>'
            '<path d="M4 8a2 2 0 0 1 2-2h20a2 2 0 0 1 2 2v5H4z" fill="%s" %s/>'
            '<path d="M10 3v6M22 3v6" %s/>' % (fill, S, head, S, S))


def calendar_grid():
    dots = []
    for y in (18, 23):
        for x in (9, 14, 19, 24):
            dots.append('<rect x="%d" y="%d" width="2" height="2" fill="%s"/>' % (x - 1, y - 1, INK))
    return "".join(dots)


def table(head=BLUE):
    return ('<rect x="3" y="5" width="26" height="22" rx="1.5" fill="%s" %s/>'
            '<path d="M3 6.5a1.5 1.5 0 0 1 1.5-1.5h23a1.5 1.5 0 0 1 1.5 1.5V11H3z" fill="%s" %s/>'
            '<path d="M3 17h26M3 22h26M12 11v16M21 11v16" %s/>' % (PAPER, S, head, S, stroke(INK, 1.5)))


def coins():
    out = []
    for i, y in enumerate((24, 19, 14)):
        out.append('<ellipse cx="14" cy="%d" rx="9" ry="3.5" fill="%s" %s/>' % (y + 2, YELLOW, S))
        out.append('<path d="M5 %dv-2M23 %dv-2" %s/>' % (y + 2, y + 2, S))
        out.append('<ellipse cx="14" cy="%d" rx="9" ry="3.5" fill="%s" %s/>' % (y, "#f8d96b", S))
    return "".join(out)


def column_one():
    return ('<rect x="10" y="3" width="12" height="26" rx="1.5" fill="%s" %s/>'
            '<rect x="10" y="3" width="12" height="6" rx="1.5" fill="%s" %s/>'
            '<path d="M10 15h12M10 21h12" %s/>' % (PAPER, S, BLUE, S, stroke(INK, 1.5)))


def results():
    return ('<rect x="5" y="3" width="22" height="26" rx="2" fill="%s" %s/>'
            '<path d="M10 22v-5M15 22v-9M20 22v-7" %s/>'
            '<path d="M9 25h14" %s/>' % (PAPER, S, stroke(GREEN, 3), S))


def book(fill=BLUE):
    return ('<path d="M6 5a2 2 0 0 1 2-2h18v22H8a2 2 0 0 0-2 2z" fill="%s" %s/>'
            '<path d="M6 27a2 2 0 0 0 2 2h18v-4" fill="%s" %s/>'
            '<path d="M11 9h10M11 13h7" %s/>' % (fill, S, PAPER, S, stroke(PAPER)))


def clipboard(fill=BROWN):
    return ('<rect x="5" y="5" width="22" height="25" rx="2" fill="%s" %s/>'
            '<rect x="9" y="8" width="14" height="19" fill="%s" %s/>'
            '<rect x="11" y="2" width="10" height="6" rx="1.5" fill="%s" %s/>' % (fill, S, PAPER, S, GRAY, S))


def picture():
    return ('<rect x="3" y="6" width="26" height="20" rx="2" fill="%s" %s/>'
            '<path d="M4 25l8-9 6 6 4-4 6 7z" fill="%s" stroke="none"/>'
            '<circle cx="22" cy="12" r="2.5" fill="%s" %s/>'
            '<rect x="3" y="6" width="26" height="20" rx="2" fill="none" %s/>'
            % (LIGHTBLUE, S, GREEN, YELLOW, stroke(INK, 1.5), S))


def tree():
    return ('<rect x="3" y="3" width="10" height="7" rx="1.5" fill="%s" %s/>'
            '<rect x="15" y="13" width="12" height="6" rx="1.5" fill="%s" %s/>'
            '<rect x="15" y="23" width="12" height="6" rx="1.5" fill="%s" %s/>'
            '<path d="M8 10v16h7M8 16h7" fill="none" %s/>' % (BLUE, S, PAPER, S, PAPER, S, S))


def effects():
    return ('<path d="M14 3l2.6 7.4L24 13l-7.4 2.6L14 23l-2.6-7.4L4 13l7.4-2.6z" fill="%s" %s/>'
            '<path d="M25 3v6M22 6h6M8 23v5M5.5 25.5h5" %s/>' % (YELLOW, S, stroke(ORANGE)))


def arrow(direction, color=BLUE, cx=16, cy=16, size=11, width=3):
    """A plain arrow through (cx, cy) pointing in a direction."""
    h = size
    if direction == "up":
        d = "M%g %gV%g M%g %gl%g -%g %g %g" % (cx, cy + h, cy - h, cx - 7, cy - h + 7, 7, 7, 7, 7)
    elif direction == "down":
        d = "M%g %gV%g M%g %gl%g %g %g -%g" % (cx, cy - h, cy + h, cx - 7, cy + h - 7, 7, 7, 7, 7)
    elif direction == "left":
        d = "M%g %gH%g M%g %gl-%g %g %g %g" % (cx + h, cy, cx - h, cx - h + 7, cy - 7, 7, 7, 7, 7)
    else:
        d = "M%g %gH%g M%g %gl%g %g -%g %g" % (cx - h, cy, cx + h, cx + h - 7, cy - 7, 7, 7, 7, 7)
    return '<path d="%s" fill="none" %s/>' % (d, stroke(color, width))


def circle_sign(color, sign, r=13, cx=16, cy=16, ring=True):
    """A filled disc with a white sign: plus, minus, cross, check, info, help, left, exclam."""
    out = ['<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r, color, S if ring else 'stroke="none"')]
    k = r / 13.0
    w = 3 * k if r > 8 else 2
    ws = stroke(PAPER, w)
    if sign == "plus":
        out.append('<path d="M%g %gh%gM%g %gv%g" %s/>' % (cx - 6 * k, cy, 12 * k, cx, cy - 6 * k, 12 * k, ws))
    elif sign == "minus":
        out.append('<path d="M%g %gh%g" %s/>' % (cx - 6 * k, cy, 12 * k, ws))
    elif sign == "cross":
        out.append('<path d="M%g %gl%g %gM%g %gl-%g %g" %s/>'
                   % (cx - 5 * k, cy - 5 * k, 10 * k, 10 * k, cx + 5 * k, cy - 5 * k, 10 * k, 10 * k, ws))
    elif sign == "check":
        out.append('<path d="M%g %gl%g %g %g -%g" fill="none" %s/>'
                   % (cx - 6 * k, cy, 4 * k, 4.5 * k, 8 * k, 9 * k, ws))
    elif sign == "info":
        out.append('<path d="M%g %gv%g" %s/><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                   % (cx, cy - 1 * k, 8 * k, ws, cx, cy - 6 * k, 1.9 * k, PAPER))
    elif sign == "help":
        out.append('<path d="M%g %ga%g %g 0 1 1 %g %gc0 %g -%g %g -%g %g" fill="none" %s/>'
                   '<circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                   % (cx - 4.5 * k, cy - 3 * k, 4.5 * k, 4.5 * k, 7 * k, 3.7 * k, 1.6 * k, 2.5 * k, 1 * k,
                      2.5 * k, 2.8 * k, ws, cx, cy + 7 * k, 1.9 * k, PAPER))
    elif sign == "left":
        out.append('<path d="M%g %gH%gM%g %gl-%g %g %g %g" fill="none" %s/>'
                   % (cx + 6 * k, cy, cx - 6 * k, cx - 1 * k, cy - 5 * k, 5 * k, 5 * k, 5 * k, 5 * k, ws))
    elif sign == "exclam":
        out.append('<path d="M%g %gv%g" %s/><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                   % (cx, cy - 7 * k, 8 * k, ws, cx, cy + 6 * k, 1.9 * k, PAPER))
    return "".join(out)


def clock_face(cx=16, cy=16, r=13, fill=PAPER):
    return ('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>'
            '<path d="M%g %gv%gl%g %g" fill="none" %s/>' % (cx, cy, r, fill, S, cx, cy - r * 0.6, r * 0.6,
                                                           r * 0.45, r * 0.3, S))


def pencil(color=ORANGE, filled=False):
    body = color if filled else YELLOW
    return ('<path d="M22 4l6 6-16 16-8 2 2-8z" fill="%s" %s/>'
            '<path d="M18 8l6 6M6 20l6 6" %s/>' % (body, S, S))


def person_glyph(fill=BLUE):
    return ('<circle cx="16" cy="10" r="6" fill="#f5d0a9" %s/>'
            '<path d="M5 29v-2a11 9 0 0 1 22 0v2z" fill="%s" %s/>' % (S, fill, S))


def floppy(fill=BLUE):
    return ('<path d="M4 6a2 2 0 0 1 2-2h17l5 5v17a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2z" fill="%s" %s/>'
            '<rect x="9" y="4" width="12" height="8" fill="%s" %s/>'
            '<rect x="8" y="17" width="16" height="11" fill="%s" %s/>'
            '<path d="M17 6v4" %s/>' % (fill, S, LIGHTGRAY, S, PAPER, S, S))


def printer():
    return ('<rect x="9" y="3" width="14" height="9" fill="%s" %s/>'
            '<rect x="3" y="11" width="26" height="12" rx="2" fill="%s" %s/>'
            '<rect x="9" y="19" width="14" height="10" fill="%s" %s/>'
            '<path d="M12 23h8M12 26h6" %s/><circle cx="24.5" cy="15" r="1.3" fill="%s"/>'
            % (PAPER, S, GRAY, S, PAPER, S, stroke(INK, 1.5), GREEN))


def globe(fill=LIGHTBLUE, continents=True):
    out = ['<circle cx="16" cy="16" r="13" fill="%s" %s/>' % (fill, S)]
    if continents:
        out.append('<path d="M8 9c3 0 4 2 6 2s1 4-1 5-2 4-4 4-3-3-3-5 1-4 2-6zM19 6c2 1 5 2 6 5s-1 3-3 3-3 3-2 6'
                   '-2 4-3 3 0-5-1-6-2-4 0-6 3-1 3-2z" fill="%s" stroke="none"/>' % GREEN)
        out.append('<circle cx="16" cy="16" r="13" fill="none" %s/>' % S)
    else:
        out.append('<path d="M3 16h26M16 3c-5 4-5 22 0 26M16 3c5 4 5 22 0 26M5 9h22M5 23h22" fill="none" %s/>'
                   % stroke(INK, 1.5))
    return "".join(out)


def smile(color, mood, filled=False, variant=False):
    face = '<circle cx="16" cy="16" r="13" fill="%s" %s/>' % (color, S)
    eye = INK if not filled else PAPER
    eyes = ('<circle cx="11.5" cy="13" r="1.8" fill="%s"/><circle cx="20.5" cy="13" r="1.8" fill="%s"/>'
            % (eye, eye))
    mc = stroke(eye, 2)
    if mood == "happy":
        mouth = '<path d="M10 19c3 4 9 4 12 0" fill="none" %s/>' % mc
    elif mood == "neutral":
        mouth = '<path d="M11 21h10" fill="none" %s/>' % mc
    else:
        mouth = '<path d="M10 23c3-4 9-4 12 0" fill="none" %s/>' % mc
    extra = ""
    if variant:  # the "_2" faces: a light glint in the upper left
        extra = '<path d="M8 10a10 10 0 0 1 5-4" fill="none" %s/>' % stroke(PAPER, 2)
    return face + extra + eyes + mouth


def shield(color, sign="check"):
    return ('<path d="M16 3l11 4v8c0 7-5 12-11 14C10 27 5 22 5 15V7z" fill="%s" %s/>%s'
            % (color, S, {"check": '<path d="M11 16l4 4 7-8" fill="none" %s/>' % stroke(PAPER, 3),
                          "exclam": '<path d="M16 9v8" %s/><circle cx="16" cy="22" r="1.8" fill="%s"/>'
                          % (stroke(PAPER, 3), PAPER)}[sign]))


def certificate(color, filled=False):
    paper = LIGHTGRAY if not filled else color
    line = INK if not filled else PAPER
    return ('<rect x="3" y="4" width="26" height="19" rx="1.5" fill="%s" %s/>'
            '<path d="M7 9h12M7 13h8" %s/>'
            '<path d="M19 20l-2 9 4-2 4 2-2-9" fill="%s" %s/>'
            '<circle cx="21" cy="17" r="5" fill="%s" %s/>'
            % (paper if filled else PAPER, S, stroke(line), color, S, color if not filled else PAPER, S))


def window_frame(fill=PAPER, bar=BLUE):
    return ('<rect x="3" y="5" width="26" height="22" rx="2" fill="%s" %s/>'
            '<path d="M3 7a2 2 0 0 1 2-2h22a2 2 0 0 1 2 2v4H3z" fill="%s" %s/>' % (fill, S, bar, S))


def archive(color):
    return ('<rect x="3" y="5" width="26" height="7" rx="1.5" fill="%s" %s/>'
            '<path d="M5 12h22v15H5z" fill="%s" %s/>'
            '<path d="M12 17h8" %s/>' % (color, S, PAPER, S, stroke(INK, 2.5)))


def badge(kind):
    """A round sign in the lower right corner, with a white halo."""
    cx, cy, r = 24, 24, 7
    halo = '<circle cx="%d" cy="%d" r="%g" fill="%s"/>' % (cx, cy, r + 1.5, PAPER)
    colours = {"add": GREEN, "delete": RED, "remove": ORANGE, "ok": GREEN, "info": BLUE, "help": BLUE,
               "left": GREEN}
    signs = {"add": "plus", "delete": "cross", "remove": "minus", "ok": "check", "info": "info",
             "help": "help", "left": "left"}
    if kind in colours:
        return halo + circle_sign(colours[kind], signs[kind], r=r, cx=cx, cy=cy, ring=False)
    if kind == "delay":
        return halo + ('<circle cx="%d" cy="%d" r="%g" fill="%s"/>'
                       '<path d="M24 20v4l3 2" fill="none" %s/>' % (cx, cy, r, ORANGE, stroke(PAPER, 2)))
    if kind == "edit":
        return ('<path d="M29 15l3 3-11 11-4 1 1-4z" fill="%s" stroke="%s" stroke-width="4" '
                'stroke-linejoin="round"/>'
                '<path d="M29 15l3 3-11 11-4 1 1-4z" fill="%s" %s/>' % (PAPER, PAPER, YELLOW, stroke(INK, 1.5)))
    if kind in ("export", "import", "up", "down", "left_arrow", "right_arrow", "execute", "new", "find",
                "printer", "gear", "delete_x"):
        inner = {
            "export": '<path d="M20 24h8M25 20.5l3.5 3.5-3.5 3.5" fill="none" %s/>' % stroke(PAPER, 2),
            "import": '<path d="M28 24h-8M23.5 20.5L20 24l3.5 3.5" fill="none" %s/>' % stroke(PAPER, 2),
            "up": '<path d="M24 28v-8M20.5 23.5L24 20l3.5 3.5" fill="none" %s/>' % stroke(PAPER, 2),
            "down": '<path d="M24 20v8M20.5 24.5L24 28l3.5-3.5" fill="none" %s/>' % stroke(PAPER, 2),
            "left_arrow": '<path d="M28 24h-8M23.5 20.5L20 24l3.5 3.5" fill="none" %s/>' % stroke(PAPER, 2),
            "right_arrow": '<path d="M20 24h8M24.5 20.5L28 24l-3.5 3.5" fill="none" %s/>' % stroke(PAPER, 2),
            "execute": '<path d="M22 20.5v7l6-3.5z" fill="%s"/>' % PAPER,
            "new": '<path d="M24 19.5l1.3 3.2 3.2 1.3-3.2 1.3-1.3 3.2-1.3-3.2-3.2-1.3 3.2-1.3z" fill="%s"/>'
                   % PAPER,
            "find": '<circle cx="23" cy="23" r="3" fill="none" %s/><path d="M25 25l3 3" %s/>'
                    % (stroke(PAPER, 1.8), stroke(PAPER, 2)),
            "printer": '<path d="M20 22h8v4h-8zM22 19h4v3M22 26h4v2h-4z" fill="none" %s/>' % stroke(PAPER, 1.5),
            "gear": '<circle cx="24" cy="24" r="2.2" fill="none" %s/>'
                    '<path d="M24 19v2M24 27v2M19 24h2M27 24h2M20.5 20.5l1.4 1.4M26.1 26.1l1.4 1.4'
                    'M20.5 27.5l1.4-1.4M26.1 21.9l1.4-1.4" %s/>' % (stroke(PAPER, 1.6), stroke(PAPER, 1.6)),
            "delete_x": "",
        }[kind]
        colour = {"export": BLUE, "import": BLUE, "up": BLUE, "down": BLUE, "left_arrow": BLUE,
                  "right_arrow": BLUE, "execute": GREEN, "new": ORANGE, "find": BLUE, "printer": INK,
                  "gear": INK, "delete_x": RED}[kind]
        return halo + '<circle cx="%d" cy="%d" r="%g" fill="%s"/>' % (cx, cy, r, colour) + inner
    raise KeyError(kind)


# --------------------------------------------------------------- single glyphs

def letter(ch):
    if ch == "B":
        return ('<path d="M10 5h7a5 5 0 0 1 0 10h-7zM10 15h8a5.5 5.5 0 0 1 0 11h-8z" fill="none" %s/>'
                % stroke(INK, 3.5))
    if ch == "I":
        return '<path d="M13 5h10M9 27h10M18 5l-4 22" fill="none" %s/>' % stroke(INK, 2.5)
    if ch == "U":
        return ('<path d="M9 4v11a7 7 0 0 0 14 0V4" fill="none" %s/><path d="M7 28h18" %s/>'
                % (stroke(INK, 2.5), stroke(BLUE, 2.5)))
    if ch == "x2":
        return ('<path d="M4 12l12 15M16 12L4 27" %s/>'
                '<path d="M20 8a3.5 3.5 0 1 1 6 2.5L20 16h7" fill="none" %s/>' % (stroke(INK, 2.5), stroke(BLUE, 2)))
    if ch == "A":
        return '<path d="M4 27L13 4h2l9 23M8 19h12" fill="none" %s/>' % stroke(INK, 2.5)
    if ch == "para":
        return ('<path d="M14 5h-2a6 6 0 0 0 0 12h2zM14 5h10M16 5v22M21 5v22" fill="none" %s/>'
                % stroke(INK, 2.5))
    raise KeyError(ch)


def align(kind):
    rows = []
    widths = [22, 16, 22, 12, 22]
    for i, w in enumerate(widths):
        y = 6 + 5 * i
        if kind == "justified":
            w = 22
        x = {"left": 5, "right": 27 - w, "center": 16 - w / 2, "justified": 5}[kind]
        rows.append('<path d="M%g %dh%g" %s/>' % (x, y, w, stroke(INK, 2.5)))
    return "".join(rows)


def weiser(level):
    """A gauge whose needle stands at one of five levels (1 low, 5 high)."""
    import math
    colours = [GREEN, "#9bc53d", YELLOW, ORANGE, RED]
    out = ['<path d="M3 22a13 13 0 0 1 26 0z" fill="%s" %s/>' % (PAPER, S)]
    for i, c in enumerate(colours):
        a0 = math.pi * (1 - i / 5.0)
        a1 = math.pi * (1 - (i + 1) / 5.0)
        x0, y0 = 16 + 10 * math.cos(a0), 22 - 10 * math.sin(a0)
        x1, y1 = 16 + 10 * math.cos(a1), 22 - 10 * math.sin(a1)
        out.append('<path d="M%.2f %.2fA10 10 0 0 1 %.2f %.2f" fill="none" stroke="%s" stroke-width="3"/>'
                   % (x0, y0, x1, y1, c))
    a = math.pi * (1 - (level - 0.5) / 5.0)
    out.append('<path d="M16 22L%.2f %.2f" %s/>' % (16 + 9 * math.cos(a), 22 - 9 * math.sin(a), stroke(INK, 2.5)))
    out.append('<circle cx="16" cy="22" r="2.5" fill="%s"/>' % INK)
    out.append('<path d="M5 27h22" %s/>' % S)
    return "".join(out)


def six_badge(color, shape):
    """The six-month confirmation: a calendar sheet or a round seal with a 6."""
    six = '<path d="M19 13.5a4 4 0 0 0-7 2.5v4a3.5 3.5 0 1 0 3.5-3.5H12" fill="none" %s/>' % stroke(
        PAPER if shape == "seal" else INK, 2.5)
    if shape == "seal":
        return '<circle cx="16" cy="16" r="13" fill="%s" %s/>%s' % (color, S, six.replace("12)", "12)"))
    return ('<rect x="4" y="6" width="24" height="22" rx="2" fill="%s" %s/>'
            '<path d="M4 8a2 2 0 0 1 2-2h20a2 2 0 0 1 2 2v3H4z" fill="%s" %s/>'
            '<path d="M10 3v5M22 3v5" %s/>'
            '<path d="M19 15.5a4 4 0 0 0-7 2.5v4a3.5 3.5 0 1 0 3.5-3.5H12" fill="none" %s/>'
            % (PAPER, S, color, S, S, stroke(color, 2.5)))


ICONS = {}


def icon(name, body):
    ICONS[name] = body


def with_badge(base, kind):
    return base + badge(kind)


doc_flat = page()
doc_text = page(lines=4)

icon("RSIcon_add", circle_sign(GREEN, "plus", r=0) if False else
     '<path d="M16 5v22M5 16h22" %s/>' % stroke(GREEN, 5))
icon("RSIcon_archive_blue", archive(BLUE))
icon("RSIcon_archive_green", archive(GREEN))
icon("RSIcon_archive_red", archive(RED))
icon("RSIcon_arrow_down", arrow("down"))
icon("RSIcon_arrow_download", '<path d="M16 3v15M10 12l6 6 6-6" fill="none" %s/>'
     '<path d="M4 20v6a2 2 0 0 0 2 2h20a2 2 0 0 0 2-2v-6" fill="none" %s/>' % (stroke(BLUE, 3), S))
icon("RSIcon_arrow_left", arrow("left"))
icon("RSIcon_arrow_right", arrow("right"))
icon("RSIcon_arrow_up", arrow("up"))
icon("RSIcon_arrow_upload", '<path d="M16 19V4M10 10l6-6 6 6" fill="none" %s/>'
     '<path d="M4 20v6a2 2 0 0 0 2 2h20a2 2 0 0 0 2-2v-6" fill="none" %s/>' % (stroke(BLUE, 3), S))
icon("RSIcon_book", book())
icon("RSIcon_book_edit", with_badge(book(), "edit"))
icon("RSIcon_book_info", with_badge(book(), "info"))
icon("RSIcon_calendar_check", calendar() + '<path d="M10 20l4 4 8-8" fill="none" %s/>' % stroke(GREEN, 3))
icon("RSIcon_calendar_delete2", with_badge(calendar() + calendar_grid(), "delete"))
icon("RSIcon_calendar_execute", with_badge(calendar() + calendar_grid(), "execute"))
icon("RSIcon_calendar2", calendar() + calendar_grid())
icon("RSIcon_certificate_green", certificate(GREEN))
icon("RSIcon_certificate_red", certificate(RED))
icon("RSIcon_certificate_red_filled", certificate(RED, filled=True))
icon("RSIcon_certificate_yellow", certificate(YELLOW))
icon("RSIcon_character_bold_small", letter("B"))
icon("RSIcon_character_italic_small", letter("I"))
icon("RSIcon_character_superscript", letter("x2"))
icon("RSIcon_character_underline_small", letter("U"))
icon("RSIcon_clipboard_copy", '<path d="M4 3h13v18H4z" fill="%s" %s/><path d="M12 10h10l5 5v15H12z" fill="%s" %s/>'
     '<path d="M16 19h7M16 23h7" %s/>' % (LIGHTBLUE, S, PAPER, S, S))
icon("RSIcon_clipboard_cut", '<circle cx="9" cy="24" r="4" fill="none" %s/><circle cx="23" cy="24" r="4" fill="none" %s/>'
     '<path d="M11.5 21L22 4M20.5 21L10 4" %s/>' % (stroke(RED, 2.5), stroke(RED, 2.5), S))
icon("RSIcon_clipboard_paste", clipboard() + '<path d="M12 14h8M12 18h8M12 22h5" %s/>' % stroke(INK, 1.5))
icon("RSIcon_clock", clock_face())
icon("RSIcon_close_window", window_frame() + '<path d="M11 15l10 10M21 15L11 25" %s/>' % stroke(RED, 3))
icon("RSIcon_column_one", column_one())
icon("RSIcon_column_one_add2", with_badge(column_one(), "add"))
icon("RSIcon_column_one_delete2", with_badge(column_one(), "delete"))
icon("RSIcon_column_one_ok2", with_badge(column_one(), "ok"))
icon("RSIcon_column_one_remove2", with_badge(column_one(), "remove"))
icon("RSIcon_computer", '<rect x="3" y="4" width="26" height="18" rx="2" fill="%s" %s/>'
     '<path d="M12 22l-1 5h10l-1-5M8 28h16" fill="none" %s/>' % (LIGHTBLUE, S, S))
icon("RSIcon_currency_euro", '<path d="M24 8a9 9 0 1 0 0 16" fill="none" %s/><path d="M6 14h13M6 18h13" %s/>'
     % (stroke(BLUE, 3), stroke(BLUE, 2.5)))
icon("RSIcon_customer", person_glyph())
icon("RSIcon_customer_add2", with_badge(person_glyph(), "add"))
icon("RSIcon_customer_delete2", with_badge(person_glyph(), "delete"))
icon("RSIcon_customer_edit", with_badge(person_glyph(), "edit"))
icon("RSIcon_customer_small", '<circle cx="16" cy="12" r="4.5" fill="#f5d0a9" %s/>'
     '<path d="M8 27v-1a8 7 0 0 1 16 0v1z" fill="%s" %s/>' % (S, BLUE, S))
icon("RSIcon_delete", '<path d="M7 7l18 18M25 7L7 25" %s/>' % stroke(RED, 5))
icon("RSIcon_delete_button_error", circle_sign(RED, "cross"))
icon("RSIcon_document_color_blue_add2", with_badge(page(fill=LIGHTBLUE, lines=3, line_color=BLUE), "add"))
icon("RSIcon_document_color_blue_delete2", with_badge(page(fill=LIGHTBLUE, lines=3, line_color=BLUE), "delete"))
icon("RSIcon_document_flat_add2", with_badge(doc_flat, "add"))
icon("RSIcon_document_flat_delete2", with_badge(doc_flat, "delete"))
icon("RSIcon_document_flat_edit", with_badge(doc_flat, "edit"))
icon("RSIcon_document_flat_export", with_badge(doc_flat, "export"))
icon("RSIcon_document_flat_import", with_badge(doc_flat, "import"))
icon("RSIcon_document_flat_info", with_badge(doc_flat, "info"))
icon("RSIcon_document_flat_new", with_badge(doc_flat, "new"))
icon("RSIcon_document_text_add2", with_badge(doc_text, "add"))
icon("RSIcon_document_text_arrow_up", with_badge(doc_text, "up"))
icon("RSIcon_document_text_delay", with_badge(doc_text, "delay"))
icon("RSIcon_document_text_delete2", with_badge(doc_text, "delete"))
icon("RSIcon_document_text_edit", with_badge(doc_text, "edit"))
icon("RSIcon_document_text_info", with_badge(doc_text, "info"))
icon("RSIcon_effects_info", with_badge(effects(), "info"))
icon("RSIcon_effects_ok2", with_badge(effects(), "ok"))
icon("RSIcon_empty", "")
icon("RSIcon_export_pdf", page() + '<rect x="3" y="16" width="18" height="9" rx="1.5" fill="%s" %s/>'
     '<path d="M7 23v-5h2a1.5 1.5 0 0 1 0 3H7M13 18v5h1.5a2.5 2.5 0 0 0 0-5zM18 23v-5h2.5M18 20.5h2" fill="none" %s/>'
     % (RED, S, stroke(PAPER, 1.3)))
icon("RSIcon_find", '<circle cx="13" cy="13" r="9" fill="%s" %s/><path d="M20 20l8 8" %s/>' % (LIGHTBLUE, S, stroke(INK, 4)))
icon("RSIcon_flag_green", '<path d="M7 29V4" %s/><path d="M7 5c5-3 9 3 18 0v12c-9 3-13-3-18 0z" fill="%s" %s/>'
     % (S, GREEN, S))
icon("RSIcon_folder", folder())
icon("RSIcon_folder_find", with_badge(folder(), "find"))
icon("RSIcon_folder_new", with_badge(folder(), "new"))
icon("RSIcon_folder_open", folder(open_=True))
icon("RSIcon_folder_update", folder() + '<path d="M21 18a5 5 0 1 1-1.5-3.5M20 12v3h3" fill="none" %s/>' % stroke(GREEN, 2))
icon("RSIcon_font_delete2", with_badge(letter("A"), "delete"))
icon("RSIcon_gear", '<path d="M14 3h4l1 4 3 1.3 3.5-2.1 2.8 2.8L26.2 12.5l1.3 3 4 1v4l-4 1-1.3 3 2.1 3.5'
     '-2.8 2.8-3.5-2.1-3 1.3-1 4h-4l-1-4-3-1.3-3.5 2.1-2.8-2.8 2.1-3.5-1.3-3-4-1v-4l4-1 1.3-3-2.1-3.5'
     ' 2.8-2.8 3.5 2.1 3-1.3z" transform="translate(16 16) scale(0.82) translate(-16 -16.5)" fill="%s" %s/>'
     '<circle cx="16" cy="16" r="4" fill="%s" %s/>' % (GRAY, S, PAPER, S))
icon("RSIcon_globe", globe())
icon("RSIcon_help", circle_sign(BLUE, "help"))
icon("RSIcon_home", '<path d="M4 15L16 4l12 11" fill="none" %s/><path d="M7 13v15h18V13" fill="%s" %s/>'
     '<rect x="13" y="19" width="6" height="9" fill="%s" %s/>' % (stroke(RED, 2.5), PAPER, S, BROWN, S))
icon("RSIcon_info", circle_sign(BLUE, "info"))
icon("RSIcon_internet", globe(continents=False))
for c, col in (("gray", GRAY), ("green", GREEN), ("red", RED), ("yellow", YELLOW)):
    icon("RSIcon_kreis_" + c, '<circle cx="16" cy="16" r="10" fill="%s" %s/>' % (col, S))
icon("RSIcon_link", '<rect x="3" y="11" width="15" height="10" rx="5" fill="none" %s/>'
     '<rect x="14" y="11" width="15" height="10" rx="5" fill="none" %s/>' % (stroke(INK, 2.5), stroke(BLUE, 2.5)))
icon("RSIcon_magic_wand", '<path d="M5 27L20 12" %s/><path d="M20 12l3-3" %s/>'
     '<path d="M24 3v4M28 7h-4M26 13l1.5 1.5M14 5l1.5 1.5" %s/>' % (stroke(INK, 3.5), stroke(YELLOW, 3.5), stroke(ORANGE)))
icon("RSIcon_media_file", page() + '<path d="M13 14v10l8-5z" fill="%s" %s/>' % (BLUE, stroke(BLUE, 1.5)))
icon("RSIcon_money_coins", coins())
icon("RSIcon_money_coins_add2", with_badge(coins(), "add"))
icon("RSIcon_money_coins_delete2", with_badge(coins(), "delete"))
icon("RSIcon_money_coins_ok2", with_badge(coins(), "ok"))
icon("RSIcon_money_coins_remove2", with_badge(coins(), "remove"))
icon("RSIcon_ok", '<path d="M5 17l7 7L27 8" fill="none" %s/>' % stroke(GREEN, 5))
icon("RSIcon_operators_blue", '<rect x="3" y="3" width="26" height="26" rx="3" fill="%s" %s/>'
     '<path d="M9 10.5h6M12 7.5v6M18 10.5h6M9 19l5 5M14 19l-5 5M18 20h6M18 24h6" %s/>'
     % (BLUE, S, stroke(PAPER, 2)))
for d in ("down", "left", "right", "up"):
    icon("RSIcon_page_arrow_" + d, with_badge(doc_text, {"left": "left_arrow", "right": "right_arrow"}.get(d, d)))
icon("RSIcon_page_gear", with_badge(doc_text, "gear"))
icon("RSIcon_page_printer", with_badge(doc_flat, "printer"))
icon("RSIcon_page_text", doc_text)
icon("RSIcon_page_text_printer", with_badge(doc_text, "printer"))
icon("RSIcon_page_text_red", page(lines=4, line_color=RED))
for a in ("center", "justified", "left", "right"):
    icon("RSIcon_paragraph_align_" + a, align(a))
icon("RSIcon_paragraph_marker_small", letter("para"))
icon("RSIcon_percentage", '<circle cx="9" cy="9" r="4" fill="none" %s/><circle cx="23" cy="23" r="4" fill="none" %s/>'
     '<path d="M25 5L7 27" %s/>' % (stroke(BLUE, 2.5), stroke(BLUE, 2.5), stroke(INK, 2.5)))
icon("RSIcon_picture_delete2", with_badge(picture(), "delete"))
icon("RSIcon_picture_import", with_badge(picture(), "import"))
icon("RSIcon_pin_blue", '<path d="M12 3h8l-1 8 4 5H9l4-5z" fill="%s" %s/><path d="M16 16v13" %s/>' % (BLUE, S, S))
icon("RSIcon_print", printer())
icon("RSIcon_properties", '<rect x="4" y="3" width="24" height="26" rx="2" fill="%s" %s/>'
     '<path d="M9 10h14M9 16h14M9 22h14" %s/><circle cx="13" cy="10" r="2" fill="%s" %s/>'
     '<circle cx="19" cy="16" r="2" fill="%s" %s/><circle cx="12" cy="22" r="2" fill="%s" %s/>'
     % (PAPER, S, stroke(GRAY), BLUE, S, BLUE, S, BLUE, S))
icon("RSIcon_redo", '<path d="M26 12H13a7 7 0 0 0 0 14h5" fill="none" %s/><path d="M21 6l6 6-6 6" fill="none" %s/>'
     % (stroke(BLUE, 3), stroke(BLUE, 3)))
icon("RSIcon_refresh_update", '<path d="M26 13A11 11 0 0 0 6 11M6 19a11 11 0 0 0 20 2" fill="none" %s/>'
     '<path d="M6 4v7h7M26 28v-7h-7" fill="none" %s/>' % (stroke(GREEN, 3), stroke(GREEN, 3)))
icon("RSIcon_remove_button", circle_sign(ORANGE, "minus"))
icon("RSIcon_requirement", clipboard() + '<path d="M11 13l2 2 3-3M11 20l2 2 3-3M18 14h3M18 21h3" fill="none" %s/>'
     % stroke(INK, 1.5))
icon("RSIcon_results_add2", with_badge(results(), "add"))
icon("RSIcon_results_delete2", with_badge(results(), "delete"))
icon("RSIcon_results_ok2", with_badge(results(), "ok"))
icon("RSIcon_results_remove2", with_badge(results(), "remove"))
icon("RSIcon_save", floppy())
icon("RSIcon_save_as", with_badge(floppy(), "edit"))
for c, col in (("green", GREEN), ("red", RED), ("yellow", YELLOW)):
    icon("RSIcon_six_month_" + c, six_badge(col, "sheet"))
for c, col in (("green", GREEN), ("red", RED), ("violet", VIOLET), ("yellow", YELLOW)):
    icon("RSIcon_sixmonth_" + c, six_badge(col, "seal"))
icon("RSIcon_smile_green", smile(GREEN, "happy"))
icon("RSIcon_smile_green_2", smile(GREEN, "happy", variant=True))
icon("RSIcon_smile_red", smile(RED, "sad"))
icon("RSIcon_smile_red_filled", smile("#b0182a", "sad", filled=True))
icon("RSIcon_smile_yellow", smile(YELLOW, "neutral"))
icon("RSIcon_smile_yellow_2", smile(YELLOW, "neutral", variant=True))
icon("RSIcon_stats", '<path d="M4 28h24" %s/><rect x="6" y="16" width="5" height="12" fill="%s" %s/>'
     '<rect x="13.5" y="8" width="5" height="20" fill="%s" %s/><rect x="21" y="12" width="5" height="16" fill="%s" %s/>'
     % (S, BLUE, S, GREEN, S, ORANGE, S))
icon("RSIcon_stop", '<path d="M11 3h10l8 8v10l-8 8H11l-8-8V11z" fill="%s" %s/><path d="M10 16h12" %s/>'
     % (RED, S, stroke(PAPER, 4)))
icon("RSIcon_symbol_add", circle_sign(GREEN, "plus"))
icon("RSIcon_symbol_add_grapfruit", circle_sign(PINK, "plus"))
icon("RSIcon_symbol_arrow_left_green", circle_sign(GREEN, "left"))
icon("RSIcon_symbol_remove", circle_sign(RED, "minus"))
icon("RSIcon_table", table())
icon("RSIcon_table_add2", with_badge(table(), "add"))
icon("RSIcon_table_delay", with_badge(table(), "delay"))
icon("RSIcon_table_delete2", with_badge(table(), "delete"))
icon("RSIcon_tool_pencil", pencil())
icon("RSIcon_tool_pencil_filled", pencil(ORANGE, filled=True))
icon("RSIcon_tools", '<path d="M20 4a6 6 0 0 0-5 8L4 23l5 5 11-11a6 6 0 0 0 8-5l-4 1-3-3z" fill="%s" %s/>'
     % (GRAY, S))
icon("RSIcon_tree_add2", with_badge(tree(), "add"))
icon("RSIcon_tree_remove2", with_badge(tree(), "remove"))
icon("RSIcon_undo", '<path d="M6 12h13a7 7 0 0 1 0 14h-5" fill="none" %s/><path d="M11 6l-6 6 6 6" fill="none" %s/>'
     % (stroke(BLUE, 3), stroke(BLUE, 3)))
for c, col in (("green", GREEN), ("red", RED), ("violet", VIOLET), ("yellow", YELLOW)):
    icon("RSIcon_validation_" + c, shield(col, "exclam" if c in ("red", "violet") else "check"))
icon("RSIcon_view_full_screen", '<rect x="5" y="7" width="22" height="18" rx="1.5" fill="%s" %s/>'
     '<path d="M3 10V4h6M23 4h6v6M29 22v6h-6M9 28H3v-6" fill="none" %s/>' % (LIGHTBLUE, S, stroke(BLUE, 2.5)))
icon("RSIcon_view_page_100percent", page() + '<path d="M11 13v9M11 13l-2 1.5M17 13v9M17 13l-2 1.5" fill="none" %s/>'
     '<circle cx="14" cy="16" r="0.5" fill="%s"/>' % (stroke(BLUE, 2), BLUE))
icon("RSIcon_view_page_width", page(x=8, w=16) + '<path d="M3 18h26M7 14.5L3 18l4 3.5M25 14.5l4 3.5-4 3.5" fill="none" %s/>'
     % stroke(BLUE, 2.5))
icon("RSIcon_warning", '<path d="M16 3L30 28H2z" fill="%s" %s/><path d="M16 11v8" %s/><circle cx="16" cy="23.5" r="1.8" fill="%s"/>'
     % (YELLOW, S, stroke(INK, 3), INK))
for i in range(1, 6):
    icon("RSIcon_weiser_%02d" % i, weiser(i))
icon("RSIcon_work_team", '<circle cx="9" cy="11" r="4" fill="#f5d0a9" %s/><circle cx="23" cy="11" r="4" fill="#f5d0a9" %s/>'
     '<path d="M2 27v-2a7 6 0 0 1 14 0v2zM16 27v-2a7 6 0 0 1 14 0v2z" fill="%s" %s/>'
     '<circle cx="16" cy="14" r="4.5" fill="#f5d0a9" %s/><path d="M8 29v-2a8 7 0 0 1 16 0v2z" fill="%s" %s/>'
     % (S, S, LIGHTBLUE, S, S, BLUE, S))

# The three images of the image module's own definition, reached only by
# their exact names.
ICONS["certificate-green"] = certificate(GREEN) + '<path d="M18.5 17l2 2 3.5-4" fill="none" %s/>' % stroke(PAPER, 1.8)
ICONS["certificate-red"] = certificate(RED) + '<path d="M19 15l4 4M23 15l-4 4" %s/>' % stroke(PAPER, 1.8)
ICONS["certificate-red-filled"] = certificate(RED, filled=True)

# The welder tree's row icons: a welder with his helmet and torch, and the
# monitor of a mechanised welding unit for an operator.
ICONS["welder"] = ('<path d="M5 29v-3a8 7 0 0 1 16 0v3z" fill="%s" %s/>'
                   '<path d="M6 14a7 7 0 0 1 14 0v3H6z" fill="%s" %s/>'
                   '<rect x="9" y="12" width="8" height="3" rx="1" fill="%s"/>'
                   '<path d="M20 22l7-7" %s/><path d="M27 15l2-2" %s/>'
                   '<path d="M27.5 18l1.5 1M25 20.5l1 1.5M29.5 15.5l1.5-.5" %s/>'
                   % (BLUE, S, GRAY, S, INK, stroke(INK, 2.5), stroke(ORANGE, 2.5), stroke(ORANGE, 1.5)))
ICONS["monitor"] = ('<rect x="3" y="5" width="26" height="17" rx="1.5" fill="%s" %s/>'
                    '<rect x="6" y="8" width="20" height="11" fill="%s"/>'
                    '<path d="M8 16l4-4 3 3 4-5 5 6" fill="none" %s/>'
                    '<path d="M16 22v4M10 28h12" %s/>'
                    % (GRAY, S, LIGHTBLUE, stroke(GREEN, 2), S))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "resources", "data", "svg")
    os.makedirs(out, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">%s</svg>\n'
                    % body)
    print("%d icons written to %s" % (len(ICONS), out), file=sys.stderr)


if __name__ == "__main__":
    main()
