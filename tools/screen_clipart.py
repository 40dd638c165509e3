#!/usr/bin/python3
"""Help pick clip art: convert every SVG under the given folders into a trial colouring
page, score it with check_pages, and draw numbered contact sheets of the ones that pass
(or of all, with --all) so a person can choose by looking.

Usage: screen_clipart.py OUTDIR DIR [DIR...] [--outline-fills] [--all]
Writes OUTDIR/pages/*.png, OUTDIR/scores.json and OUTDIR/sheet_NN.png.
"""
import argparse
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_pages  # noqa: E402
import lineart  # noqa: E402

CLIP = "/usr/share/openclipart/svg"


def trial(job):
    src, out, outline = job
    try:
        rgba = lineart.make_page(src, dark=0.3, outline_fills=outline)
        lineart.save_png(rgba, out)
        r = check_pages.score(out)
        r["fail"] += check_pages.fingertip_faults(r)
        r["src"] = src
        return r
    except Exception as e:  # a broken SVG is just not a candidate
        return {"src": src, "file": out, "fail": [f"error {e}"[:120]]}


def sheet(items, path, cols=8, tw=200, th=278):
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12) \
        if os.path.exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") else None
    rows = (len(items) + cols - 1) // cols
    s = Image.new("RGB", (cols * tw, rows * (th + 16)), (200, 200, 255))
    d = ImageDraw.Draw(s)
    for i, (label, f) in enumerate(items):
        x, y = (i % cols) * tw, (i // cols) * (th + 16)
        try:
            im = Image.open(f).convert("RGB").resize((tw - 4, th - 4))
            s.paste(im, (x + 2, y + 2))
        except Exception:
            pass
        d.text((x + 3, y + th), label[:32], fill=(0, 0, 0), font=font)
    s.save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("outdir")
    ap.add_argument("dirs", nargs="+")
    ap.add_argument("--outline-fills", action="store_true")
    ap.add_argument("--all", action="store_true")
    args = ap.parse_args()
    os.makedirs(os.path.join(args.outdir, "pages"), exist_ok=True)
    jobs = []
    for d in args.dirs:
        d = d if os.path.isabs(d) else os.path.join(CLIP, d)
        for root, _, files in os.walk(d):
            for f in sorted(files):
                if f.endswith(".svg"):
                    src = os.path.join(root, f)
                    key = os.path.relpath(src, CLIP).replace("/", "__")[:-4]
                    jobs.append((src, os.path.join(args.outdir, "pages", key + ".png"),
                                 args.outline_fills))
    with ProcessPoolExecutor() as ex:
        res = list(ex.map(trial, jobs, chunksize=1))
    with open(os.path.join(args.outdir, "scores.json"), "w") as fh:
        json.dump(res, fh, indent=1, default=str)
    keep = [r for r in res if args.all or not r["fail"]]
    items = [(f"{i} {os.path.basename(r['src'])[:-4]}", r["file"]) for i, r in enumerate(keep)]
    with open(os.path.join(args.outdir, "index.txt"), "w") as fh:
        for i, r in enumerate(keep):
            fh.write(f"{i}\t{r['src']}\t{'; '.join(r['fail'])}\n")
    per = 48
    for k in range(0, len(items), per):
        sheet(items[k:k + per], os.path.join(args.outdir, f"sheet_{k // per:02d}.png"))
    print(f"{len(res)} tried, {sum(1 for r in res if not r['fail'])} pass")


if __name__ == "__main__":
    main()
