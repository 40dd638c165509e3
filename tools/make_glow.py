#!/usr/bin/python3
"""Glow pictures: a softly lit outline on a dark night-blue ground for the neon strokes
to trace. The outline comes from the same renderer as the colouring pages (a shape
of tools/shapes.py or a clip-art file), made bold (the glow book shows it as a small
tile, and a child traces it with a finger), tinted a bright colour and given a halo,
yet kept below the brightness of the strokes drawn over it. 1080 x 1500, opaque.
The list is the "glow" section of tools/catalogue.json; writes content/Glow/<name>.png.
Usage: tools/make_glow.py [--only NAME...]
"""
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

import cv2
import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import glow_shapes  # noqa: E402
import lineart  # noqa: E402
import shapes  # noqa: E402

DRAWINGS = {**shapes.DRAWINGS, **glow_shapes.GLOW_DRAWINGS}

CONTENT = os.path.join(HERE, "..", "content")
CLIP = "/usr/share/openclipart/svg"

TINTS = [(120, 150, 255), (200, 130, 255), (90, 210, 235), (255, 175, 110), (130, 225, 140),
         (255, 125, 190)]


def background(h, w):
    y = np.linspace(0, 1, h)[:, None]
    top = np.array([8, 11, 30], np.float32)
    bottom = np.array([18, 24, 58], np.float32)
    g = top + (bottom - top) * y[..., None]
    return np.broadcast_to(g, (h, w, 3)).astype(np.float32).copy()


def build(job):
    idx, item = job
    src = item["source"]
    opts = dict(fit=(0.78, 0.72))
    if src.startswith("shape:"):
        page = lineart.make_page(None, svg_text=DRAWINGS[src[6:]](), **opts)
    else:
        page = lineart.make_page(os.path.join(CLIP, src[8:]), **opts)
    ink = (255 - page[..., 0].astype(np.float32)) / 255.0
    # bold lines (about 18 px) with soft edges: they still read in the book's small tiles
    ink = cv2.dilate(ink, cv2.getStructuringElement(cv2.MORPH_ELLIPSE, (13, 13)))
    ink = cv2.GaussianBlur(ink, (0, 0), 1.2)
    near = cv2.GaussianBlur(ink, (0, 0), 10)
    far = cv2.GaussianBlur(ink, (0, 0), 34)
    tint = np.array(item.get("tint", TINTS[idx % len(TINTS)]), np.float32)
    # the line's own light: the tint a little towards white, short of a stroke's white core
    core = tint * 0.8 + 255 * 0.2
    bg = background(*ink.shape)
    img = bg + (near * 0.55 + far * 0.3)[..., None] * tint * 0.6
    img = img * (1 - ink[..., None] * 0.9) + ink[..., None] * 0.9 * core
    img = np.clip(img, 0, 255).astype(np.uint8)
    rgba = np.dstack([img, np.full(ink.shape, 255, np.uint8)])
    out = os.path.join(CONTENT, "Glow", item["name"] + ".png")
    lineart.save_png(rgba, out)
    return item["name"]


def main():
    with open(os.path.join(HERE, "catalogue.json")) as fh:
        items = json.load(fh)["glow"]
    os.makedirs(os.path.join(CONTENT, "Glow"), exist_ok=True)
    # --only NAME... remakes some pictures and leaves the others as they are
    only = set(sys.argv[sys.argv.index("--only") + 1:]) if "--only" in sys.argv else None
    jobs = [(i, item) for i, item in enumerate(items) if only is None or item["name"] in only]
    with ProcessPoolExecutor() as ex:
        print(" ".join(ex.map(build, jobs)))
    if only is not None:
        return
    keep = {i["name"] + ".png" for i in items}
    for f in os.listdir(os.path.join(CONTENT, "Glow")):
        if f not in keep:
            os.remove(os.path.join(CONTENT, "Glow", f))


if __name__ == "__main__":
    main()
