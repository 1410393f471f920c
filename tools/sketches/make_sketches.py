#!/usr/bin/env python3
"""Draws the stock sketches of the built-in sketch library.

Writes resources/sketches/pictree.xml and one SVG per sketch: joint
preparations ("DSG", with their dimension lines) and weld sequences ("DSN",
runs numbered in welding order). Every sketch is drawn from the same few
shapes in one flat style, with the features the picture renderer of the
program reads (no markers, patterns or clip paths). Run it again after a
change; the SVG files are the sources the build compiles in.

    python3 tools/sketches/make_sketches.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "sketches")
W, H = 400, 260
PLATE = 'fill="#dde3ea" stroke="#2b2f36" stroke-width="1.6" stroke-linejoin="round"'
BACKING = 'fill="#c9d0d8" stroke="#2b2f36" stroke-width="1.6" stroke-linejoin="round"'
WELD = 'fill="#f3b46e" stroke="#8a4b12" stroke-width="1.2" stroke-linejoin="round"'
DIM = "#1d5fbf"
FONT = 'font-family="Liberation Sans, Arial, sans-serif"'

# plate section: top, bottom, joint centre, plate ends
Y0, Y1, C, XL, XR = 100.0, 164.0, 200.0, 40.0, 360.0
T = Y1 - Y0


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def poly(points, style=PLATE):
    return '<polygon points="%s" %s/>' % (pts(points), style)


def line(p, q, width=1.0, dash=None, color=DIM):
    d = ' stroke-dasharray="%s"' % dash if dash else ""
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s/>' % (
        fmt(p[0]), fmt(p[1]), fmt(q[0]), fmt(q[1]), color, fmt(width), d)


def text(p, s, size=17, italic=True, color=DIM, anchor="middle"):
    style = ' font-style="italic"' if italic else ""
    return '<text x="%s" y="%s" %s font-size="%d"%s fill="%s" text-anchor="%s">%s</text>' % (
        fmt(p[0]), fmt(p[1] + size * 0.35), FONT, size, style, color, anchor, s)


def norm(v):
    n = math.hypot(v[0], v[1])
    return (v[0] / n, v[1] / n)


def add(p, v, k=1.0):
    return (p[0] + v[0] * k, p[1] + v[1] * k)


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def arrow(tip, direction):
    """A filled arrow head with its tip at tip, pointing along direction."""
    d = norm(direction)
    n = (-d[1], d[0])
    back = add(tip, d, -9)
    return poly([tip, add(back, n, 3.2), add(back, n, -3.2)], 'fill="%s"' % DIM)


def dim(p1, p2, off, label, label_at=None, ext=True):
    """A linear dimension of p1-p2, its line moved by the vector off."""
    out = []
    o = norm(off) if math.hypot(*off) > 0 else (0, 0)
    a, b = add(p1, off), add(p2, off)
    if ext and math.hypot(*off) > 0:
        out.append(line(add(p1, o, 3), add(a, o, 5), 0.8))
        out.append(line(add(p2, o, 3), add(b, o, 5), 0.8))
    d = norm((b[0] - a[0], b[1] - a[1]))
    if math.hypot(b[0] - a[0], b[1] - a[1]) >= 30:
        out.append(line(a, b))
        out.append(arrow(a, (-d[0], -d[1])))
        out.append(arrow(b, d))
    else:  # too short: arrows from outside
        out.append(line(add(a, d, -18), add(b, d, 18)))
        out.append(arrow(a, d))
        out.append(arrow(b, (-d[0], -d[1])))
    if label_at is None:
        label_at = add(lerp(a, b, 0.5), o, 12)
    out.append(text(label_at, label))
    return "".join(out)


def angle(vertex, u1, u2, r, label, label_at, ext_from=()):
    """An angle dimension: an arc of radius r about vertex from direction u1 to u2."""
    t1, t2 = math.atan2(u1[1], u1[0]), math.atan2(u2[1], u2[0])
    d = (t2 - t1 + math.pi) % (2 * math.pi) - math.pi
    sweep = 1 if d > 0 else 0
    p1 = (vertex[0] + r * math.cos(t1), vertex[1] + r * math.sin(t1))
    p2 = (vertex[0] + r * math.cos(t2), vertex[1] + r * math.sin(t2))
    out = ['<path d="M %s %s A %s %s 0 0 %d %s %s" fill="none" stroke="%s" stroke-width="1"/>' % (
        fmt(p1[0]), fmt(p1[1]), fmt(r), fmt(r), sweep, fmt(p2[0]), fmt(p2[1]), DIM)]
    s = 0.08 if d > 0 else -0.08
    b1 = (vertex[0] + r * math.cos(t1 + s), vertex[1] + r * math.sin(t1 + s))
    b2 = (vertex[0] + r * math.cos(t2 - s), vertex[1] + r * math.sin(t2 - s))
    out.append(arrow(p1, (p1[0] - b1[0], p1[1] - b1[1])))
    out.append(arrow(p2, (p2[0] - b2[0], p2[1] - b2[1])))
    for start, end in ext_from:
        out.append(line(start, end, 0.8))
    out.append(text(label_at, label))
    return "".join(out)


def svg(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<rect width="%d" height="%d" fill="#ffffff"/>\n%s\n</svg>\n' % (W, H, W, H, W, H, "\n".join(body)))


def mirror(points):
    return [(2 * C - x, y) for x, y in points]


def plates(left_edge, right_edge=None, y0=Y0, y1=Y1):
    """Two plates: left_edge runs top to bottom along the joint; the right plate mirrors it."""
    right_edge = mirror(left_edge) if right_edge is None else right_edge
    return [poly([(XL, y0)] + left_edge + [(XL, y1)]), poly([(XR, y0)] + right_edge + [(XR, y1)])]


def thickness(x=22, y0=Y0, y1=Y1, label="t"):
    return dim((XL, y0), (XL, y1), (x - XL, 0), label, label_at=(x - 12, (y0 + y1) / 2), ext=False)


def centre_line(x=C, y0=60, y1=212):
    return line((x, y0), (x, y1), 0.8, "14,3,3,3", "#7a828c")


def tan(deg):
    return math.tan(math.radians(deg))


def face_angle_dim(p_root, p_top, q_root, q_top, label, r=None):
    """The angle between two groove faces (each given root to top), opening upward."""
    # intersection of the faces
    x1, y1 = p_root
    x2, y2 = p_top
    x3, y3 = q_root
    x4, y4 = q_top
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    px = ((x1 * y2 - y1 * x2) * (x3 - x4) - (x1 - x2) * (x3 * y4 - y3 * x4)) / den
    py = ((x1 * y2 - y1 * x2) * (y3 - y4) - (y1 - y2) * (x3 * y4 - y3 * x4)) / den
    v = (px, py)
    u1, u2 = norm((x2 - px, y2 - py)), norm((x4 - px, y4 - py))
    r = r or (math.hypot(x2 - px, y2 - py) + 22)
    top = min(v[1] + r * u1[1], v[1] + r * u2[1])
    return angle(v, u1, u2, r, label, ((add(v, u1, r)[0] + add(v, u2, r)[0]) / 2, top - 14),
                 ext_from=[(p_top, add(v, u1, r + 4)), (q_top, add(v, u2, r + 4))])


def bevel_dim(p_root, p_top, label, side=-1, r=None):
    """The angle between a bevel face (root to top) and the vertical through its root."""
    u = norm((p_top[0] - p_root[0], p_top[1] - p_root[1]))
    r = r or (math.hypot(p_top[0] - p_root[0], p_top[1] - p_root[1]) + 20)
    v = (0, -1)
    end = add(p_root, u, r)
    vert = add(p_root, v, r)
    at = add(p_root, norm((u[0] + v[0], u[1] + v[1])), r + 14)
    return angle(p_root, v, u, r, label, at, ext_from=[(p_top, add(p_root, u, r + 4)),
                                                        ((p_root[0], p_top[1] - 2), add(vert, v, 4))])


def gap_dim(x1, x2, y=Y1, label="b"):
    return dim((x1, y), (x2, y), (0, 26), label, label_at=((x1 + x2) / 2, y + 44))


def root_face_dim(x, ya, yb, label="c", side=1):
    return dim((x, ya), (x, yb), (side * 52, 0), label, label_at=(x + side * 66, (ya + yb) / 2))


# ------------------------------------------------------------ joint preparations

def dsg_i():
    g = 3
    body = plates([(C - g, Y0), (C - g, Y1)])
    body += [thickness(), gap_dim(C - g, C + g)]
    return body


def v_edge(g, alpha, cf=0.0, y0=Y0, y1=Y1):
    h = (y1 - y0) - cf
    top = (C - g - h * tan(alpha / 2), y0)
    edge = [top, (C - g, y1 - cf)]
    if cf:
        edge.append((C - g, y1))
    return edge


def dsg_v():
    g = 3
    left = v_edge(g, 60)
    body = plates(left)
    right = mirror(left)
    body += [thickness(), gap_dim(C - g, C + g), face_angle_dim(left[1], left[0], right[1], right[0], "α")]
    return body


def dsg_y():
    g, cf = 2, 14
    left = v_edge(g, 60, cf)
    right = mirror(left)
    body = plates(left)
    body += [thickness(), gap_dim(C - g, C + g), face_angle_dim(left[1], left[0], right[1], right[0], "α"),
             root_face_dim(C + g, Y1 - cf, Y1)]
    return body


def dsg_hv(cf=0.0):
    g = 3
    h = T - cf
    left = [(C - g - h * tan(45), Y0), (C - g, Y1 - cf)] + ([(C - g, Y1)] if cf else [])
    right = [(C + g, Y0), (C + g, Y1)]
    body = plates(left, right)
    body += [thickness(), gap_dim(C - g, C + g), bevel_dim(left[1], left[0], "β")]
    if cf:
        body.append(root_face_dim(C - g, Y1 - cf, Y1, side=1))
    return body


def u_edge(g, beta, r, cf, y0=Y0, y1=Y1, flip=False):
    """The edge of a U or J preparation, top to bottom (flip: opening downward)."""
    ctr = (C - g, y1 - cf - r)
    arc = []
    for i in range(0, 13):
        th = math.radians(90 + (90 - beta) * i / 12)
        arc.append((ctr[0] + r * math.cos(th), ctr[1] + r * math.sin(th)))
    tang = arc[-1]
    top = (tang[0] - (tang[1] - y0) * tan(beta), y0)
    edge = [top] + list(reversed(arc)) + [(C - g, y1)]
    if flip:
        edge = [(x, y0 + y1 - y) for x, y in reversed(edge)]
    return edge


def dsg_u(j=False):
    g, cf, r = 2, 10, 15
    left = u_edge(g, 10, r, cf)
    right = [(C + g, Y0), (C + g, Y1)] if j else mirror(left)
    body = plates(left, right)
    ctr = (C - g, Y1 - cf - r)
    rp = (ctr[0] + r * math.cos(math.radians(135)), ctr[1] + r * math.sin(math.radians(135)))
    body += [thickness(), gap_dim(C - g, C + g), root_face_dim(C + g if not j else C - g, Y1 - cf, Y1),
             bevel_dim((left[-3][0], left[-3][1]), left[0], "β", r=T + 8),
             line(ctr, add(ctr, norm((rp[0] - ctr[0], rp[1] - ctr[1])), 58), 0.8),
             text(add(ctr, norm((rp[0] - ctr[0], rp[1] - ctr[1])), 66), "R")]
    return body


def dsg_x():
    g, cf = 2, 6
    ym = (Y0 + Y1) / 2
    h = ym - cf / 2 - Y0
    left = [(C - g - h * tan(30), Y0), (C - g, ym - cf / 2), (C - g, ym + cf / 2), (C - g - h * tan(30), Y1)]
    right = mirror(left)
    body = plates(left)
    body += [thickness(), gap_dim(C - g, C + g),
             face_angle_dim(left[1], left[0], right[1], right[0], "α"),
             root_face_dim(C + g, ym - cf / 2, ym + cf / 2, side=1)]
    return body


def dsg_k():
    g, cf = 2, 6
    ym = (Y0 + Y1) / 2
    h = ym - cf / 2 - Y0
    left = [(C - g - h, Y0), (C - g, ym - cf / 2), (C - g, ym + cf / 2), (C - g - h, Y1)]
    right = [(C + g, Y0), (C + g, Y1)]
    body = plates(left, right)
    body += [thickness(), gap_dim(C - g, C + g), bevel_dim(left[1], left[0], "β"),
             root_face_dim(C - g, ym - cf / 2, ym + cf / 2, side=-1)]
    return body


def dsg_du():
    g, cf, r = 2, 6, 10
    ym = (Y0 + Y1) / 2
    top = u_edge(g, 10, r, cf / 2, Y0, ym)
    bottom = u_edge(g, 10, r, cf / 2, ym, Y1, flip=True)
    left = top[:-1] + bottom[1:]
    body = plates(left)
    body += [thickness(), gap_dim(C - g, C + g), root_face_dim(C + g, ym - cf / 2, ym + cf / 2)]
    return body


def dsg_vback():
    g = 5
    left = v_edge(g, 45)
    right = mirror(left)
    body = plates(left)
    body.append(poly([(C - 46, Y1), (C + 46, Y1), (C + 46, Y1 + 12), (C - 46, Y1 + 12)], BACKING))
    body += [thickness(), dim((C - g, Y1 + 12), (C + g, Y1 + 12), (0, 22), "b", label_at=(C, Y1 + 50)),
             face_angle_dim(left[1], left[0], right[1], right[0], "α")]
    return body


# fillet joints: base plate and web
BY0, BY1 = 168.0, 200.0
WX0, WX1 = 186.0, 214.0


def fillet_triangle(corner, leg, sx=-1, sy=-1):
    return [corner, (corner[0] + sx * leg, corner[1]), (corner[0], corner[1] + sy * leg)]


def throat_dim(corner, leg, sx=-1, label="a"):
    mid = (corner[0] + sx * leg / 2, corner[1] - leg / 2)
    d = norm((mid[0] - corner[0], mid[1] - corner[1]))
    return "".join([line(corner, add(mid, d, 22), 1.0), arrow(mid, d),
                    text(add(mid, d, 34), label)])


def t_members(web_bottom=BY0):
    return [poly([(XL, BY0), (XR, BY0), (XR, BY1), (XL, BY1)]),
            poly([(WX0, 40), (WX1, 40), (WX1, web_bottom), (WX0, web_bottom)])]


def dsg_t():
    body = t_members()
    body.append(poly(fillet_triangle((WX0, BY0), 34), WELD))
    body.append(throat_dim((WX0, BY0), 34))
    body.append(dim((WX0, 40), (WX1, 40), (0, -16), "s", label_at=(C, 14)))
    return body


def dsg_tdouble():
    body = t_members()
    body.append(poly(fillet_triangle((WX0, BY0), 30), WELD))
    body.append(poly(fillet_triangle((WX1, BY0), 30, sx=1), WELD))
    body.append(throat_dim((WX0, BY0), 30))
    body.append(throat_dim((WX1, BY0), 30, sx=1))
    return body


def dsg_tbevel():
    g = 5
    root = (WX1 - 4, BY0 - g)
    top = (WX0, BY0 - g - (WX1 - 4 - WX0))
    body = [poly([(XL, BY0), (XR, BY0), (XR, BY1), (XL, BY1)]),
            poly([(WX0, 40), (WX1, 40), (WX1, BY0 - g), root, top])]
    body.append(bevel_dim(root, top, "β", r=44))
    body.append(dim((WX1, BY0 - g), (WX1, BY0), (40, 0), "b", label_at=(WX1 + 56, BY0 - 2)))
    return body


def dsg_lap():
    lower = [(XL, 150), (270, 150), (270, 178), (XL, 178)]
    upper = [(130, 122), (XR, 122), (XR, 150), (130, 150)]
    body = [poly(lower), poly(upper)]
    body.append(poly(fillet_triangle((130, 150), 26), WELD))
    body.append(poly([(270, 150), (296, 150), (270, 176)], WELD))
    body.append(throat_dim((130, 150), 26))
    body.append(dim((130, 178), (270, 178), (0, 30), "l", label_at=(200, 222)))
    return body


def dsg_corner():
    horiz = [(60, 160), (300, 160), (300, 190), (60, 190)]
    vert = [(270, 40), (300, 40), (300, 160), (270, 160)]
    body = [poly(horiz), poly(vert), poly(fillet_triangle((270, 160), 30), WELD), throat_dim((270, 160), 30)]
    body.append(dim((300, 40), (300, 190), (32, 0), "t", label_at=(346, 115), ext=True))
    return body


def dsg_pipe():
    w = 26
    top0, top1, bot0, bot1 = 58.0, 58 + w, 178 - w + 24, 178 + 24
    g = 2
    h = w - 3
    lt = [(C - g - h * tan(30), top0), (C - g, top1 - 3), (C - g, top1)]
    lb = [(C - g, bot0), (C - g, bot0 + 3), (C - g - h * tan(30), bot1)]
    body = plates(lt, None, top0, top1) + plates(lb, None, bot0, bot1)
    body.append(line((XL - 10, (top0 + bot1) / 2), (XR + 10, (top0 + bot1) / 2), 0.8, "14,3,3,3", "#7a828c"))
    rt = mirror(lt)
    body.append(face_angle_dim(lt[1], lt[0], rt[1], rt[0], "α", r=44))
    body.append(dim((XR, top0), (XR, bot1), (22, 0), "D", label_at=(XR + 32, 130)))
    body.append(dim((XL, top0), (XL, top1), (-16, 0), "t", label_at=(XL - 26, (top0 + top1) / 2)))
    return body


def dsg_seton():
    body = [poly([(XL, 170), (166, 170), (166, 194), (XL, 194)]),
            poly([(234, 170), (XR, 170), (XR, 194), (234, 194)]),
            poly([(146, 40), (166, 40), (166, 167), (162, 167), (146, 151)]),
            poly(mirror([(146, 40), (166, 40), (166, 167), (162, 167), (146, 151)]))]
    body.append(bevel_dim((162, 167), (146, 151), "β", r=44))
    body.append(line((C, 28), (C, 212), 0.8, "14,3,3,3", "#7a828c"))
    body.append(dim((146, 40), (254, 40), (0, -16), "d", label_at=(C, 12)))
    return body


def dsg_setin():
    left_main = [(XL, 170), (124, 170), (146, 190), (146, 194), (XL, 194)]
    body = [poly(left_main), poly(mirror(left_main)),
            poly([(150, 40), (170, 40), (170, 214), (150, 214)]),
            poly([(230, 40), (250, 40), (250, 214), (230, 214)])]
    body.append(bevel_dim((146, 190), (124, 170), "β", r=40))
    body.append(line((C, 28), (C, 226), 0.8, "14,3,3,3", "#7a828c"))
    body.append(dim((146, 214), (150, 214), (0, 14), "b", label_at=(148, 246)))
    return body


# ------------------------------------------------------------ weld sequences

def num(p, n):
    return text(p, str(n), size=14, italic=False, color="#5a2a00")


def centroid(points):
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def crown(xa, xb, y, height, up=True):
    """A reinforcement between xa and xb on the surface y."""
    s = -1 if up else 1
    return [(xa + (xb - xa) * i / 16, y + s * height * math.sin(math.pi * i / 16)) for i in range(17)]


def groove_x(edge, y):
    """The x of the left groove edge (a polyline, top to bottom) at height y."""
    for (xa, ya), (xb, yb) in zip(edge, edge[1:]):
        if min(ya, yb) <= y <= max(ya, yb) and ya != yb:
            return xa + (xb - xa) * (y - ya) / (yb - ya)
    return edge[-1][0] if y > edge[-1][1] else edge[0][0]


def layer_beads(edge, ya, yb, count):
    """The beads of one layer between the heights ya (top) and yb (bottom), left to right."""
    la, lb = groove_x(edge, ya), groove_x(edge, yb)
    ra, rb = 2 * C - la, 2 * C - lb
    beads = []
    for k in range(count):
        beads.append([(la + (ra - la) * k / count, ya), (la + (ra - la) * (k + 1) / count, ya),
                      (lb + (rb - lb) * (k + 1) / count, yb), (lb + (rb - lb) * k / count, yb)])
    return beads


def sequence(edge, layers, y0, y1, cap=7.0, root=4.0, root_widen=2.0):
    """Runs of a groove: layers = [(top, bottom, beads)] in welding order, numbered in that order.
    Beads on the surface y0 get a cap reinforcement, beads on y1 the root (height root; 0: none)."""
    body = []
    n = 0
    top_l, top_r = groove_x(edge, y0), 2 * C - groove_x(edge, y0)
    for ya, yb, count in layers:
        for base in layer_beads(edge, ya, yb, count):
            bead = list(base)
            if yb == y1 and root:
                xa = bead[3][0] - (root_widen if abs(bead[3][0] - groove_x(edge, y1)) < 0.01 else 0)
                xb = bead[2][0] + (root_widen if abs(bead[2][0] - (2 * C - groove_x(edge, y1))) < 0.01 else 0)
                bead = bead[:2] + list(reversed(crown(xa, xb, y1, root, up=False)))
            if ya == y0 and cap:
                xa = bead[0][0] - (3 if abs(bead[0][0] - top_l) < 0.01 else 0)
                xb = bead[1][0] + (3 if abs(bead[1][0] - top_r) < 0.01 else 0)
                bead = crown(xa, xb, y0, cap) + bead[2:]
            body.append(poly(bead, WELD))
            n += 1
            body.append(num(centroid(base), n))
    return body


def sequence_up(edge, layers, y0, y1, first, cap=7.0):
    """Runs of the lower half of a groove welded from below: layers from the middle down to y1."""
    body = []
    n = first
    bot_l, bot_r = groove_x(edge, y1), 2 * C - groove_x(edge, y1)
    for ya, yb, count in layers:
        for base in layer_beads(edge, ya, yb, count):
            bead = list(base)
            if yb == y1 and cap:
                xa = bead[3][0] - (3 if abs(bead[3][0] - bot_l) < 0.01 else 0)
                xb = bead[2][0] + (3 if abs(bead[2][0] - bot_r) < 0.01 else 0)
                bead = bead[:2] + list(reversed(crown(xa, xb, y1, cap, up=False)))
            body.append(poly(bead, WELD))
            body.append(num(centroid(base), n))
            n += 1
    return body


# weld sequences are drawn on thicker plates, so that every run has room for its number
DY0, DY1 = 64.0, 184.0


def dsn_single():
    g = 3
    body = plates([(C - g, DY0), (C - g, DY1)], None, DY0, DY1)
    run = crown(C - g - 7, C + g + 7, DY0, 7) + list(reversed(crown(C - g - 5, C + g + 5, DY1, 5, up=False)))
    body.append(poly(run, WELD))
    body.append(num((C, (DY0 + DY1) / 2), 1))
    return body


def dsn_rfc():
    left = v_edge(3, 70, 0, DY0, DY1)
    body = plates(left, None, DY0, DY1)
    body += sequence(left, [(DY1 - 30, DY1, 1), (DY0 + 40, DY1 - 30, 1), (DY0, DY0 + 40, 1)], DY0, DY1)
    return body


def dsn_stringer():
    left = v_edge(3, 70, 0, DY0, DY1)
    body = plates(left, None, DY0, DY1)
    body += sequence(left, [(DY1 - 26, DY1, 1), (DY1 - 54, DY1 - 26, 2), (DY1 - 84, DY1 - 54, 3),
                            (DY0, DY1 - 84, 4)], DY0, DY1)
    return body


def dsn_twoside():
    g, cf = 2, 6
    ym = (DY0 + DY1) / 2
    h = ym - cf / 2 - DY0
    left = [(C - g - h * tan(35), DY0), (C - g, ym - cf / 2), (C - g, ym + cf / 2), (C - g - h * tan(35), DY1)]
    body = plates(left, None, DY0, DY1)
    body += sequence(left, [(ym - 22, ym + 3, 1), (ym - 42, ym - 22, 2), (DY0, ym - 42, 2)], DY0, DY1, root=0)
    # the back side, after gouging the root out to sound metal: the gouge's bottom is dashed
    gouge = [(C + 19 * math.cos(math.radians(a)), ym + 20 - 26 * math.sin(math.radians(a)))
             for a in range(180, -1, -10)]
    back = gouge + [(groove_x(left, ym + 20) * -1 + 2 * C, ym + 20), (groove_x(left, ym + 20), ym + 20)]
    body.append(poly([(groove_x(left, ym + 20), ym + 20)] + gouge + [(2 * C - groove_x(left, ym + 20), ym + 20)],
                     WELD))
    body.append(num((C, ym + 10), 6))
    body.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.3" stroke-dasharray="5,3"/>' % (
        pts(gouge), DIM))
    body += sequence_up(left, [(ym + 20, DY1, 2)], ym + 20, DY1, 7)
    del back
    return body


def dsn_backing():
    left = v_edge(5, 50, 0, DY0, DY1)
    body = plates(left, None, DY0, DY1)
    body.append(poly([(C - 50, DY1), (C + 50, DY1), (C + 50, DY1 + 14), (C - 50, DY1 + 14)], BACKING))
    body += sequence(left, [(DY1 - 34, DY1, 1), (DY1 - 70, DY1 - 34, 2), (DY0, DY1 - 70, 3)], DY0, DY1, root=0)
    return body


def fillet_beads(corner, legs, counts, sx=-1):
    """Multi-run fillet: layer i between legs[i-1] and legs[i], split into counts[i] runs."""
    body = []
    n = 0
    prev_a = prev_b = corner
    for leg, count in zip(legs, counts):
        a = (corner[0] + sx * leg, corner[1])
        b = (corner[0], corner[1] - leg)
        for k in range(count):
            p0, p1 = lerp(prev_a, prev_b, k / count), lerp(prev_a, prev_b, (k + 1) / count)
            q0, q1 = lerp(a, b, k / count), lerp(a, b, (k + 1) / count)
            bead = [p0, q0, q1, p1] if p0 != p1 else [p0, q0, q1]
            body.append(poly(bead, WELD))
            n += 1
            body.append(num(centroid(bead), n))
        prev_a, prev_b = a, b
    return body


def dsn_fillet(legs, counts):
    body = t_members()
    body += fillet_beads((WX0, BY0), legs, counts)
    return body


def dsn_pipe():
    y0, y1 = 70.0, 146.0
    left = [(C - 2 - (y1 - y0 - 3) * tan(35), y0), (C - 2, y1 - 3), (C - 2, y1)]
    body = plates(left, None, y0, y1)
    body += sequence(left, [(y1 - 18, y1, 1), (y1 - 36, y1 - 18, 1), (y0 + 18, y1 - 36, 2), (y0, y0 + 18, 3)],
                     y0, y1, cap=6, root=3)
    body.append(line((XL - 10, 236), (XR + 10, 236), 0.8, "14,3,3,3", "#7a828c"))
    body.append(dim((70, y1), (70, 236), (0, 0), "D/2", label_at=(92, 190), ext=False))
    return body


DSG = [
    ("sktCatButt", [
        ("sktCatButtOneSided", [("PIC_DSG_I", dsg_i), ("PIC_DSG_V", dsg_v), ("PIC_DSG_Y", dsg_y),
                                ("PIC_DSG_HV", dsg_hv), ("PIC_DSG_HY", lambda: dsg_hv(12)),
                                ("PIC_DSG_U", dsg_u), ("PIC_DSG_J", lambda: dsg_u(True)),
                                ("PIC_DSG_V_BACKING", dsg_vback)]),
        ("sktCatButtTwoSided", [("PIC_DSG_X", dsg_x), ("PIC_DSG_K", dsg_k), ("PIC_DSG_DU", dsg_du)]),
    ]),
    ("sktCatFillet", [("PIC_DSG_T", dsg_t), ("PIC_DSG_T_DOUBLE", dsg_tdouble), ("PIC_DSG_T_BEVEL", dsg_tbevel),
                      ("PIC_DSG_LAP", dsg_lap), ("PIC_DSG_CORNER", dsg_corner)]),
    ("sktCatPipe", [("PIC_DSG_PIPE_V", dsg_pipe), ("PIC_DSG_SET_ON", dsg_seton), ("PIC_DSG_SET_IN", dsg_setin)]),
]

DSN = [
    ("sktCatSeqButt", [("PIC_DSN_SINGLE", dsn_single), ("PIC_DSN_ROOT_FILL_CAP", dsn_rfc),
                       ("PIC_DSN_STRINGER", dsn_stringer), ("PIC_DSN_TWO_SIDED", dsn_twoside),
                       ("PIC_DSN_BACKING", dsn_backing)]),
    ("sktCatSeqFillet", [("PIC_DSN_FILLET_1", lambda: dsn_fillet([40], [1])),
                         ("PIC_DSN_FILLET_3", lambda: dsn_fillet([34, 66], [1, 2])),
                         ("PIC_DSN_FILLET_6", lambda: dsn_fillet([32, 62, 92], [1, 2, 3]))]),
    ("sktCatSeqPipe", [("PIC_DSN_PIPE", dsn_pipe)]),
]


def walk(items, depth, lines):
    for name, content in items:
        if callable(content):
            with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(svg(content()))
            lines.append("  " * depth + "<%s.SVG/>" % name)
        else:
            lines.append("  " * depth + "<%s>" % name)
            walk(content, depth + 1, lines)
            lines.append("  " * depth + "</%s>" % name)


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".svg"):
            os.remove(os.path.join(OUT, f))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- The picture tree of the built-in sketch library, written by tools/sketches/make_sketches.py.",
             "     DSG: joint preparations, DSN: weld sequences; categories are text identifiers of",
             '     section "DlgWPSSketch"; PIC elements name the pictures as resource name "." type. -->',
             "<pictree>", "  <DSG>"]
    walk(DSG, 2, lines)
    lines += ["  </DSG>", "  <DSN>"]
    walk(DSN, 2, lines)
    lines += ["  </DSN>", "</pictree>"]
    with open(os.path.join(OUT, "pictree.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
