#!/usr/bin/python3
"""Match-the-shadow levels: ten levels of coloured pieces (the stickers of content/Stickers) and
their shadows, from two pieces in level 1 up to six in level 10.

A shadow is its piece's own alpha filled with one dark colour, so the match is exact. Shadows lie
on a grid in one part of the level panel and the pieces wait on a grid in another (the top and
the bottom of an upright screen, the right and the left of a wide one), never straight under
their own shadow. Positions are fractions of the level panel, y up.

Writes content/Shadow/<piece>_shadow.png, content/Shadow/level_<n>.png (the level button: the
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
    line = ("- `Shadow/*`: match-the-shadow shadows and level buttons made by tools/make_shadow.py from "
            "the stickers above (each shadow is its sticker's own outline)")
    if line not in text:
        with open(path, "a", encoding="utf-8") as f:
            f.write("\n## Match the shadow\n\n" + line + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    made = set()
    levels = []
    for n, names in enumerate(LEVELS, start=1):
        count = len(names)
        shadows_tall = grid(count, 0.0, 1.0, 0.5, 0.97)
        trays_tall = grid(count, 0.0, 1.0, 0.03, 0.44)
        shadows_wide = grid(count, 0.5, 1.0, 0.03, 0.97)
        trays_wide = grid(count, 0.0, 0.5, 0.03, 0.97)
        order = tray_order(count)
        pieces = []
        for i, name in enumerate(names):
            if name not in made:
                picture = Image.open(os.path.join(CONTENT, "Stickers", name + ".png")).convert("RGBA")
                shadow_of(picture).save(os.path.join(OUT, name + "_shadow.png"), optimize=True)
                made.add(name)
            pieces.append({
                "picture": f"Stickers/{name}.png",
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
