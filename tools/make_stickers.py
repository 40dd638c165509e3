#!/usr/bin/python3
"""Stickers: coloured clip art (and a few shapes drawn here) with transparency,
cropped to the drawing and centred on a 256 x 256 square.
The list is the "stickers" section of tools/catalogue.json.
Writes content/Stickers/<name>.png.
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
CLIP = "/usr/share/openclipart/svg"
SIZE = 256
MARGIN = 8

sys.path.insert(0, HERE)
from shapes import star_pts  # noqa: E402


def _svg(body, w=400, h=400):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>')


def _pts(pts):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


DRAWN = {
    "star": lambda: _svg(f'<polygon points="{_pts(star_pts(200, 210, 190, 85))}" fill="#ffd21f" '
                         f'stroke="#f08a00" stroke-width="14" stroke-linejoin="round"/>'
                         '<circle cx="165" cy="200" r="12" fill="#5a3200"/><circle cx="235" cy="200" r="12" fill="#5a3200"/>'
                         '<path d="M170,240 Q200,265 230,240" fill="none" stroke="#5a3200" stroke-width="9" stroke-linecap="round"/>'),
    "heart": lambda: _svg('<path d="M200,360 C80,270 20,200 40,120 C60,40 170,30 200,110 C230,30 340,40 360,120 '
                          'C380,200 320,270 200,360 Z" fill="#ff3b6b" stroke="#c2164a" stroke-width="14" stroke-linejoin="round"/>'
                          '<ellipse cx="110" cy="120" rx="28" ry="18" fill="#ffffff" opacity="0.7" transform="rotate(-35 110 120)"/>'),
    "sun": lambda: _svg("".join(
        f'<polygon points="{_pts([(200 + 120 * np.cos(a - 0.2), 200 + 120 * np.sin(a - 0.2)), (200 + 190 * np.cos(a), 200 + 190 * np.sin(a)), (200 + 120 * np.cos(a + 0.2), 200 + 120 * np.sin(a + 0.2))])}" '
        f'fill="#ffb300" stroke="#f07800" stroke-width="8" stroke-linejoin="round"/>'
        for a in np.linspace(0, 2 * np.pi, 12, endpoint=False))
        + '<circle cx="200" cy="200" r="125" fill="#ffd93b" stroke="#f07800" stroke-width="10"/>'
        '<circle cx="160" cy="180" r="13" fill="#6b3a00"/><circle cx="240" cy="180" r="13" fill="#6b3a00"/>'
        '<path d="M150,230 Q200,275 250,230" fill="none" stroke="#6b3a00" stroke-width="10" stroke-linecap="round"/>'),
    "rainbow": lambda: _svg("".join(
        f'<path d="M{200 - r},260 A{r},{r} 0 0 1 {200 + r},260" fill="none" stroke="{c}" stroke-width="26"/>'
        for r, c in zip(range(180, 40, -26), ["#ff3b3b", "#ff9a1f", "#ffe11f", "#3cc94a", "#2f8cff", "#8a4dff"]))
        + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#b8c8e8" stroke-width="6"/>'
                  for x, y, r in [(35, 265, 30), (70, 250, 38), (100, 275, 28), (300, 275, 28), (330, 250, 38), (365, 265, 30)]),
        400, 320),
}


def render_svg(path_or_text, width=900):
    with tempfile.TemporaryDirectory() as td:
        if "<svg" in path_or_text[:2000]:
            p = os.path.join(td, "in.svg")
            with open(p, "w") as fh:
                fh.write(path_or_text)
        else:
            p = path_or_text
        o = os.path.join(td, "o.png")
        subprocess.run(["rsvg-convert", "-w", str(width), "-a", "-o", o, p], check=True,
                       stderr=subprocess.DEVNULL)
        return Image.open(o).convert("RGBA")


def without_text(path):
    """SVG text of a clip-art file without its lettering (names and captions)."""
    import xml.etree.ElementTree as ET
    ET.register_namespace("", "http://www.w3.org/2000/svg")
    ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")
    root = ET.parse(path).getroot()
    for parent in list(root.iter()):
        for el in list(parent):
            if el.tag.rsplit("}", 1)[-1] in ("text", "flowRoot"):
                parent.remove(el)
    return ET.tostring(root, encoding="unicode")


def build(item):
    name, src = item["name"], item["source"]
    if src.startswith("drawn:"):
        im = render_svg(DRAWN[src[6:]](), 900)
    else:
        text = without_text(os.path.join(CLIP, src[8:]))
        im = render_svg(text, 900)
        # the drawing may be small on a large canvas: render again at a useful scale
        bb = im.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
        if bb and max(bb[2] - bb[0], bb[3] - bb[1]) < 600:
            k = 900 / max(bb[2] - bb[0], bb[3] - bb[1])
            im = render_svg(text, int(900 * k))
    bb = im.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    im = im.crop(bb)
    side = max(im.size)
    sq = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    sq.paste(im, ((side - im.width) // 2, (side - im.height) // 2))
    inner = SIZE - 2 * MARGIN
    sq = sq.resize((inner, inner), Image.LANCZOS)
    out = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    out.paste(sq, (MARGIN, MARGIN))
    os.makedirs(os.path.join(CONTENT, "Stickers"), exist_ok=True)
    out.save(os.path.join(CONTENT, "Stickers", name + ".png"), optimize=True)
    return name


def main():
    with open(os.path.join(HERE, "catalogue.json")) as fh:
        items = json.load(fh)["stickers"]
    with ProcessPoolExecutor() as ex:
        print(" ".join(ex.map(build, items)))
    keep = {i["name"] + ".png" for i in items}
    for f in os.listdir(os.path.join(CONTENT, "Stickers")):
        if f not in keep:
            os.remove(os.path.join(CONTENT, "Stickers", f))


if __name__ == "__main__":
    main()
