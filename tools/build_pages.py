#!/usr/bin/python3
"""Render every colouring page named in tools/catalogue.json.

Each picture has a source:
  blank            a pure white page (picture 0 of every category)
  clipart:REL.svg  a file under /usr/share/openclipart/svg, through lineart.make_page
  shape:NAME       a drawing of tools/shapes.py, shapes_simple.py, shapes_young.py or shapes_motifs.py,
                   through the same renderer
and optional "options" passed on to make_page (dark, outline_fills, close, speck).
Writes content/Origine/<Category>/<name>.png (1080 x 1500) and
content/Display/<Category>/<name>.png (270 x 375); pages no longer listed are removed.
Usage: build_pages.py [--only NAME ...]
"""
import argparse
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import lineart  # noqa: E402
import shapes  # noqa: E402
import shapes_motifs  # noqa: E402
import shapes_simple  # noqa: E402
import shapes_young  # noqa: E402

DRAWINGS = {**shapes.DRAWINGS, **shapes_simple.DRAWINGS, **shapes_young.DRAWINGS, **shapes_motifs.DRAWINGS}

CONTENT = os.path.join(HERE, "..", "content")
CLIP = "/usr/share/openclipart/svg"


def build(job):
    cat, pic = job
    name, src = pic["name"], pic["source"]
    opts = pic.get("options", {})
    if src == "blank":
        rgba = np.full((lineart.PAGE_H, lineart.PAGE_W, 4), 255, np.uint8)
    elif src.startswith("clipart:"):
        rgba = lineart.make_page(os.path.join(CLIP, src[8:]), **opts)
    elif src.startswith("shape:"):
        rgba = lineart.make_page(None, svg_text=DRAWINGS[src[6:]](), **opts)
    else:
        raise ValueError(f"{cat}/{name}: unknown source {src}")
    lineart.save_png(rgba, os.path.join(CONTENT, "Origine", cat, name + ".png"))
    lineart.save_png(lineart.display_image(rgba), os.path.join(CONTENT, "Display", cat, name + ".png"))
    return f"{cat}/{name}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*")
    args = ap.parse_args()
    with open(os.path.join(HERE, "catalogue.json")) as fh:
        catalogue = json.load(fh)
    jobs = []
    wanted = {}
    for c in catalogue["categories"]:
        wanted[c["name"]] = {p["name"] for p in c["pictures"]}
        for p in c["pictures"]:
            if not args.only or p["name"] in args.only:
                jobs.append((c["name"], p))
    with ProcessPoolExecutor() as ex:
        for done in ex.map(build, jobs, chunksize=1):
            print(done, flush=True)
    if not args.only:
        for kind in ("Origine", "Display"):
            base = os.path.join(CONTENT, kind)
            for cat in os.listdir(base):
                for f in os.listdir(os.path.join(base, cat)):
                    if f[:-4] not in wanted.get(cat, ()):
                        os.remove(os.path.join(base, cat, f))


if __name__ == "__main__":
    main()
