#!/usr/bin/python3
"""Contact sheets of the pack for looking at (not shipped): one per category of
colouring pages in the book's order, each labelled with its place, plus stickers, patterns
(tiled 3 x 3), glow pictures and icons.
Usage: contact_sheet.py [OUTDIR]   (default /tmp/crayonbox-sheets)
"""
import glob
import json
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")


def sheet(files, out, tw, th, cols=8, bg=(200, 200, 255), tile3=False, numbered=False):
    if not files:
        return
    rows = (len(files) + cols - 1) // cols
    s = Image.new("RGB", (cols * tw, rows * (th + 14)), bg)
    d = ImageDraw.Draw(s)
    for i, f in enumerate(files):
        im = Image.open(f).convert("RGBA")
        if tile3:
            t = Image.new("RGBA", (im.width * 3, im.height * 3))
            for y in range(3):
                for x in range(3):
                    t.paste(im, (x * im.width, y * im.height))
            im = t
        im.thumbnail((tw - 4, th - 4))
        x, y = (i % cols) * tw, (i // cols) * (th + 14)
        checker = Image.new("RGBA", im.size, (255, 255, 255, 255))
        checker.alpha_composite(im)
        s.paste(checker.convert("RGB"), (x + 2, y + 2))
        label = os.path.basename(f)[:-4]
        d.text((x + 3, y + th), (f"{i} {label}" if numbered else label)[:28], fill=(0, 0, 0))
    s.save(out)
    print(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/crayonbox-sheets"
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(CONTENT, "ImageManager.json")) as fh:
        categories = json.load(fh)["Categories"]
    for c in categories:
        sheet([os.path.join(CONTENT, i["DisplayImage"]) for i in c["imageInfos"]],
              os.path.join(out, f"pages_{c['CategoryName']}.png"), 200, 278, numbered=True)
    sheet(sorted(glob.glob(os.path.join(CONTENT, "Stickers", "*.png"))), os.path.join(out, "stickers.png"), 160, 160)
    sheet(sorted(glob.glob(os.path.join(CONTENT, "Patterns", "*.png"))), os.path.join(out, "patterns.png"), 200, 200,
          cols=6, tile3=True)
    sheet(sorted(glob.glob(os.path.join(CONTENT, "Glow", "*.png"))), os.path.join(out, "glow.png"), 200, 278)
    sheet(sorted(glob.glob(os.path.join(CONTENT, "MoreGames", "*.png"))), os.path.join(out, "moregames.png"), 160, 160)
    promo = sorted(glob.glob(os.path.join(CONTENT, "promo-server", "Content", "Cross Promo", "*.png")),
                   key=lambda f: int(os.path.basename(f)[:-4]))
    sheet(promo, os.path.join(out, "promo.png"), 160, 160)


if __name__ == "__main__":
    main()
