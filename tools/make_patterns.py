#!/usr/bin/python3
"""Tileable patterns for the pattern brush: 256 x 256, opaque, colourful.

Drawn four times larger and reduced, so edges are smooth; every motif is drawn
again shifted by one tile in each direction, so whatever leaves one side of the
tile comes back in on the other and the tiles join without a seam.
Writes content/Patterns/<name>.png for every name in the "patterns" section of
tools/catalogue.json.
"""
import json
import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
T = 256
K = 4
S = T * K

SHIFTS = [(dx, dy) for dx in (-S, 0, S) for dy in (-S, 0, S)]


def canvas(bg):
    im = Image.new("RGB", (S, S), bg)
    return im, ImageDraw.Draw(im)


def wrapped(fn):
    for dx, dy in SHIFTS:
        fn(dx, dy)


def star_poly(cx, cy, r, n=5, inner=0.45, rot=-math.pi / 2):
    return [(cx + (r if i % 2 == 0 else r * inner) * math.cos(rot + i * math.pi / n),
             cy + (r if i % 2 == 0 else r * inner) * math.sin(rot + i * math.pi / n)) for i in range(2 * n)]


def heart_poly(cx, cy, r):
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * r / 16, cy + y * r / 16))
    return pts


def stripes():
    im, d = canvas("#fff3c4")
    cols = ["#ff6b6b", "#ffd93b", "#4dc9ff", "#7ddc5a"]
    w = S // 8
    for i in range(-8, 16):
        c = cols[i % 4]
        x = i * w
        d.polygon([(x, 0), (x + w // 2, 0), (x + w // 2 + S, S), (x + S, S)], fill=c)
    return im


def dots():
    im, d = canvas("#ffe0ef")
    cols = ["#ff4f9a", "#ffb03b", "#3bb4ff", "#8f5bff"]
    n = 4
    for j in range(n):
        for i in range(n):
            cx = (i + 0.5 + 0.5 * (j % 2)) * S / n
            cy = (j + 0.5) * S / n
            c = cols[(i + j) % 4]
            r = S / n * 0.28
            wrapped(lambda dx, dy: d.ellipse([cx - r + dx, cy - r + dy, cx + r + dx, cy + r + dy], fill=c))
    return im


def stars():
    im, d = canvas("#23306b")
    cols = ["#ffe14d", "#ffffff", "#ffb13b"]
    spots = [(0.25, 0.25, 0.13), (0.75, 0.75, 0.13), (0.75, 0.25, 0.07), (0.25, 0.75, 0.07), (0.5, 0.5, 0.05),
             (0.0, 0.5, 0.05)]
    for k, (x, y, r) in enumerate(spots):
        c = cols[k % 3]
        wrapped(lambda dx, dy: d.polygon(star_poly(x * S + dx, y * S + dy, r * S), fill=c))
    return im


def hearts():
    im, d = canvas("#fff0f4")
    cols = ["#ff3b6b", "#ff8fb1", "#d94dff"]
    spots = [(0.25, 0.27, 0.14), (0.75, 0.77, 0.14), (0.75, 0.25, 0.08), (0.25, 0.75, 0.08)]
    for k, (x, y, r) in enumerate(spots):
        c = cols[k % 3]
        wrapped(lambda dx, dy: d.polygon(heart_poly(x * S + dx, y * S + dy, r * S), fill=c))
    return im


def checks():
    im, d = canvas("#ffffff")
    n = 4
    for j in range(n):
        for i in range(n):
            c = "#ff7a3b" if (i + j) % 2 == 0 else "#ffe7a8"
            d.rectangle([i * S / n, j * S / n, (i + 1) * S / n, (j + 1) * S / n], fill=c)
    return im


def gingham():
    im = Image.new("RGBA", (S, S), "#ffffff")
    layer = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    n = 4
    for i in range(n):
        d.rectangle([i * S / n, 0, i * S / n + S / n / 2, S], fill=(60, 170, 90, 120))
        d.rectangle([0, i * S / n, S, i * S / n + S / n / 2], fill=(60, 170, 90, 120))
    im.alpha_composite(layer)
    return im.convert("RGB")


def waves():
    im, d = canvas("#e6f7ff")
    cols = ["#2f8cff", "#49d1e6", "#1f5fd1", "#8fd8ff"]
    rows = 4
    for j in range(rows + 1):
        pts = []
        for i in range(0, S + 1, 8):
            y = (j + 0.5) * S / rows + 0.12 * S / rows * 3 * math.sin(2 * math.pi * 2 * i / S)
            pts.append((i, y))
        band = pts + [(S, pts[-1][1] + S / rows * 0.45), (0, pts[0][1] + S / rows * 0.45)]
        band = pts + [(x, y + S / rows * 0.45) for x, y in reversed(pts)]
        c = cols[j % 4]
        for dy in (-S, 0, S):
            d.polygon([(x, y + dy) for x, y in band], fill=c)
    return im


def scales():
    im, d = canvas("#1f6f5f")
    cols = ["#3fd1a5", "#2bb38c", "#7fe8c7"]
    n = 4
    r = S / n / 2
    # rows from the bottom up so each row's half-circles lie over the row above
    for j in range(2 * n, -2, -1):
        for i in range(-1, n + 1):
            cx = i * S / n + (r if j % 2 else 0)
            cy = j * S / (2 * n)
            # the colour follows the scale's place in the tile, so the copies beyond each edge
            # match the scales they stand for and the tiles join without a seam
            c = cols[(i % n + j % (2 * n)) % 3]

            def draw(dx, dy, cx=cx, cy=cy, c=c):
                d.ellipse([cx - r + dx, cy - r + dy, cx + r + dx, cy + r + dy], fill="#14514a")
                d.ellipse([cx - r * 0.86 + dx, cy - r * 0.86 + dy, cx + r * 0.86 + dx, cy + r * 0.86 + dy], fill=c)
            draw(0, 0)
    return im


def zigzag():
    im, d = canvas("#fff7e0")
    cols = ["#ff5a5a", "#ffb52e", "#57c84d", "#3b8cff"]
    rows = 4
    h = S / rows
    teeth = 4
    for j in range(rows):
        c = cols[j % 4]
        top = []
        for i in range(teeth * 2 + 1):
            x = i * S / (teeth * 2)
            y = j * h + (h * 0.15 if i % 2 == 0 else h * 0.55)
            top.append((x, y))
        band = top + [(x, y + h * 0.3) for x, y in reversed(top)]
        d.polygon(band, fill=c)
    return im


def flowers():
    im, d = canvas("#e9ffd9")
    spots = [(0.25, 0.25, "#ff6fa8"), (0.75, 0.75, "#ffb13b"), (0.75, 0.25, "#8f6bff"), (0.25, 0.75, "#ff4f4f")]
    for x, y, c in spots:
        def draw(dx, dy, x=x, y=y, c=c):
            cx, cy = x * S + dx, y * S + dy
            r = S * 0.07
            for k in range(6):
                a = k * math.pi / 3
                px, py = cx + 1.3 * r * math.cos(a), cy + 1.3 * r * math.sin(a)
                d.ellipse([px - r, py - r, px + r, py + r], fill=c)
            d.ellipse([cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8], fill="#ffe14d")
        wrapped(draw)
    return im


def rainbow():
    im, d = canvas("#ffffff")
    cols = ["#ff3b3b", "#ff9a1f", "#ffe11f", "#3cc94a", "#2f8cff", "#8a4dff", "#ff4fc3", "#3be0d0"]
    n = len(cols)
    for i, c in enumerate(cols):
        d.rectangle([0, i * S / n, S, (i + 1) * S / n], fill=c)
    return im


def confetti():
    im, d = canvas("#fffdf5")
    import random
    rnd = random.Random(7)
    cols = ["#ff3b6b", "#ffb52e", "#3bb4ff", "#57c84d", "#a45bff"]
    for k in range(40):
        x, y = rnd.uniform(0, S), rnd.uniform(0, S)
        c = cols[k % 5]
        a = rnd.uniform(0, math.pi)
        L, W = S * 0.05, S * 0.018

        def draw(dx, dy, x=x, y=y, c=c, a=a):
            ux, uy = math.cos(a), math.sin(a)
            px, py = -uy, ux
            d.polygon([(x + dx + ux * L + px * W, y + dy + uy * L + py * W),
                       (x + dx - ux * L + px * W, y + dy - uy * L + py * W),
                       (x + dx - ux * L - px * W, y + dy - uy * L - py * W),
                       (x + dx + ux * L - px * W, y + dy + uy * L - py * W)], fill=c)
        wrapped(draw)
    return im


PATTERNS = {
    "stripes": stripes, "dots": dots, "stars": stars, "hearts": hearts, "checks": checks,
    "gingham": gingham, "waves": waves, "scales": scales, "zigzag": zigzag, "flowers": flowers,
    "rainbow": rainbow, "confetti": confetti,
}


def main():
    with open(os.path.join(HERE, "catalogue.json")) as fh:
        names = [p["name"] for p in json.load(fh)["patterns"]]
    out = os.path.join(CONTENT, "Patterns")
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f[:-4] not in names:
            os.remove(os.path.join(out, f))
    for n in names:
        im = PATTERNS[n]().reduce(K)  # box filter: nothing bleeds across the tile edge
        im.convert("RGBA").save(os.path.join(out, n + ".png"), optimize=True)
    print(" ".join(names))


if __name__ == "__main__":
    main()
