#!/usr/bin/python3
"""Match-the-shadow levels: ten levels of coloured pieces (the stickers of content/Stickers) and
their shadows, from two pieces in level 1 up to six in level 10.

A shadow is its piece's own alpha filled with one dark colour, so the match is exact. Shadows lie
on a grid in one part of the level panel and the pieces wait on a grid in another (the top and
the bottom of an upright screen, the right and the left of a wide one), never straight under
their own shadow. Positions are fractions of the level panel, y up.

Writes content/Shadow/<piece>_piece.png and <piece>_shadow.png (at the size they are drawn),
content/Shadow/level_<n>.png (the level button: the
level's shadows on a card) and content/Shadow/levels.json, and makes sure content/CREDITS.md
names this script. Nothing random: a rerun writes the same files.
Usage: tools/make_shadow.py
"""
import json
import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "content"))
OUT = os.path.join(CONTENT, "Shadow")
SHADOW = (44, 48, 86)
PIECE_SIZE = 230    # canvas units of a piece on its shadow
# The level board (the safe area below the 200-unit top bar) on an upright and a wide screen.
TALL = (1080, 1720)
WIDE = (1920, 880)

LEVELS = [
    ["star", "heart"],
    ["mushroom", "goldfish"],
    ["rocket", "ice_cream", "sun"],
    ["teddy_bear", "strawberry", "rainbow"],
    ["dinosaur", "balloons", "present", "flower"],
    ["flamingo", "butterfly", "heart", "mushroom"],
    ["bunny", "grapes", "star", "pink_car", "ice_cream"],
    ["sheep", "rocket", "flower", "goldfish", "birthday_cake"],
    ["cow", "dinosaur", "strawberry", "rainbow", "balloons", "teddy_bear"],
    ["bee", "flamingo", "sun", "present", "grapes", "rocket"],
]


def grid(n, x0, x1, y0, y1):
    """Centres of n cells in a box: two columns for 2 and 4, else three; a short last row centred."""
    cols = 2 if n in (2, 4) else min(3, n)
    rows = math.ceil(n / cols)
    out = []
    for r in range(rows):
        k = min(cols, n - r * cols)
        y = y1 - (r + 0.5) * (y1 - y0) / rows
        for c in range(k):
            x = x0 + (c + 0.5 + (cols - k) / 2) * (x1 - x0) / cols
            out.append([round(x, 4), round(y, 4)])
    return out


def snap(points, board):
    """Centres on whole pixels of a 1080x1920 or 1920x1080 screen's board, so a piece or shadow
    drawn there at its own size lands on whole pixels and is copied, not resampled."""
    w, h = board
    return [[round(round(x * w) / w, 6), round(round(y * h) / h, 6)] for x, y in points]


def tray_order(n):
    """Each piece in a tray cell other than the one under its shadow."""
    return [(i + 1) % n for i in range(n)]


def shadow_of(picture):
    alpha = picture.getchannel("A")
    shadow = Image.new("RGBA", picture.size, SHADOW + (255,))
    shadow.putalpha(alpha)
    return shadow


def level_button(pieces, side=256):
    img = Image.new("RGBA", (side * 2, side * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([8, 8, side * 2 - 8, side * 2 - 8], radius=70, fill=(255, 246, 214, 255),
                        outline=(250, 170, 60, 255), width=18)
    cells = grid(len(pieces), 0.12, 0.88, 0.12, 0.88)
    cell = int(side * 2 * 0.76 / (2 if len(pieces) <= 4 else 3))
    for name, (x, y) in zip(pieces, cells):
        s = shadow_of(Image.open(os.path.join(CONTENT, "Stickers", name + ".png")).convert("RGBA"))
        s = s.resize((cell, cell), Image.LANCZOS)
        img.alpha_composite(s, (int(x * side * 2 - cell / 2), int((1 - y) * side * 2 - cell / 2)))
    return img.resize((side, side), Image.LANCZOS)


def credit():
    path = os.path.join(CONTENT, "CREDITS.md")
    text = open(path, encoding="utf-8").read()
    line = ("- `Shadow/*`: match-the-shadow pieces, shadows and level buttons made by tools/make_shadow.py "
            "from the stickers above (each shadow is its piece's own outline)")
    if line not in text:
        with open(path, "a", encoding="utf-8") as f:
            f.write("\n## Match the shadow\n\n" + line + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    made = set()
    levels = []
    for n, names in enumerate(LEVELS, start=1):
        count = len(names)
        shadows_tall = snap(grid(count, 0.0, 1.0, 0.5, 0.97), TALL)
        trays_tall = snap(grid(count, 0.0, 1.0, 0.03, 0.44), TALL)
        shadows_wide = snap(grid(count, 0.5, 1.0, 0.03, 0.97), WIDE)
        trays_wide = snap(grid(count, 0.0, 0.5, 0.03, 0.97), WIDE)
        order = tray_order(count)
        pieces = []
        for i, name in enumerate(names):
            if name not in made:
                # Made at the size they are drawn on a 1080-wide screen, so the app copies them
                # as they are instead of resampling them every frame.
                picture = Image.open(os.path.join(CONTENT, "Stickers", name + ".png")).convert("RGBA")
                picture = picture.resize((PIECE_SIZE, PIECE_SIZE), Image.LANCZOS)
                picture.save(os.path.join(OUT, name + "_piece.png"), optimize=True)
                shadow_of(picture).save(os.path.join(OUT, name + "_shadow.png"), optimize=True)
                made.add(name)
            pieces.append({
                "picture": f"Shadow/{name}_piece.png",
                "shadow": f"Shadow/{name}_shadow.png",
                "shadowAt": shadows_tall[i],
                "trayAt": trays_tall[order[i]],
                "shadowAtWide": shadows_wide[i],
                "trayAtWide": trays_wide[order[i]],
                "size": PIECE_SIZE,
            })
        level_button(names).save(os.path.join(OUT, f"level_{n}.png"), optimize=True)
        levels.append({"icon": f"Shadow/level_{n}.png", "pieces": pieces})
        print(f"level {n}: {count} pieces")
    with open(os.path.join(OUT, "levels.json"), "w", encoding="utf-8") as f:
        json.dump({"levels": levels}, f, indent=1)
        f.write("\n")
    credit()


if __name__ == "__main__":
    main()
