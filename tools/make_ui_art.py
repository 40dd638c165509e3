#!/usr/bin/python3
"""User-interface artwork: tool buttons, swatches, bars, frame, loading and home backgrounds,
logo and progress bar, drawn with Pillow and numpy. Everything is drawn 4x larger and
downsampled with Lanczos (in premultiplied alpha, so edges stay clean), and nothing random is
left unseeded, so a rerun writes the same files.
Writes content/UI/<name>.png and makes sure content/CREDITS.md names this script.
Usage: tools/make_ui_art.py [--sheet DIR]   (--sheet also draws a contact sheet for looking)
"""
import math
import os
import random
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "content"))
OUT = os.path.join(CONTENT, "UI")
FONT = os.path.join(CONTENT, "Fonts", "ComicNeue-Bold.otf")
SS = 4                      # supersampling factor

WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)        # drawing with it cuts a hole, ImageDraw writes pixels as they are
SHADOW = (27, 36, 74)       # a navy shadow reads softer than black on pastel screens
LINE = 13                   # the stroke weight of every button glyph


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


# ---------------------------------------------------------------- geometry

def rot(pts, deg, cx=0.0, cy=0.0):
    """Turn points clockwise on screen (y points down) by deg around (cx, cy)."""
    t = math.radians(deg)
    c, s = math.cos(t), math.sin(t)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def move(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def rrect_pts(x0, y0, x1, y1, r, n=10):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_pts(cx, cy, r, n=5, inner=0.48, turn=0.0):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(-90 + turn) + i * math.pi / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def heart_pts(cx, cy, s, n=80):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 16, cy - y * s / 16))
    return pts


def arc_pts(cx, cy, r, a0, a1, n=48):
    """Angles in degrees, 0 = right, growing clockwise on screen."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def clip_halfplane(poly, p, nrm):
    """Keep the part of poly where (q - p) . nrm <= 0."""
    def side(q):
        return (q[0] - p[0]) * nrm[0] + (q[1] - p[1]) * nrm[1]
    out = []
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        sa, sb = side(a), side(b)
        if sa <= 0:
            out.append(a)
        if (sa <= 0) != (sb <= 0):
            t = sa / (sa - sb)
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


# ---------------------------------------------------------------- drawing

class Pen:
    """An RGBA layer drawn SS times larger; coordinates are final pixels from an origin."""

    def __init__(self, w, h, ox=0.0, oy=0.0):
        self.w, self.h = w, h
        self.ox, self.oy = ox, oy
        self.img = Image.new("RGBA", (w * SS, h * SS), CLEAR)
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        return [((x + self.ox) * SS, (y + self.oy) * SS) for x, y in pts]

    def poly(self, pts, fill, round_=0.0):
        self.d.polygon(self._p(pts), fill=fill)
        if round_:
            self.stroke(pts, round_ * 2, fill, closed=True)

    def circle(self, cx, cy, r, fill):
        (x, y), = self._p([(cx, cy)])
        self.d.ellipse((x - r * SS, y - r * SS, x + r * SS, y + r * SS), fill=fill)

    def ellipse(self, cx, cy, rx, ry, fill, deg=0.0):
        self.poly(rot([(cx + rx * math.cos(t), cy + ry * math.sin(t))
                       for t in np.linspace(0, 2 * math.pi, 97)[:-1]], deg, cx, cy), fill)

    def rrect(self, x0, y0, x1, y1, r, fill, deg=0.0, cx=0.0, cy=0.0):
        self.poly(rot(rrect_pts(x0, y0, x1, y1, r), deg, cx, cy), fill)

    def stroke(self, pts, w, fill, closed=False):
        pts = list(pts) + ([pts[0]] if closed else [])
        pp = self._p(pts)
        ww = max(1, int(round(w * SS)))
        for a, b in zip(pp, pp[1:]):
            self.d.line([a, b], fill=fill, width=ww)
        r = w * SS / 2
        for x, y in pp:
            self.d.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def arc(self, cx, cy, r, a0, a1, w, fill):
        n = max(8, int(abs(a1 - a0) / 3))
        self.stroke(arc_pts(cx, cy, r, a0, a1, n), w, fill)

    def paste(self, other, mask=None):
        """Lay another pen of the same size over this one, optionally through a mask pen."""
        src = other.img
        if mask is not None:
            a = np.asarray(src.getchannel("A"), np.float32) * (np.asarray(mask.img.getchannel("A"), np.float32) / 255)
            src = src.copy()
            src.putalpha(Image.fromarray(a.astype(np.uint8)))
        self.img.alpha_composite(src)
        self.d = ImageDraw.Draw(self.img)


def down(img, w, h):
    """Downsample in premultiplied alpha so transparent pixels do not bleed dark fringes."""
    if img.mode == "RGBA":
        return img.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
    return img.resize((w, h), Image.LANCZOS)


def shadow_of(img, dx, dy, blur, opacity, color=SHADOW):
    """A soft shadow layer (same size, SS scale) from an image's alpha."""
    a = img.getchannel("A")
    a = a.filter(ImageFilter.GaussianBlur(blur * SS))
    sh = Image.new("RGBA", img.size, color + (0,))
    sh.putalpha(a.point(lambda v: int(v * opacity)))
    out = Image.new("RGBA", img.size, CLEAR)
    out.alpha_composite(sh, (int(dx * SS), int(dy * SS)))
    return out


def vgrad(w, h, stops):
    """Vertical gradient (SS scale) through (position 0..1, colour) stops, as RGBA."""
    H, W = h * SS, w * SS
    t = np.linspace(0, 1, H)[:, None]
    pos = [s[0] for s in stops]
    cols = np.array([s[1][:3] for s in stops], np.float32)
    ch = [np.interp(t[:, 0], pos, cols[:, i]) for i in range(3)]
    arr = np.stack(ch, -1)[:, None, :].repeat(W, 1)
    a = np.full((H, W, 1), 255, np.float32)
    return Image.fromarray(np.concatenate([arr, a], -1).astype(np.uint8), "RGBA")


def masked(fill_img, mask_pen):
    out = fill_img.copy()
    out.putalpha(mask_pen.img.getchannel("A"))
    return out


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def save(img, name):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".png")
    if img.mode == "RGBA" and img.getchannel("A").getextrema() == (255, 255):
        img = img.convert("RGB")
    img.save(path, optimize=True)
    return path


# ---------------------------------------------------------------- round buttons

BTN = 160
BC = (80.0, 77.0)           # the round sits a little high to leave room for its shadow
BR = 68.0


def button(top, bottom, glyph, name):
    """A gradient round with a soft shadow, a light rim and a white glyph with its own shadow."""
    W = BTN * SS
    disc = Pen(BTN, BTN)
    disc.circle(*BC, BR, WHITE)
    base = Image.new("RGBA", (W, W), CLEAR)
    base.alpha_composite(shadow_of(disc.img, 0, 3, 3.5, 0.38))
    grad = vgrad(BTN, BTN, [(0.0, hexc(top)), (0.08, hexc(top)), (0.92, hexc(bottom)), (1.0, hexc(bottom))])
    base.alpha_composite(masked(grad, disc))
    # a faint gloss on the upper half and a light rim, like the other icons of the app
    gloss = Pen(BTN, BTN)
    gloss.ellipse(BC[0], BC[1] - 30, BR * 0.78, BR * 0.5, (255, 255, 255, 34))
    gl = gloss.img.filter(ImageFilter.GaussianBlur(3 * SS))
    base.alpha_composite(Image.composite(gl, Image.new("RGBA", gl.size, CLEAR), disc.img.getchannel("A")))
    rim = Pen(BTN, BTN)
    rim.arc(*BC, BR - 1.6, 0, 360, 3.2, (255, 255, 255, 120))
    base.alpha_composite(rim.img)
    g = Pen(BTN, BTN, *BC)
    glyph(g, hexc(top), hexc(bottom))
    base.alpha_composite(shadow_of(g.img, 0, 2.5, 2.2, 0.28))
    base.alpha_composite(g.img)
    return save(down(base, BTN, BTN), name)


def g_fill(p, top, bot):
    paint = hexc("#2f6bff")
    ang, cx, cy = 52, -10, -8
    def R(pts):
        return move(rot(pts, ang), cx, cy)
    # the bucket in its own upright frame, mouth at y = -22, then tipped to pour to the right
    p.arc(*R([(0, -6)])[0], 29, 52 + 90 + 25, 52 + 90 + 155, 5, WHITE)
    p.poly(R([(-24, -20), (24, -20), (16, 24), (-16, 24)]), WHITE, round_=4)
    p.stroke(R([(-27, -20), (27, -20)]), 9, WHITE)
    p.stroke(R([(-21, -4), (21, -4)]), 3, hexc("#ffd2b0"))
    p.ellipse(*R([(0, -20)])[0], 21, 6.5, paint, deg=ang)
    # paint runs over the lower lip and falls into a big drop
    lip = R([(22, -20)])[0]
    p.stroke([(lip[0] - 3, lip[1] - 3), (lip[0] + 3, lip[1] + 2), (lip[0] + 5, lip[1] + 14)], 8, paint)
    dx, dy = lip[0] + 5, lip[1] + 30
    p.poly([(dx, dy - 22)] + arc_pts(dx, dy, 11, -30, 210, 30), paint, round_=1)
    p.circle(dx - 3.5, dy - 1, 3, (255, 255, 255, 170))


def g_brush(p, top, bot):
    ang = 40
    tipc = hexc("#ffd23c")
    def R(pts):
        return move(rot(pts, ang), 2, -2)
    p.poly(R(rrect_pts(-7, -44, 7, 0, 7)), WHITE)
    p.poly(R(rrect_pts(-10, -4, 10, 12, 3)), hexc("#dde6f5"))
    p.stroke(R([(-10, 3), (10, 3)]), 2.5, hexc("#b9c6dd"))
    tip = []
    for i in range(25):
        t = i / 24
        hw = 10.5 * (1 - t ** 1.8) + 0.5
        x = 5 * math.sin(math.pi * t * 0.9)
        tip.append((x - hw, 11 + 32 * t))
    for i in range(24, -1, -1):
        t = i / 24
        hw = 10.5 * (1 - t ** 1.8) + 0.5
        x = 5 * math.sin(math.pi * t * 0.9)
        tip.append((x + hw, 11 + 32 * t))
    p.poly(R(tip), WHITE, round_=3)
    p.poly(R(tip), tipc)
    p.stroke(R([(-4, 16), (-2, 30)]), 3, (255, 255, 255, 150))


def g_pattern(p, top, bot):
    s = 31
    p.rrect(-s, -s, s, s, 11, WHITE)
    cell = 16
    x0 = -24
    yellow, pink = hexc("#ffc928"), hexc("#ff5c9a")
    for r in range(3):
        for c in range(3):
            x, y = x0 + c * cell, x0 + r * cell
            if (r + c) % 2 == 0:
                p.rrect(x + 1, y + 1, x + cell - 1, y + cell - 1, 3, yellow)
            else:
                p.circle(x + cell / 2, y + cell / 2, 4.5, pink)


def g_sticker(p, top, bot):
    # a square sticker with a star, its lower-right corner peeling up
    ang = -8
    sq = rot(rrect_pts(-32, -32, 32, 32, 9), ang)
    corner = rot([(32, 32)], ang)[0]
    u = (corner[0] / math.hypot(*corner), corner[1] / math.hypot(*corner))
    fold_at = (corner[0] - u[0] * 25, corner[1] - u[1] * 25)
    kept = clip_halfplane(sq, fold_at, u)
    cut = clip_halfplane(sq, fold_at, (-u[0], -u[1]))
    p.poly(kept, WHITE)
    p.poly(rot(star_pts(-3, -2, 24, inner=0.5), ang), hexc("#ffc928"), round_=2.5)
    p.stroke(rot(star_pts(-3, -2, 24, inner=0.5), ang), 2.2, hexc("#ff9a1b"), closed=True)
    # the flap is the cut corner mirrored over the fold line, showing the sticker's grey back
    def mirror(q):
        k = (q[0] - fold_at[0]) * u[0] + (q[1] - fold_at[1]) * u[1]
        return (q[0] - 2 * k * u[0], q[1] - 2 * k * u[1])
    flap = [mirror(q) for q in cut]
    shade = Pen(p.w, p.h, p.ox, p.oy)
    shade.poly(flap, (0, 0, 0, 255), round_=1)
    p.img.alpha_composite(shadow_of(shade.img, -1.5, -1.5, 2.2, 0.4))
    p.d = ImageDraw.Draw(p.img)
    p.poly(flap, hexc("#dfe5f0"), round_=1)
    p.stroke([flap[0], flap[-1]] if len(flap) > 1 else flap, 1.5, hexc("#c3cde0"))


def lens(p, inside=None):
    cx, cy, r = -9, -9, 25
    p.circle(cx, cy, r, (255, 255, 255, 80))
    p.arc(cx, cy, r, 0, 360, LINE, WHITE)
    a = math.radians(45)
    p.stroke([(cx + (r + 4) * math.cos(a), cy + (r + 4) * math.sin(a)), (32, 32)], 17, WHITE)
    if inside == "+":
        p.stroke([(cx - 12, cy), (cx + 12, cy)], 8, WHITE)
        p.stroke([(cx, cy - 12), (cx, cy + 12)], 8, WHITE)
    elif inside == "-":
        p.stroke([(cx - 12, cy), (cx + 12, cy)], 8, WHITE)
    else:
        p.arc(cx, cy, r - 12, 200, 260, 5, WHITE)


def g_undo(p, top, bot):
    p.stroke([(-14, -16), (8, -16)] + arc_pts(8, 7, 23, -90, 90, 30) + [(-16, 30)], LINE + 1, WHITE)
    p.poly([(-38, -16), (-12, -36), (-12, 4)], WHITE, round_=4)


def g_redo(p, top, bot):
    # the undo arrow turned to point the other way
    def m(pts):
        return [(-x, y) for x, y in pts]
    p.stroke(m([(-14, -16), (8, -16)] + arc_pts(8, 7, 23, -90, 90, 30) + [(-16, 30)]), LINE + 1, WHITE)
    p.poly(m([(-38, -16), (-12, -36), (-12, 4)]), WHITE, round_=4)


def g_eraser(p, top, bot):
    # a block eraser rubbing at a slant, its pink rubber end down in a white sleeve, with the
    # clean swipe it leaves and a few crumbs
    ang, cy = 35, -16
    p.rrect(-32, cy - 16, 32, cy + 16, 7, WHITE, deg=ang, cx=0, cy=cy)
    p.rrect(6, cy - 16, 32, cy + 16, 7, hexc("#ff8fb8"), deg=ang, cx=0, cy=cy)
    p.rrect(3, cy - 16, 9, cy + 16, 0, hexc("#e04f86"), deg=ang, cx=0, cy=cy)
    p.stroke([(-36, 31), (14, 31)], 7, WHITE)
    for x, y, r in ((28, 30, 3.5), (35, 23, 2.5), (37, 33, 2.5)):
        p.circle(x, y, r, WHITE)


def g_back(p, top, bot):
    p.stroke([(-10, 0), (32, 0)], 16, WHITE)
    p.poly([(-36, 0), (-6, -28), (-6, 28)], WHITE, round_=5)


def g_trash(p, top, bot):
    p.stroke([(-9, -30), (-9, -37), (9, -37), (9, -30)], 6, WHITE)
    p.rrect(-33, -31, 33, -20, 5, WHITE)
    p.poly([(-26, -14), (26, -14), (21, 34), (-21, 34)], WHITE, round_=4)
    for x in (-11, 0, 11):
        p.stroke([(x * 1.0, -5), (x * 0.85, 25)], 5, CLEAR)


def g_done(p, top, bot):
    p.stroke([(-30, 2), (-9, 23), (31, -22)], 19, WHITE)


def g_home(p, top, bot):
    p.rrect(15, -36, 27, -10, 2, WHITE)
    p.poly([(0, -38), (-38, -6), (38, -6)], WHITE, round_=5)
    p.rrect(-27, -10, 27, 35, 5, WHITE)
    p.rrect(-9, 10, 9, 38, 8, CLEAR)
    p.rrect(-9, 24, 9, 35, 0, CLEAR)


def g_save(p, top, bot):
    p.rrect(-37, -33, 31, 21, 8, WHITE)
    scene = Pen(p.w, p.h, p.ox, p.oy)
    scene.rrect(-31, -27, 25, 15, 4, hexc("#9fdcff"))
    scene.circle(11, -14, 7, hexc("#ffd23c"))
    scene.poly([(-34, 18), (-15, -8), (4, 18)], hexc("#34b85a"))
    scene.poly([(-6, 18), (10, 0), (28, 18)], hexc("#57cf74"))
    clip = Pen(p.w, p.h, p.ox, p.oy)
    clip.rrect(-31, -27, 25, 15, 4, WHITE)
    p.paste(scene, clip)
    p.circle(24, 24, 21, CLEAR)
    p.circle(24, 24, 17, WHITE)
    p.stroke([(24, 13), (24, 31)], 6, bot)
    p.stroke([(16, 24), (24, 32), (32, 24)], 6, bot)


def g_share(p, top, bot):
    a, b, c = (23, -24), (-23, 0), (23, 24)
    p.stroke([a, b, c], 7, WHITE)
    for q in (a, b, c):
        p.circle(*q, 12.5, WHITE)


def g_close(p, top, bot):
    p.stroke([(-24, -24), (24, 24)], 19, WHITE)
    p.stroke([(-24, 24), (24, -24)], 19, WHITE)


def g_brush_size(p, top, bot):
    for x, r in ((-31, 6), (-10, 10), (21, 16)):
        p.circle(x, 2, r, WHITE)


def g_size(r):
    def g(p, top, bot):
        p.circle(0, 0, r, WHITE)
    return g


def g_sound(p, top, bot):
    p.poly([(-34, -11), (-20, -11), (-2, -28), (-2, 28), (-20, 11), (-34, 11)], WHITE, round_=4)
    p.arc(0, 0, 16, -45, 45, 7, WHITE)
    p.arc(0, 0, 30, -50, 50, 7, WHITE)


def g_settings(p, top, bot):
    n = 8
    for i in range(n):
        a = 360 * i / n
        tooth = [(-7.5, -22), (7.5, -22), (5.5, -37), (-5.5, -37)]
        p.poly(rot(tooth, a), WHITE, round_=2.5)
    p.circle(0, 0, 27, WHITE)
    p.circle(0, 0, 11, CLEAR)


BUTTONS = [
    ("fill", "#ffa24a", "#ff6a2b", g_fill),
    ("brush", "#ff7fb3", "#e8457f", g_brush),
    ("pattern", "#b48bff", "#7f4dff", g_pattern),
    ("sticker", "#ffc93c", "#ff9a1b", g_sticker),
    ("zoom", "#3fd6cf", "#13a3b5", lambda p, t, b: lens(p)),
    ("zoom_in", "#3fd6cf", "#13a3b5", lambda p, t, b: lens(p, "+")),
    ("zoom_out", "#3fd6cf", "#13a3b5", lambda p, t, b: lens(p, "-")),
    ("undo", "#56b8ff", "#2f78ff", g_undo),
    ("redo", "#56b8ff", "#2f78ff", g_redo),
    ("eraser", "#7ee0b0", "#2fb37a", g_eraser),
    ("trash", "#8f8cff", "#5d57e6", g_trash),
    ("done", "#6ade6f", "#25ad45", g_done),
    ("back", "#56b8ff", "#2f78ff", g_back),
    ("home", "#ffb347", "#ff7f1f", g_home),
    ("save", "#44d3a8", "#119c7c", g_save),
    ("share", "#d77bff", "#a03ef0", g_share),
    ("close", "#ff7272", "#e53935", g_close),
    ("brush_size", "#a98bff", "#7557f5", g_brush_size),
    ("size_small", "#a98bff", "#7557f5", g_size(8)),
    ("size_medium", "#a98bff", "#7557f5", g_size(17)),
    ("size_large", "#a98bff", "#7557f5", g_size(29)),
    ("sound_on", "#ffd23c", "#ffa81b", g_sound),
    ("settings", "#94a8c6", "#5f7698", g_settings),
]


# ---------------------------------------------------------------- small pieces

def ring_profile(size, r, core, glow, color):
    """A ring as a radial alpha profile: a bright core line with a soft glow either side."""
    n = size * SS
    y, x = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2
    d = np.hypot(x - c, y - c) / SS
    a = np.exp(-((d - r) / glow) ** 2) * 0.75 + np.clip(1 - np.abs(d - r) / core, 0, 1)
    a = np.clip(a, 0, 1)
    col = np.zeros((n, n, 4), np.float32)
    col[..., :3] = color[:3]
    # the core is whiter than the glow so it sparkles on any button colour
    wmix = np.clip(1 - np.abs(d - r) / (core * 0.8), 0, 1)[..., None] * 0.6
    col[..., :3] = col[..., :3] * (1 - wmix) + 255 * wmix
    col[..., 3] = a * 255
    return Image.fromarray(col.astype(np.uint8), "RGBA")


def tool_selected():
    img = ring_profile(180, 80, 3.2, 6.5, hexc("#ffd23c"))
    return save(down(img, 180, 180), "tool_selected")


def blob_pts(cx, cy, r, n=180):
    # a paint dab: round, with a few soft bulges so it looks squeezed from a tube
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        k = 1 + 0.022 * math.sin(3 * t + 0.6) + 0.012 * math.sin(5 * t + 2.0) + 0.006 * math.sin(7 * t + 4.1)
        pts.append((cx + r * k * math.cos(t), cy + r * k * math.sin(t)))
    return pts


def swatch_base(size, body):
    """The white blob: body grey level inside, a gentle darker rim towards the edge."""
    p = Pen(size, size)
    p.poly(blob_pts(size / 2, size / 2, size * 0.42), WHITE)
    a = np.asarray(p.img.getchannel("A"), np.float32) / 255
    # distance to the edge, approximated by blurring the mask
    soft = np.asarray(p.img.getchannel("A").filter(ImageFilter.GaussianBlur(5 * SS)), np.float32) / 255
    rim = np.clip((0.92 - soft) / 0.5, 0, 1)          # 0 deep inside, 1 at the edge
    n = size * SS
    y, x = np.mgrid[0:n, 0:n].astype(np.float32) / SS
    hl = np.exp(-(((x - size * 0.37) / (size * 0.14)) ** 2 + ((y - size * 0.34) / (size * 0.10)) ** 2))
    v = body + (255 - body) * hl - rim * 34
    v = np.clip(v, 0, 255)
    rgba = np.dstack([v, v, v, a * 255]).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA"), v, a


def swatch():
    img, _, _ = swatch_base(120, 255)
    return save(down(img, 120, 120), "swatch")


def swatch_glitter():
    img, v, a = swatch_base(120, 212)
    p = Pen(120, 120)
    rnd = random.Random(7)
    inside = Pen(120, 120)
    inside.poly(blob_pts(60, 60, 120 * 0.42 - 6), WHITE)
    ins = np.asarray(inside.img.getchannel("A"))
    placed = 0
    while placed < 40:
        x, y = rnd.uniform(12, 108), rnd.uniform(12, 108)
        if ins[int(y * SS), int(x * SS)] == 0:
            continue
        placed += 1
        k = rnd.random()
        if k < 0.3:
            s = rnd.uniform(4.5, 8)   # a four-point twinkle
            p.poly([(x, y - s), (x + s * 0.22, y - s * 0.22), (x + s, y), (x + s * 0.22, y + s * 0.22),
                    (x, y + s), (x - s * 0.22, y + s * 0.22), (x - s, y), (x - s * 0.22, y - s * 0.22)], WHITE)
        else:
            p.circle(x, y, rnd.uniform(1.1, 2.2), WHITE)
    img.alpha_composite(p.img)
    return save(down(img, 120, 120), "swatch_glitter")


def swatch_ring():
    p = Pen(140, 140)
    p.arc(70, 70, 60, 0, 360, 9, hexc("#2f5bea"))
    p.arc(70, 70, 55.5, 0, 360, 3, WHITE)
    p.arc(70, 70, 63.2, 0, 360, 2.4, WHITE)
    out = Image.new("RGBA", p.img.size, CLEAR)
    out.alpha_composite(shadow_of(p.img, 0, 1.5, 2, 0.3))
    out.alpha_composite(p.img)
    return save(down(out, 140, 140), "swatch_ring")


def coin():
    S = 96
    c = S / 2
    base = Image.new("RGBA", (S * SS, S * SS), CLEAR)
    disc = Pen(S, S)
    disc.circle(c, c - 1, 42, WHITE)
    base.alpha_composite(shadow_of(disc.img, 0, 2, 2, 0.35))
    base.alpha_composite(masked(vgrad(S, S, [(0, hexc("#ffe066")), (0.5, hexc("#ffc21a")), (1, hexc("#e08a00"))]), disc))
    face = Pen(S, S)
    face.circle(c, c - 1, 32, WHITE)
    base.alpha_composite(masked(vgrad(S, S, [(0, hexc("#f2a900")), (0.55, hexc("#ffcc2e")), (1, hexc("#ffe27a"))]), face))
    p = Pen(S, S)
    p.arc(c, c - 1, 32, 0, 360, 2.4, hexc("#c87800"))
    p.poly(star_pts(c, c + 1, 19, inner=0.5), hexc("#fff3b0"), round_=2)
    p.arc(c, c - 1, 39, 200, 250, 4, (255, 255, 255, 200))
    p.circle(c + 24, c - 25, 2.4, (255, 255, 255, 230))
    base.alpha_composite(p.img)
    return save(down(base, S, S), "coin")


def lock():
    S = 96
    base = Image.new("RGBA", (S * SS, S * SS), CLEAR)
    p = Pen(S, S)
    p.arc(48, 38, 19, 180, 360, 10, hexc("#b7c4d6"))
    p.stroke([(29, 38), (29, 46)], 10, hexc("#b7c4d6"))
    p.stroke([(67, 38), (67, 46)], 10, hexc("#b7c4d6"))
    p.arc(48, 38, 19, 200, 260, 3, hexc("#eef3fa"))
    body = Pen(S, S)
    body.rrect(16, 42, 80, 88, 12, WHITE)
    shape = Pen(S, S)
    shape.paste(p)
    shape.paste(body)
    base.alpha_composite(shadow_of(shape.img, 0, 2, 2, 0.35))
    base.alpha_composite(p.img)
    base.alpha_composite(masked(vgrad(S, S, [(0.44, hexc("#ffcf3d")), (0.92, hexc("#ff9800"))]), body))
    q = Pen(S, S)
    q.circle(48, 60, 7, hexc("#7a4100"))
    q.poly([(44, 62), (52, 62), (50.5, 75), (45.5, 75)], hexc("#7a4100"), round_=1)
    q.stroke([(23, 50), (23, 60)], 3.5, (255, 255, 255, 170))
    base.alpha_composite(q.img)
    return save(down(base, S, S), "lock")


def panel():
    S = 256
    p = Pen(S, S)
    p.rrect(12, 9, 244, 241, 38, WHITE)
    base = Image.new("RGBA", (S * SS, S * SS), CLEAR)
    base.alpha_composite(shadow_of(p.img, 0, 4, 5, 0.28))
    base.alpha_composite(p.img)
    e = Pen(S, S)
    e.stroke(rrect_pts(12.8, 9.8, 243.2, 240.2, 37), 1.6, hexc("#e3eaf7"), closed=True)
    base.alpha_composite(e.img)
    return save(down(base, S, S), "panel")


# ---------------------------------------------------------------- bars and frame

SKY_TOP = hexc("#bfe6ff")
SKY_MID = hexc("#a6dcff")
PALE = hexc("#eef7ff")


def wave_y(x, base, amp, period, phase=0.0):
    return base + amp * math.sin(2 * math.pi * x / period + phase)


def bar(w, h, name, top_edge):
    """Pastel sky bar; its edge towards the drawing area is a soft wave over a pale strip."""
    img = vgrad(w, h, [(0, SKY_TOP), (1, SKY_MID)] if not top_edge else [(0, SKY_MID), (1, SKY_TOP)])
    p = Pen(w, h)
    xs = np.linspace(0, w, 241)
    if top_edge:                       # bottom bar: the wave is on its upper side
        edge = [(x, wave_y(x, 22, 7, 180)) for x in xs]
        under = [(0, -5)] + edge + [(w, -5)]
        inner = [(x, wave_y(x, 30, 7, 180)) for x in xs]
        light = [(0, 0)] + inner + [(w, 0)]
    else:
        edge = [(x, wave_y(x, h - 22, 7, 180)) for x in xs]
        under = [(0, h + 5)] + edge + [(w, h + 5)]
        inner = [(x, wave_y(x, h - 30, 7, 180)) for x in xs]
        light = [(0, h)] + inner + [(w, h)]
    p.poly(light, (255, 255, 255, 90))
    p.poly(under, PALE)
    p.stroke(edge, 3, WHITE)
    # a few very faint bubbles keep the bar from looking flat without competing with buttons
    rnd = random.Random(11 if top_edge else 5)
    for i in range(14):
        x = rnd.uniform(0, w)
        y = rnd.uniform(38, h - 40) if top_edge else rnd.uniform(12, h - 45)
        p.circle(x, y, rnd.uniform(6, 22), (255, 255, 255, rnd.randint(28, 50)))
    img.alpha_composite(p.img)
    return save(down(img, w, h).convert("RGB"), name)


def frame():
    W, H, B = 1100, 1520, 10
    n = 2          # a frame this big needs only 2x supersampling
    yy, xx = np.mgrid[0:H * n, 0:W * n].astype(np.float32) / n
    def rbox_dist(x0, y0, x1, y1, r):
        # signed distance to a rounded box (negative inside)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
        qx = np.abs(xx - cx) - hx
        qy = np.abs(yy - cy) - hy
        out = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0)
        return out - r
    outer = rbox_dist(0.5, 0.5, W - 0.5, H - 0.5, 34)
    inner = rbox_dist(B, B, W - B, H - B, 24)
    a = np.clip(0.5 - outer, 0, 1) * np.clip(0.5 + inner, 0, 1)
    ang = (np.arctan2(yy - H / 2, xx - W / 2) / (2 * math.pi)) % 1.0
    # a soft crayon rainbow around the page, hue by angle
    hue = ang
    rgb = np.zeros(hue.shape + (3,), np.float32)
    hs = hue * 6
    i = np.floor(hs).astype(int) % 6
    f = hs - np.floor(hs)
    s, v = 0.55, 1.0
    pp, qq, tt = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    for k, (r_, g_, b_) in enumerate([(v, tt, pp), (qq, v, pp), (pp, v, tt), (pp, qq, v), (tt, pp, v), (v, pp, qq)]):
        m = i == k
        for ch, val in enumerate((r_, g_, b_)):
            rgb[..., ch][m] = (val if np.isscalar(val) else val[m])
    rgb = rgb * 0.93 * 255
    img = Image.fromarray(np.dstack([rgb, a * 255]).astype(np.uint8), "RGBA")
    img = down(img, W, H)
    arr = np.asarray(img).copy()
    arr[B + 30:H - B - 30, B:W - B] = 0      # the hole stays exactly clear along its straight edges
    arr[B:H - B, B + 30:W - B - 30] = 0
    return save(Image.fromarray(arr, "RGBA"), "frame")


# ---------------------------------------------------------------- doodles for backgrounds

CRAYONS = ["#ff5252", "#ff9f1c", "#ffd23c", "#5ed66a", "#36c5f0", "#4f6bff", "#a66bff", "#ff6fb5"]


def crayon(p, x, y, length, width, deg, col, alpha=255):
    """A crayon pointing up in its own frame, turned by deg around its middle."""
    c = hexc(col, alpha)
    dark = mix(c[:3], (0, 0, 0), 0.22) + (alpha,)
    light = mix(c[:3], (255, 255, 255), 0.45) + (alpha,)
    hw = width / 2
    L = length
    body_top = -L / 2 + L * 0.2
    def R(pts):
        return move(rot(pts, deg), x, y)
    tip = [(-hw * 0.82, body_top + 1), (-hw * 0.22, -L / 2 + 2), (0, -L / 2), (hw * 0.22, -L / 2 + 2), (hw * 0.82, body_top + 1)]
    p.poly(R(tip), c)
    p.poly(R(rrect_pts(-hw, body_top, hw, L / 2, hw * 0.35)), c)
    p.poly(R([(-hw, body_top + L * 0.12), (hw, body_top + L * 0.12), (hw, L / 2 - L * 0.12), (-hw, L / 2 - L * 0.12)]), dark)
    for k in (0.3, 0.7):
        yk = body_top + L * 0.12 + (L / 2 - L * 0.12 - body_top - L * 0.12) * k
        p.poly(R([(-hw, yk - width * 0.12), (hw, yk - width * 0.12), (hw, yk + width * 0.12), (-hw, yk + width * 0.12)]), c)
    p.poly(R([(-hw * 0.55, body_top + 2), (-hw * 0.25, body_top + 2), (-hw * 0.25, L / 2 - 4), (-hw * 0.55, L / 2 - 4)]), light)


def cloud(p, x, y, s, fill):
    for dx, dy, r in ((-0.9, 0.15, 0.55), (-0.3, -0.25, 0.75), (0.45, -0.1, 0.65), (1.0, 0.2, 0.45)):
        p.circle(x + dx * s, y + dy * s, r * s, fill)
    p.rrect(x - 1.4 * s, y + 0.05 * s, x + 1.4 * s, y + 0.65 * s, 0.3 * s, fill)


def swirl(p, x, y, s, col, w):
    pts = []
    for i in range(90):
        t = i / 89 * 2.6 * math.pi
        r = s * (0.12 + 0.88 * t / (2.6 * math.pi))
        pts.append((x + r * math.cos(t), y + r * math.sin(t)))
    p.stroke(pts, w, col)


def squiggle(p, x, y, s, deg, col, w):
    pts = [(t * s - s / 2, math.sin(t * 3 * math.pi) * s * 0.12) for t in np.linspace(0, 1, 60)]
    p.stroke(move(rot(pts, deg), x, y), w, col)


def scatter(w, h, seed, items, keep_out, pad=8):
    """Place items (radius each) without overlap and outside the keep-out ellipse."""
    rnd = random.Random(seed)
    placed = []
    kx, ky, krx, kry = keep_out
    for r in items:
        for _ in range(400):
            x, y = rnd.uniform(r * 0.3, w - r * 0.3), rnd.uniform(r * 0.3, h - r * 0.3)
            if ((x - kx) / (krx + r)) ** 2 + ((y - ky) / (kry + r)) ** 2 < 1:
                continue
            if all(math.hypot(x - a, y - b) > r + rb + pad for a, b, rb in placed):
                placed.append((x, y, r))
                break
    return placed, rnd


def loading_bg():
    w, h = 540, 960
    img = vgrad(w, h, [(0, hexc("#e6ddff")), (0.55, hexc("#dff1ff")), (1, hexc("#fff1d9"))])
    p = Pen(w, h)
    sizes = [46] * 9 + [26] * 14 + [20] * 12 + [9] * 24
    placed, rnd = scatter(w, h, 21, sizes, (w / 2, h / 2, 170, 200))
    for i, (x, y, r) in enumerate(placed):
        col = CRAYONS[i % len(CRAYONS)]
        if r == 46:
            crayon(p, x, y, 92, 22, rnd.uniform(-60, 60) + (180 if i % 3 == 0 else 0), col, 200)
        elif r == 26:
            kind = i % 3
            if kind == 0:
                p.poly(star_pts(x, y, 24, turn=rnd.uniform(0, 72)), hexc(col, 150), round_=3)
            elif kind == 1:
                p.poly(heart_pts(x, y, 22), hexc(col, 140))
            else:
                swirl(p, x, y, 22, hexc(col, 150), 5)
        elif r == 20:
            squiggle(p, x, y, 40, rnd.uniform(0, 180), hexc(col, 140), 5)
        else:
            p.circle(x, y, rnd.uniform(4, 8), hexc(col, 130))
    img.alpha_composite(p.img)
    return save(down(img, w, h).convert("RGB"), "loading_bg")


def splash_bg():
    w, h = 540, 960
    n = SS
    yy, xx = np.mgrid[0:h * n, 0:w * n].astype(np.float32) / n
    cx, cy = w / 2, 360
    ang = np.arctan2(yy - cy, xx - cx)
    d = np.hypot(xx - cx, yy - cy)
    ray = (np.sin(ang * 14) > 0).astype(np.float32)
    # a smooth sunburst: bright in the middle, rays fade out towards the edges
    warm_a = np.array(hexc("#fff6c2")[:3], np.float32)
    warm_b = np.array(hexc("#ffe08a")[:3], np.float32)
    edge = np.array(hexc("#ffb27a")[:3], np.float32)
    t = np.clip(d / 700, 0, 1)[..., None]
    rays = warm_a * (1 - ray[..., None] * 0.5) + warm_b * (ray[..., None] * 0.5)
    rgb = rays * (1 - t * 0.85) + edge * (t * 0.85)
    glow = np.exp(-(d / 150) ** 2)[..., None]
    rgb = rgb * (1 - glow) + 255 * glow
    img = Image.fromarray(np.dstack([rgb, np.full(d.shape, 255, np.float32)]).astype(np.uint8), "RGBA")
    p = Pen(w, h)
    rnd = random.Random(3)
    for i in range(16):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(30, 620)
        if math.hypot(x - cx, y - cy) < 200:
            continue
        p.poly(star_pts(x, y, rnd.uniform(8, 16), turn=rnd.uniform(0, 72)), (255, 255, 255, 200), round_=2)
    # a box of crayons at the bottom: the crayons stand in a row, the box front covers their feet
    box_top, box_bottom = 760, 990
    for i, col in enumerate(CRAYONS + CRAYONS[:2]):
        x = 80 + i * 42
        tall = 150 + (i % 3) * 22 + (8 if i % 2 else 0)
        crayon(p, x, box_top - tall / 2 + 70, tall, 36, (i - 4.5) * 2.2, col)
    shade = Pen(w, h)
    shade.rrect(34, box_top, w - 34, box_bottom, 26, WHITE)
    sh = shadow_of(shade.img, 0, -4, 6, 0.25)
    p.img.alpha_composite(sh)
    p.d = ImageDraw.Draw(p.img)
    p.rrect(34, box_top, w - 34, box_bottom, 26, hexc("#3f7bff"))
    p.rrect(34, box_top, w - 34, box_top + 26, 13, hexc("#6f9dff"))
    p.poly([(34, 850), (w - 34, 820), (w - 34, 880), (34, 910)], hexc("#ffd23c"))
    for i, col in enumerate(("#ff5252", "#5ed66a", "#ff6fb5")):
        p.circle(150 + i * 120, 868 - i * 9, 14, hexc(col))
    img.alpha_composite(p.img)
    return save(down(img, w, h).convert("RGB"), "splash_bg")


def home_bg():
    w, h = 540, 960
    img = vgrad(w, h, [(0, hexc("#8fd3ff")), (0.62, hexc("#dff4ff")), (1, hexc("#dff4ff"))])
    p = Pen(w, h)
    # rainbow behind the hills
    for i, col in enumerate(("#ff7a7a", "#ffb45c", "#ffe066", "#7fe08a", "#6cc7ff", "#a98bff")):
        p.arc(w / 2, 840, 330 - i * 16, 180, 360, 16.5, hexc(col, 150))
    # sun in the corner
    for k in range(12):
        a = k * 30 + 15
        p.stroke([(70 + 62 * math.cos(math.radians(a)), 90 + 62 * math.sin(math.radians(a))),
                  (70 + 84 * math.cos(math.radians(a)), 90 + 84 * math.sin(math.radians(a)))], 10, hexc("#ffd23c"))
    p.circle(70, 90, 50, hexc("#ffd23c"))
    p.circle(70, 90, 40, hexc("#ffe47a"))
    for x, y, s in ((390, 120, 44), (190, 250, 30), (460, 330, 26), (80, 420, 24)):
        cloud(p, x, y, s, (255, 255, 255, 235))
    # rolling hills
    xs = np.linspace(-10, w + 10, 120)
    back = [(-10, h + 10)] + [(x, 760 - 40 * math.sin(x / 120 + 0.8)) for x in xs] + [(w + 10, h + 10)]
    front = [(-10, h + 10)] + [(x, 840 + 30 * math.sin(x / 95 + 2.4)) for x in xs] + [(w + 10, h + 10)]
    p.poly(back, hexc("#8ee08f"))
    p.poly(front, hexc("#5ccf6e"))
    rnd = random.Random(9)
    for i in range(22):
        x = rnd.uniform(15, w - 15)
        hill = 840 + 30 * math.sin(x / 95 + 2.4)
        y = rnd.uniform(hill + 20, h - 12)
        col = hexc(["#ffffff", "#ffe066", "#ff8fb1", "#ff7a7a", "#b48bff"][i % 5])
        for k in range(5):
            a = math.radians(k * 72)
            p.circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 4.5, col)
        p.circle(x, y, 3.5, hexc("#ffb020") if i % 5 != 1 else WHITE)
    img.alpha_composite(p.img)
    return save(down(img, w, h).convert("RGB"), "home_bg")


# ---------------------------------------------------------------- logo, spinner, progress

def logo():
    W, H = 900, 360
    word = "Crayonbox"
    cols = ["#ff4d4d", "#ff9a1f", "#ffc91f", "#49c95a", "#22b8f0", "#3f63ff", "#9b5cff", "#ff5fae", "#ff6a3d"]
    font = ImageFont.truetype(FONT, 178 * SS)
    outline = 13
    # lay out letters along a gentle wave with a little tilt each, like crayons in a row
    widths = [font.getlength(ch) for ch in word]
    kern = -4 * SS
    total = sum(widths) + kern * (len(word) - 1)
    base = Image.new("RGBA", (W * SS, H * SS), CLEAR)
    letters = []
    x = (W * SS - total) / 2
    for i, ch in enumerate(word):
        g = Image.new("RGBA", (int(widths[i] + 80 * SS), 320 * SS), CLEAR)
        gd = ImageDraw.Draw(g)
        gd.text((40 * SS, 40 * SS), ch, font=font, fill=WHITE, stroke_width=outline * SS, stroke_fill=WHITE)
        fill = Image.new("RGBA", g.size, CLEAR)
        ImageDraw.Draw(fill).text((40 * SS, 40 * SS), ch, font=font, fill=WHITE)
        tint = vgrad(g.size[0] // SS + 1, g.size[1] // SS + 1,
                     [(0.2, mix(hexc(cols[i])[:3], (255, 255, 255), 0.3) + (255,)), (0.7, hexc(cols[i]))]
                     ).crop((0, 0) + g.size)
        tint.putalpha(fill.getchannel("A"))
        g.alpha_composite(tint)
        deg = [-7, 5, -4, 6, -5, 4, -6, 5, -3][i]
        g = g.rotate(deg, resample=Image.BICUBIC, expand=False)
        dy = 14 * math.sin(i * 0.9) * SS
        letters.append((g, int(x - 40 * SS), int((H * SS - 320 * SS) / 2 + dy - 8 * SS)))
        x += widths[i] + kern
    word_img = Image.new("RGBA", base.size, CLEAR)
    for g, gx, gy in letters:
        word_img.alpha_composite(g, (gx, gy))
    base.alpha_composite(shadow_of(word_img, 0, 7, 6, 0.35))
    base.alpha_composite(word_img)
    return save(down(base, W, H), "logo")


def spinner():
    S = 256
    p = Pen(S, S)
    n = 10
    for i in range(n):
        a = -90 + i * 360 / n
        r = 24 - i * 1.4
        col = hexc(CRAYONS[i % len(CRAYONS)] if i < 8 else ["#ff8a5c", "#4fd1c5"][i - 8])
        p.circle(128 + 92 * math.cos(math.radians(a)), 128 + 92 * math.sin(math.radians(a)), r, col)
    out = Image.new("RGBA", p.img.size, CLEAR)
    out.alpha_composite(shadow_of(p.img, 0, 3, 3, 0.3))
    out.alpha_composite(p.img)
    hl = Pen(S, S)
    for i in range(n):
        a = -90 + i * 360 / n
        r = 24 - i * 1.4
        x, y = 128 + 92 * math.cos(math.radians(a)), 128 + 92 * math.sin(math.radians(a))
        hl.circle(x - r * 0.32, y - r * 0.32, r * 0.3, (255, 255, 255, 120))
    out.alpha_composite(hl.img)
    return save(down(out, S, S), "spinner")


def progress_frame():
    W, H = 800, 80
    p = Pen(W, H)
    p.rrect(1, 1, W - 1, H - 1, 39, (255, 255, 255, 255))
    p.rrect(8, 8, W - 8, H - 8, 32, CLEAR)
    p.rrect(8, 8, W - 8, H - 8, 32, hexc("#dbe9ff", 140))
    inner = Pen(W, H)
    inner.rrect(8, 8, W - 8, H - 8, 32, WHITE)
    # an inset shadow along the top of the trough so it reads as a groove
    groove = Pen(W, H)
    groove.rrect(8, 8, W - 8, H - 8, 32, hexc("#8aa4d6", 255))
    cut = Pen(W, H)
    cut.rrect(8, 13, W - 8, H - 4, 32, WHITE)
    g = np.asarray(groove.img.getchannel("A"), np.float32) * (1 - np.asarray(cut.img.getchannel("A"), np.float32) / 255)
    gi = Image.new("RGBA", p.img.size, hexc("#8aa4d6")[:3] + (0,))
    gi.putalpha(Image.fromarray((g * 0.5).astype(np.uint8)).filter(ImageFilter.GaussianBlur(2 * SS)))
    gi = Image.composite(gi, Image.new("RGBA", gi.size, CLEAR), inner.img.getchannel("A"))
    p.img.alpha_composite(gi)
    return save(down(p.img, W, H), "progress_frame")


def progress_fill():
    W, H = 780, 60
    n = SS
    yy, xx = np.mgrid[0:H * n, 0:W * n].astype(np.float32) / n
    stripe = ((xx + yy * 0.8) // 30).astype(int) % len(CRAYONS)
    pal = np.array([hexc(c)[:3] for c in CRAYONS], np.float32)
    rgb = pal[stripe]
    # a glossy band on top and a darker foot make the bar look round
    t = yy / H
    gloss = np.clip(1 - np.abs(t - 0.28) / 0.16, 0, 1)[..., None] * 0.45
    foot = np.clip((t - 0.7) / 0.3, 0, 1)[..., None] * 0.18
    rgb = rgb * (1 - gloss) + 255 * gloss
    rgb = rgb * (1 - foot)
    img = Image.fromarray(np.dstack([rgb, np.full(t.shape, 255, np.float32)]).astype(np.uint8), "RGBA")
    m = Pen(W, H)
    m.rrect(0, 0, W, H, 30, WHITE)
    img.putalpha(m.img.getchannel("A"))
    return save(down(img, W, H), "progress_fill")


# ---------------------------------------------------------------- credits and sheet

CREDIT = "- `UI/`: drawn by tools/make_ui_art.py"


def credits():
    """make_catalogue.py rewrites CREDITS.md, so this runs after it and adds our line back."""
    path = os.path.join(CONTENT, "CREDITS.md")
    text = open(path, encoding="utf-8").read() if os.path.exists(path) else "# Credits\n"
    if CREDIT in text:
        return
    text = text.rstrip("\n") + "\n\n## User interface\n\n" + CREDIT + " (buttons, swatches, bars, frame, " \
        "backgrounds, logo in Comic Neue Bold, progress bar)\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def add_credit(line):
    """The line of a script drawing with these helpers, after the interface lines CREDITS.md has
    (make_catalogue.py's rewrite leaves them to the scripts, which run after it and after this one)."""
    path = os.path.join(CONTENT, "CREDITS.md")
    text = open(path, encoding="utf-8").read()
    if line in text:
        return
    lines = text.rstrip("\n").split("\n")
    at = max((i + 1 for i, old in enumerate(lines) if old.startswith("- `UI/")), default=len(lines))
    lines.insert(at, line)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def sheet(paths, out):
    ims = [Image.open(p_).convert("RGBA") for p_ in paths]
    cell = 200
    cols = 6
    small = [im for im in ims if max(im.size) <= 256]
    big = [im for im in ims if max(im.size) > 256]
    rows = (len(small) + cols - 1) // cols
    sh = Image.new("RGBA", (cell * cols, cell * rows), (235, 240, 248, 255))
    for i, im in enumerate(small):
        x, y = (i % cols) * cell, (i // cols) * cell
        if (i // cols + i % cols) % 2:
            sh.paste((205, 215, 232, 255), (x, y, x + cell, y + cell))
        sh.alpha_composite(im, (x + (cell - im.width) // 2, y + (cell - im.height) // 2))
    os.makedirs(out, exist_ok=True)
    sh.save(os.path.join(out, "ui_small.png"))
    for im, p_ in zip(big, [p_ for p_ in paths if max(Image.open(p_).size) > 256]):
        bg = Image.new("RGBA", im.size, (120, 130, 160, 255))
        bg.alpha_composite(im)
        bg.save(os.path.join(out, "ui_" + os.path.basename(p_)))


def main():
    paths = []
    for name, top, bot, fn in BUTTONS:
        paths.append(button(top, bot, fn, name))
    paths += [tool_selected(), swatch(), swatch_glitter(), swatch_ring(), coin(), lock(), panel(),
              bar(1080, 170, "bar_top", False), bar(1080, 250, "bar_bottom", True), frame(), spinner(),
              loading_bg(), splash_bg(), logo(), progress_frame(), progress_fill(), home_bg()]
    credits()
    total = 0
    for p_ in paths:
        total += os.path.getsize(p_)
    print(f"{len(paths)} pictures in content/UI, {total / 1024:.0f} KiB")
    if "--sheet" in sys.argv:
        sheet(paths, sys.argv[sys.argv.index("--sheet") + 1])


if __name__ == "__main__":
    main()
