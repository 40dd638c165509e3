#!/usr/bin/python3
"""Glow pictures: a dim outline on a dark night-blue ground for the neon strokes
to trace. The outline comes from the same renderer as the colouring pages (a shape
of tools/shapes.py or a clip-art file), thinned a little, tinted a soft colour and
given a faint halo. 1080 x 1500, opaque.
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

TINTS = [(110, 120, 190), (150, 110, 180), (100, 150, 170), (170, 130, 110), (120, 160, 120),
         (170, 110, 140)]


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
    # neon strokes are drawn over this: a thinner, softer outline reads better
    ink = cv2.erode(ink, np.ones((3, 3), np.uint8))
    halo = cv2.GaussianBlur(ink, (0, 0), 9)
    tint = np.array(item.get("tint", TINTS[idx % len(TINTS)]), np.float32)
    bg = background(*ink.shape)
    img = bg + halo[..., None] * tint * 0.35
    img = img * (1 - ink[..., None] * 0.85) + ink[..., None] * 0.85 * tint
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
