#!/usr/bin/python3
"""Colour-by-numbers pictures drawn from geometry: a house, a fish, a car, a sailing boat, a
rocket, a cat, a butterfly and an apple tree. Each picture is a list of shapes (polygons on a
1000 x 1000 page, drawn in order, later ones over earlier ones) with a palette; a shape's number
is its colour's place in the palette. Every shape holds a finger-sized spot, and its number sits
at the middle of that spot, clear of every line.

Writes content/Numbers/pictures.json (polygons with y up, as the app reads them, and where each
number label sits), content/Numbers/<name>_outline.png (the dark outline drawn over the shapes)
and content/Numbers/<name>_icon.png (the coloured picture for the picture list), and makes sure
content/CREDITS.md names this script. Nothing random: a rerun writes the same files.
Usage: tools/make_numbers.py
"""
import json
import math
import os

import cv2
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "content"))
OUT = os.path.join(CONTENT, "Numbers")
PAGE = 1000
SS = 2                # outlines drawn twice as large, then downsampled
LINE = 9              # outline width on the page
INK = (45, 42, 60, 255)

# Clearly different colours; each picture takes some of them.
RED = (230, 57, 60)
ORANGE = (250, 140, 30)
YELLOW = (252, 214, 40)
GREEN = (70, 180, 70)
SKY = (110, 195, 245)
BLUE = (45, 85, 210)
PURPLE = (150, 85, 205)
PINK = (248, 135, 190)
BROWN = (150, 92, 48)
GREY = (150, 150, 160)
DARK = (70, 70, 80)


# ---------------------------------------------------------------- geometry (y down while drawing)

def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ellipse(cx, cy, rx, ry, n=48, turn=0.0):
    t = math.radians(turn)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * math.cos(t) - y * math.sin(t), cy + x * math.sin(t) + y * math.cos(t)))
    return pts


def circle(cx, cy, r, n=40):
    return ellipse(cx, cy, r, r, n)


def star(cx, cy, r, inner=0.5, n=5):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + math.pi * i / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def ellipse_band(cx, cy, rx, ry, x0, x1, n=12):
    """The part of an ellipse between two upright lines (a stripe on a fish)."""
    top, bottom = [], []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        h = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - h))
        bottom.append((x, cy + h))
    return top + bottom[::-1]


def wave(x0, x1, y, depth, amp, n=40, waves=3):
    """A strip with a wavy top (sea, grass)."""
    pts = [(x0 + (x1 - x0) * i / n, y + amp * math.sin(2 * math.pi * waves * i / n)) for i in range(n + 1)]
    return pts + [(x1, y + depth), (x0, y + depth)]


def mirror(pts):
    return [(PAGE - x, y) for x, y in pts][::-1]


# ---------------------------------------------------------------- the pictures
# Each returns (palette, shapes, extra lines); a shape is (number, polygon), a line a point list.

def house():
    pal = [RED, YELLOW, SKY, BROWN, GREEN, ORANGE, GREY]
    shapes = [
        (7, rect(605, 150, 725, 400)),                    # chimney, behind the roof
        (6, circle(140, 140, 90)),                        # sun
        (2, rect(220, 460, 780, 900)),                    # wall
        (1, [(150, 480), (500, 170), (850, 480)]),        # roof
        (3, circle(500, 370, 58)),                        # round window in the roof
        (4, rect(440, 680, 560, 900)),                    # door
        (3, rect(265, 530, 405, 660)),                    # windows
        (3, rect(595, 530, 735, 660)),
        (5, wave(0, 1000, 900, 100, 0, waves=0)),         # grass
        (5, circle(125, 850, 75)),                        # bushes
        (5, circle(875, 850, 75)),
    ]
    return pal, shapes, []


def fish():
    pal = [ORANGE, YELLOW, RED, DARK, SKY, GREEN]
    body = (480, 500, 300, 200)
    shapes = [
        (3, [(760, 500), (950, 320), (950, 680)]),        # tail
        (3, [(370, 345), (540, 150), (650, 345)]),        # fins, behind the body
        (3, [(410, 655), (540, 850), (620, 655)]),
        (1, ellipse(*body)),
        (2, ellipse_band(*body, 530, 630)),               # stripes
        (2, ellipse_band(*body, 670, 762)),
        (4, circle(320, 450, 52)),                        # eye
        (5, circle(130, 270, 56)),                        # bubbles
        (5, circle(215, 110, 52)),
        (5, circle(95, 430, 50)),
        (6, [(650, 1000), (655, 900), (690, 820), (680, 740), (770, 800), (785, 900), (770, 1000)]),   # weed
        (6, [(815, 1000), (830, 900), (870, 830), (975, 860), (930, 930), (935, 1000)]),
    ]
    lines = [[(250, 560), (300, 585), (350, 570)]]
    return pal, shapes, lines


def car():
    pal = [RED, SKY, DARK, GREY, YELLOW]
    shapes = [
        (5, circle(140, 150, 85)),                        # sun
        (4, rect(0, 840, 1000, 960)),                     # road
        # the body with its cabin, one piece of one colour
        (1, [(90, 520), (110, 490), (250, 490), (330, 300), (690, 300), (770, 490), (910, 490), (930, 520),
             (930, 720), (90, 720)]),
        (2, [(300, 470), (355, 340), (490, 340), (490, 470)]),  # windows
        (2, [(530, 470), (530, 340), (665, 340), (720, 470)]),
        (3, circle(270, 740, 105)),                       # wheels
        (3, circle(740, 740, 105)),
        (5, circle(870, 582, 48)),                        # headlight
    ]
    # the door, and the hubs drawn on the wheels
    lines = [[(510, 490), (510, 700)], [(565, 560), (625, 560)], ellipse(270, 740, 44, 44, n=40) + [(314, 740)],
             ellipse(740, 740, 44, 44, n=40) + [(784, 740)]]
    return pal, shapes, lines


def boat():
    pal = [BROWN, RED, YELLOW, GREEN, BLUE, ORANGE, SKY]
    shapes = [
        (6, circle(150, 150, 92)),                        # sun
        (5, wave(0, 1000, 770, 230, 22, waves=4)),        # sea
        (1, [(140, 640), (860, 640), (730, 810), (270, 810)]),  # hull
        (2, [(470, 250), (470, 610), (210, 610)]),        # sails
        (3, [(530, 190), (530, 610), (850, 610)]),
        (4, [(512, 45), (700, 112), (512, 180)]),         # flag
        (7, circle(380, 722, 47)),                        # portholes
        (7, circle(620, 722, 47)),
    ]
    lines = [[(500, 45), (500, 640)]]                     # the mast
    return pal, shapes, lines


def rocket():
    pal = [RED, GREY, SKY, ORANGE, YELLOW, PURPLE]
    shapes = [
        (5, star(150, 190, 118, inner=0.56)),             # stars
        (5, star(858, 300, 112, inner=0.56)),
        (6, circle(878, 898, 84)),                        # planet
        (4, [(400, 720), (600, 720), (500, 975)]),        # flame
        (1, [(380, 510), (200, 810), (380, 735)]),        # fins
        (1, [(620, 510), (800, 810), (620, 735)]),
        (2, rect(380, 330, 620, 730)),                    # body
        (1, [(380, 335), (500, 100), (620, 335)]),        # nose
        (3, circle(500, 460, 72)),                        # window
    ]
    return pal, shapes, []


def cat():
    pal = [ORANGE, PINK, GREEN, BLUE, RED]
    left_ear = [(210, 400), (245, 135), (440, 275)]
    shapes = [
        (2, left_ear),                                    # pink ears
        (2, mirror(left_ear)),
        (1, circle(500, 540, 300)),                       # head
        (3, ellipse(380, 470, 58, 76)),                   # eyes
        (3, ellipse(620, 470, 58, 76)),
        (2, [(415, 565), (585, 565), (500, 705)]),        # nose
        (4, [(500, 860), (345, 770), (345, 950)]),        # bow tie
        (4, [(500, 860), (655, 770), (655, 950)]),
        (5, circle(500, 860, 48)),
    ]
    lines = [[(500, 705), (500, 735), (445, 770)], [(500, 735), (555, 770)],
             [(300, 640), (150, 605)], [(300, 675), (150, 700)], [(700, 640), (850, 605)], [(700, 675), (850, 700)]]
    return pal, shapes, lines


def butterfly():
    pal = [PURPLE, PINK, YELLOW, BROWN]
    up = ellipse(310, 370, 200, 165, turn=-20)
    low = ellipse(345, 690, 155, 125, turn=25)
    shapes = [
        (1, up),
        (1, mirror(up)),
        (2, low),
        (2, mirror(low)),
        (3, circle(290, 360, 62)),                        # spots
        (3, circle(710, 360, 62)),
        (3, circle(330, 700, 52)),
        (3, circle(670, 700, 52)),
        (4, ellipse(500, 540, 48, 250)),                  # body
        (4, circle(500, 255, 62)),                        # head
    ]
    lines = [[(480, 200), (440, 120), (400, 90)], [(520, 200), (560, 120), (600, 90)]]
    return pal, shapes, lines


def tree():
    pal = [BROWN, GREEN, RED, ORANGE, SKY]
    shapes = [
        (4, circle(850, 140, 85)),                        # sun
        (5, ellipse(190, 160, 130, 65)),                  # cloud
        (1, rect(430, 580, 570, 910)),                    # trunk
        (2, circle(500, 400, 245)),                       # leaves
        (3, circle(385, 320, 50)),                        # apples
        (3, circle(615, 300, 50)),
        (3, circle(405, 505, 50)),
        (3, circle(625, 490, 50)),
        (2, wave(0, 1000, 900, 100, 12, waves=5)),        # grass
    ]
    return pal, shapes, []


PICTURES = [
    ("house", house), ("fish", fish), ("car", car), ("boat", boat),
    ("rocket", rocket), ("cat", cat), ("butterfly", butterfly), ("tree", tree),
]


# ---------------------------------------------------------------- output

def shape_mask(poly, size=PAGE, scale=1):
    m = Image.new("L", (size * scale, size * scale), 0)
    ImageDraw.Draw(m).polygon([(x * scale, y * scale) for x, y in poly], fill=255)
    return m


def visible_masks(shapes):
    """What is left of each shape once the later ones are drawn over it."""
    masks = [shape_mask(p) for _, p in shapes]
    out = []
    for i, m in enumerate(masks):
        v = m.copy()
        for later in masks[i + 1:]:
            v.paste(0, mask=later)
        out.append(v)
    return out


# A finger-sized spot: every shape a child taps holds a disc this wide (8 % of the shorter side
# of an upright phone, on whose 1080-px width the 1000-px page is drawn at 1000 px).
TAP_DIAMETER = 88
# A label's digit with its white rim is about 54 px high; it keeps this far from any line.
LABEL_CLEAR = 34


def distance_inside(mask):
    """Each pixel's distance to the nearest pixel outside `mask` (the page's edge counts)."""
    padded = np.pad(np.asarray(mask, np.uint8), 1)
    return cv2.distanceTransform(padded, cv2.DIST_L2, 5)[1:-1, 1:-1]


def label_point(mask, ink):
    """The visible point farthest from the shape's edge and from every drawn line, and how far
    that is."""
    free = np.asarray(mask, bool) & (np.asarray(ink) < 48)
    d = distance_inside(free)
    y, x = np.unravel_index(int(np.argmax(d)), d.shape)
    return (int(x), int(y)), float(d[y, x])


def draw_outline(shapes, lines):
    """Lines where what shows changes from one shape to another (or to the page), so a shape
    partly under another one shows only its visible edge, plus the picture's extra lines."""
    big = PAGE * SS
    top = Image.new("L", (big, big), 0)
    for i, (_, poly) in enumerate(shapes):
        ImageDraw.Draw(top).polygon([(x * SS, y * SS) for x, y in poly], fill=i + 1)
    t = np.asarray(top).astype(np.int16)
    edge = np.zeros(t.shape, bool)
    edge[:, 1:] |= t[:, 1:] != t[:, :-1]
    edge[1:, :] |= t[1:, :] != t[:-1, :]
    ink = Image.fromarray((edge * 255).astype(np.uint8))
    size = LINE * SS
    size += 1 - size % 2
    ink = ink.filter(ImageFilter.MaxFilter(size))
    d = ImageDraw.Draw(ink)
    w = LINE * SS
    for line in lines:
        pts = [(x * SS, y * SS) for x, y in line]
        d.line(pts, fill=255, width=w, joint="curve")
        for x, y in (pts[0], pts[-1]):
            d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
    alpha = ink.resize((PAGE, PAGE), Image.LANCZOS)
    img = Image.new("RGBA", (PAGE, PAGE), INK)
    img.putalpha(alpha)
    return img


def draw_icon(pal, shapes, outline, side=300):
    img = Image.new("RGBA", (PAGE, PAGE), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    for number, poly in shapes:
        d.polygon(poly, fill=pal[number - 1] + (255,))
    img.alpha_composite(outline)
    # Rounded corners, to sit inside the list's rounded card.
    corners = Image.new("L", (PAGE, PAGE), 0)
    ImageDraw.Draw(corners).rounded_rectangle([0, 0, PAGE - 1, PAGE - 1], radius=90, fill=255)
    img.putalpha(corners)
    return img.resize((side, side), Image.LANCZOS)


def credit():
    path = os.path.join(CONTENT, "CREDITS.md")
    text = open(path, encoding="utf-8").read()
    line = "- `Numbers/*`: colour-by-numbers pictures drawn by tools/make_numbers.py"
    if line not in text:
        with open(path, "a", encoding="utf-8") as f:
            f.write("\n## Colour by numbers\n\n" + line + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = []
    for name, make in PICTURES:
        pal, shapes, lines = make()
        outline = draw_outline(shapes, lines)
        outline.save(os.path.join(OUT, f"{name}_outline.png"), optimize=True)
        draw_icon(pal, shapes, outline).save(os.path.join(OUT, f"{name}_icon.png"), optimize=True)
        entries = []
        ink = outline.getchannel("A")
        for k, ((number, poly), mask) in enumerate(zip(shapes, visible_masks(shapes))):
            visible = np.asarray(mask) > 0
            (lx, ly), clear = label_point(visible, ink)
            room = 2 * float(distance_inside(visible)[ly, lx])
            if room < TAP_DIAMETER or clear < LABEL_CLEAR:
                print(f"{name}: shape {k} (number {number}) holds a {room:.0f}-px spot round its label, "
                      f"which lies {clear:.0f} px from a line: too small")
            entries.append({
                "number": number,
                "points": [[round(x, 1), round(PAGE - y, 1)] for x, y in poly],
                "label": [lx, PAGE - ly],
            })
        pictures.append({
            "name": name,
            "icon": f"Numbers/{name}_icon.png",
            "outline": f"Numbers/{name}_outline.png",
            "size": [PAGE, PAGE],
            "colors": [list(c) for c in pal],
            "shapes": entries,
        })
        print(f"{name}: {len(pal)} numbers, {len(shapes)} shapes")
    with open(os.path.join(OUT, "pictures.json"), "w", encoding="utf-8") as f:
        json.dump({"pictures": pictures}, f, indent=1)
        f.write("\n")
    credit()


if __name__ == "__main__":
    main()
