#!/usr/bin/python3
"""Checks the mini-games' content before it ships: the colour-by-numbers pictures
(content/Numbers/pictures.json) and the match-the-shadow levels (content/Shadow/levels.json).

Pictures: at least 8; each with 4 to 8 numbers whose colours differ clearly, 8 to 30 shapes,
every number with a shape and every shape's number in the palette, outlines of 3 points or more;
with Pillow, every shape holds round its label a finger-sized spot of what later shapes leave of
it (88 px across where the page is drawn at 1000 px on a 1080-wide screen: 8 % of the shorter
side of an upright phone), and the label keeps clear of every drawn line.
Levels: exactly ten, from 2 pieces (level 1) to 6 (level 10), never fewer than the level before;
every piece with a picture and a shadow; shadows apart from one another and from the tray on an
upright and a wide screen; with Pillow, each shadow exactly its piece's outline in one colour,
and no two pieces of a level with nearly the same outline.

Prints each failure and exits 1 if there is any. Without Pillow the picture checks are skipped
(and said so); the data checks still run.
Usage: tools/check_minigames.py [--numbers FILE] [--shadow FILE] [--content DIR]
"""
import argparse
import itertools
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "content"))

try:
    from PIL import Image, ImageChops, ImageDraw
except ImportError:  # the data checks need no more than the standard library
    Image = None

TAP_DIAMETER = 88      # screen px of the spot a shape holds round its label, on a 1080-wide screen
LABEL_CLEAR = 34       # screen px between a label and the nearest line
SCREEN_PER_PAGE = 1.0  # a 1000-px page is drawn at 1000 px on a 1080-wide screen
INK = 48               # outline alpha from which a pixel counts as a line
MIN_COLOUR_GAP = 70    # RGB distance between two numbers' colours
# Level boards in canvas units (the safe area below the 200-unit top bar).
BOARDS = {"upright": (1080, 1720, "shadowAt", "trayAt"), "wide": (1920, 880, "shadowAtWide", "trayAtWide")}
TRAY_SCALE = 0.8


def read_list(path, key, fail):
    """The list under `key` of the JSON file, or None (and a failure) when it cannot be read."""
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)[key]
    except (OSError, ValueError, KeyError, TypeError) as e:
        fail(f"{path}: not readable ({e})")
        return None


def check_pictures(path, content, fail):
    pictures = read_list(path, "pictures", fail)
    if pictures is None:
        return
    if len(pictures) < 8:
        fail(f"{path}: {len(pictures)} pictures, at least 8 wanted")
    for index, p in enumerate(pictures):
        name = f"picture {index} ({p.get('name', '?')})"
        colours = p.get("colors", [])
        shapes = p.get("shapes", [])
        if not 4 <= len(colours) <= 8:
            fail(f"{name}: {len(colours)} numbers, 4 to 8 wanted")
        if not 8 <= len(shapes) <= 30:
            fail(f"{name}: {len(shapes)} shapes, 8 to 30 wanted")
        for (i, a), (j, b) in itertools.combinations(enumerate(colours), 2):
            if math.dist(a, b) < MIN_COLOUR_GAP:
                fail(f"{name}: colours of numbers {i + 1} and {j + 1} are too alike")
        used = set()
        for k, s in enumerate(shapes):
            n = s.get("number")
            if not isinstance(n, int) or not 1 <= n <= len(colours):
                fail(f"{name}: shape {k} has number {n}, outside the palette")
            if len(s.get("points", [])) < 3:
                fail(f"{name}: shape {k} has no outline")
            if "label" not in s:
                fail(f"{name}: shape {k} has no label")
            used.add(n)
        for n in range(1, len(colours) + 1):
            if n not in used:
                fail(f"{name}: number {n} has no shape")
        for key in ("icon", "outline"):
            if not os.path.isfile(os.path.join(content, p.get(key, ""))):
                fail(f"{name}: {key} file {p.get(key)!r} missing")
        if Image is not None and shapes and all(len(s.get("points", [])) >= 3 for s in shapes):
            check_visible(name, p, content, fail)


def disc(size, centre, radius):
    m = Image.new("L", size, 0)
    x, y = centre
    ImageDraw.Draw(m).ellipse([x - radius, y - radius, x + radius, y + radius], fill=255)
    return m


def check_visible(name, p, content, fail):
    w, h = (int(v) for v in p.get("size", [1000, 1000]))
    if w * SCREEN_PER_PAGE > 1080:
        fail(f"{name}: wider than the screen")
    ink = None
    try:
        with Image.open(os.path.join(content, p.get("outline", ""))) as outline:
            if outline.size == (w, h):
                ink = outline.convert("RGBA").getchannel("A").point(lambda v: 255 if v >= INK else 0)
    except OSError:
        pass  # a missing outline is reported with the files
    masks = []
    for s in p["shapes"]:
        m = Image.new("L", (w, h), 0)
        ImageDraw.Draw(m).polygon([(x, h - y) for x, y in s["points"]], fill=255)
        masks.append(m)
    for k, s in enumerate(p["shapes"]):
        visible = masks[k].copy()
        for later in masks[k + 1:]:
            visible.paste(0, mask=later)
        lx, ly = (int(round(v)) for v in s["label"])
        centre = (lx, h - ly)
        spot = disc((w, h), centre, TAP_DIAMETER / SCREEN_PER_PAGE / 2)
        if ImageChops.darker(spot, ImageChops.invert(visible)).getbbox():
            fail(f"{name}: shape {k} (number {s['number']}) holds no {TAP_DIAMETER}-px spot round its label")
            continue
        if ink is not None and ImageChops.darker(disc((w, h), centre, LABEL_CLEAR / SCREEN_PER_PAGE), ink).getbbox():
            fail(f"{name}: shape {k} (number {s['number']}) has its label within {LABEL_CLEAR} px of a line")


def rect_at(at, size, board, scale=1.0):
    bw, bh = board
    half = size * scale / 2
    return (at[0] * bw - half, at[1] * bh - half, at[0] * bw + half, at[1] * bh + half)


def overlap(a, b, margin=0.0):
    return a[0] < b[2] + margin and b[0] < a[2] + margin and a[1] < b[3] + margin and b[1] < a[3] + margin


def check_levels(path, content, fail):
    levels = read_list(path, "levels", fail)
    if levels is None:
        return
    if len(levels) != 10:
        fail(f"{path}: {len(levels)} levels, exactly 10 wanted")
    counts = [len(level.get("pieces", [])) for level in levels]
    if counts and (counts[0] != 2 or counts[-1] != 6):
        fail(f"{path}: levels hold {counts} pieces; level 1 wants 2 and level 10 wants 6")
    for n, (a, b) in enumerate(zip(counts, counts[1:]), start=2):
        if b < a:
            fail(f"level {n}: fewer pieces than level {n - 1}")
    for n, level in enumerate(levels, start=1):
        pieces = level.get("pieces", [])
        if not 2 <= len(pieces) <= 6:
            fail(f"level {n}: {len(pieces)} pieces, 2 to 6 wanted")
        if not os.path.isfile(os.path.join(content, level.get("icon", ""))):
            fail(f"level {n}: button picture {level.get('icon')!r} missing")
        complete = True
        for k, piece in enumerate(pieces):
            for key in ("picture", "shadow"):
                if not piece.get(key):
                    fail(f"level {n}: piece {k} has no {key}")
                    complete = False
                elif not os.path.isfile(os.path.join(content, piece[key])):
                    fail(f"level {n}: piece {k} {key} file {piece[key]!r} missing")
                    complete = False
            for key in ("shadowAt", "trayAt", "shadowAtWide", "trayAtWide"):
                if len(piece.get(key, [])) != 2:
                    fail(f"level {n}: piece {k} has no {key}")
                    complete = False
        if not complete:
            continue
        check_places(n, pieces, fail)
        if Image is not None:
            check_silhouettes(n, pieces, content, fail)


def check_places(n, pieces, fail):
    for board_name, (bw, bh, shadow_key, tray_key) in BOARDS.items():
        board = (bw, bh)
        shadows = [rect_at(p[shadow_key], p.get("size", 230), board) for p in pieces]
        trays = [rect_at(p[tray_key], p.get("size", 230), board, TRAY_SCALE) for p in pieces]
        for k, r in enumerate(shadows + trays):
            if r[0] < 0 or r[1] < 0 or r[2] > bw or r[3] > bh:
                fail(f"level {n} ({board_name}): {'shadow' if k < len(pieces) else 'piece'} "
                     f"{k % len(pieces)} runs off the board")
        # A drop must never be able to land between two shadows: keep a gap of a fifth of a piece.
        for (i, a), (j, b) in itertools.combinations(enumerate(shadows), 2):
            if overlap(a, b, margin=0.2 * pieces[i].get("size", 230)):
                fail(f"level {n} ({board_name}): shadows {i} and {j} are too close")
        for (i, a), (j, b) in itertools.combinations(enumerate(trays), 2):
            if overlap(a, b):
                fail(f"level {n} ({board_name}): pieces {i} and {j} overlap in the tray")
        for i, a in enumerate(shadows):
            for j, b in enumerate(trays):
                if overlap(a, b):
                    fail(f"level {n} ({board_name}): shadow {i} lies on the tray of piece {j}")


def check_silhouettes(n, pieces, content, fail):
    outlines = []
    for k, piece in enumerate(pieces):
        picture = Image.open(os.path.join(content, piece["picture"])).convert("RGBA")
        shadow = Image.open(os.path.join(content, piece["shadow"])).convert("RGBA")
        if picture.size != shadow.size or list(picture.getchannel("A").getdata()) != list(shadow.getchannel("A").getdata()):
            fail(f"level {n}: shadow of piece {k} is not its exact outline")
        colours = {px[:3] for px in shadow.getdata() if px[3] > 0}
        if len(colours) > 1:
            fail(f"level {n}: shadow of piece {k} has {len(colours)} colours, one wanted")
        small = picture.getchannel("A").resize((64, 64)).point(lambda a: 255 if a > 127 else 0)
        outlines.append(set(i for i, a in enumerate(small.getdata()) if a))
    for (i, a), (j, b) in itertools.combinations(enumerate(outlines), 2):
        if a and b and len(a & b) / len(a | b) > 0.85:
            fail(f"level {n}: pieces {i} and {j} have nearly the same outline")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", default=CONTENT)
    parser.add_argument("--numbers")
    parser.add_argument("--shadow")
    args = parser.parse_args()
    numbers = args.numbers or os.path.join(args.content, "Numbers", "pictures.json")
    shadow = args.shadow or os.path.join(args.content, "Shadow", "levels.json")
    failures = []
    fail = failures.append
    if Image is None:
        print("Pillow is not installed: the picture checks are skipped")
    check_pictures(numbers, args.content, fail)
    check_levels(shadow, args.content, fail)
    for f in failures:
        print("FAIL", f)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
