#!/usr/bin/python3
"""The glow page's own artwork: the three colour-mode buttons (gradient, random, a new colour),
the rainbow face of the gradient swatch and a white frame that the chosen colour tints.
Drawn with the helpers of make_ui_art.py, seeded, so a rerun writes the same files.
Usage: tools/make_glow_ui.py
"""
import colorsys
import math
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_art import CLEAR, SS, WHITE, Pen, blob_pts, button, down, hexc, save, star_pts  # noqa: E402


def hue(h, v=1.0):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, 1.0, v)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def g_gradient(p, top, bot):
    # a rainbow: bands of hue, the sky hole cut out
    for i, h in enumerate((0.0, 0.1, 0.17, 0.33, 0.55, 0.75)):
        p.arc(0, 14, 40 - i * 6.2, 180, 360, 7.5, hue(h))
    p.circle(0, 14, 10, CLEAR)


def g_random(p, top, bot):
    # a die showing five
    p.rrect(-31, -31, 31, 31, 11, WHITE)
    for x, y in ((-15, -15), (15, -15), (0, 0), (-15, 15), (15, 15)):
        p.circle(x, y, 6.5, bot)


def g_change(p, top, bot):
    # a magic sparkle: one big star and two small
    p.poly(star_pts(-4, 4, 30, 4, 0.36, 0), WHITE, round_=2)
    p.poly(star_pts(24, -22, 11, 4, 0.4, 0), WHITE, round_=1)
    p.poly(star_pts(26, 24, 8, 4, 0.4, 0), WHITE, round_=1)


def hsv_to_rgb_array(h):
    i = np.floor(h * 6).astype(int) % 6
    f = h * 6 - np.floor(h * 6)
    q, t = 1 - f, f
    one = np.ones_like(h)
    zero = np.zeros_like(h)
    r = np.choose(i, [one, q, zero, zero, t, one])
    g = np.choose(i, [t, one, one, q, zero, zero])
    b = np.choose(i, [zero, zero, t, one, one, q])
    return np.stack([r, g, b], -1)


def rainbow():
    size = 120
    mask = Pen(size, size)
    mask.poly(blob_pts(size / 2, size / 2, size * 0.42), WHITE)
    n = size * SS
    y, x = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2
    ang = (np.arctan2(y - c, x - c) / (2 * math.pi)) % 1.0
    rgb = hsv_to_rgb_array(ang)
    # whiter towards the middle, like light
    d = np.hypot(x - c, y - c) / (n * 0.42)
    w = np.clip(1 - d * 1.6, 0, 1)[..., None] * 0.7
    rgb = rgb * (1 - w) + w
    a = np.asarray(mask.img.getchannel("A"), np.float32)
    img = Image.fromarray(np.dstack([rgb * 255, a]).astype(np.uint8), "RGBA")
    return save(down(img, size, size), "glow_rainbow")


def border():
    """A white rounded frame with a soft halo, for the 1080 x 1500 picture (tinted in the app)."""
    W, H, r, line = 1100, 1520, 30.0, 7.0
    y, x = np.mgrid[0:H, 0:W].astype(np.float32) + 0.5
    # distance to the rounded rectangle's outline, inset by half the margin
    m = 10.0
    qx = np.abs(x - W / 2) - (W / 2 - m - r)
    qy = np.abs(y - H / 2) - (H / 2 - m - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r
    d = np.abs(outside)
    core = np.clip(line / 2 + 0.5 - d, 0, 1)
    halo = np.exp(-((d / 9.0) ** 2)) * 0.45
    a = np.clip(np.maximum(core, halo), 0, 1)
    img = np.dstack([np.full_like(a, 255)] * 3 + [a * 255]).astype(np.uint8)
    return save(Image.fromarray(img, "RGBA"), "glow_border")


def main():
    paths = [
        button("#ff8fd0", "#b94dff", g_gradient, "glow_gradient"),
        button("#ffd23c", "#ff8a1b", g_random, "glow_random"),
        button("#6fe3ff", "#2f8cff", g_change, "glow_change"),
        rainbow(),
        border(),
    ]
    for p_ in paths:
        print(p_)


if __name__ == "__main__":
    main()
