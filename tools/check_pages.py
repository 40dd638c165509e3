#!/usr/bin/python3
"""Score colouring pages so a bad pick is seen before it ships.

For every content/Origine/<Category>/<name>.png (or the files given on the command line):
  core    darkest-channel-max at the line cores (must be well below 100)
  w10/w50 line width at the 10th percentile and the median, pixels
  regs    4-connected regions of non-wall pixels (wall: r, g and b all below 110),
          counting only regions of at least 60 px (smaller ones are anti-aliasing crumbs)
  big%    share of those regions whose bounding box is at least 40 x 40
  bg      the region at pixel (1,1) touches every border and surrounds the drawing
  leak    the background at a wall threshold of 100 is no bigger than at 128 (+0.5 %)
          and the region count does not drop: no fill escapes through a thin spot
  ext     drawing extent as share of the page width and height
  ink%    share of the drawing's bounding box that is ink (at most about a quarter: blobs of
          black are no fun)
  grey    pixels of mid grey farther than 2 px from any line (left-over grey fills)
  young   a page a four-year-old can colour: at most 30 regions, none smaller than 60 x 60
          (bounding box); the Mandalas category needs at least 8 of them
Every content/Patterns/*.png must tile without a seam: no more sharp steps across the
wrap-around edge than on any line inside the tile.
Prints a table and the failures; exit status 1 when any page or pattern fails.
Usage: check_pages.py [--content DIR] [--json OUT] [files...]
"""
import argparse
import glob
import json
import os
import sys

import cv2
import numpy as np
from PIL import Image

W, H = 1080, 1500
MAX_INK = 0.28         # "about a quarter" of the drawing's box
YOUNG_REGIONS = 30
YOUNG_SIDE = 60
YOUNG_PAGES = {"Mandalas": 8}


def seam(path):
    """Why the pattern does not tile, or None. Along the wrap-around edge, the share of pixels
    with a sharp step (a motif cut off, a colour that changes) must be no bigger than the
    biggest share on any line inside the tile: a stripe or a check may end at the edge, as
    it ends inside, but a motif that does not join its other half is a seam."""
    t = np.array(Image.open(path).convert("RGB")).astype(np.int16)
    for axis, what in ((1, "left and right"), (0, "top and bottom")):
        inside = (np.abs(np.diff(t, axis=axis)).max(axis=2) > 30).mean(axis=1 - axis).max()
        across = (np.abs(np.take(t, 0, axis=axis) - np.take(t, -1, axis=axis)).max(axis=1) > 30).mean()
        if across > inside + 0.05:
            return f"{os.path.basename(path)}: seam between {what} ({across:.0%} of the edge against {inside:.0%})"
    return None


def regions(rgb, thr):
    wall = np.all(rgb < thr, axis=2)
    free = (~wall).astype(np.uint8)
    n, lab, stats, _ = cv2.connectedComponentsWithStats(free, connectivity=4)
    return wall, n, lab, stats


def score(path):
    img = Image.open(path)
    r = {"file": path, "size": f"{img.width}x{img.height}", "mode": img.mode, "fail": []}
    if img.size != (W, H):
        r["fail"].append(f"size {img.width}x{img.height}")
    if img.mode != "RGBA":
        r["fail"].append(f"mode {img.mode}")
    a = np.array(img.convert("RGBA"))
    if a[..., 3].min() < 255:
        r["fail"].append("transparent pixels")
    rgb = a[..., :3].astype(np.int16)
    wall, n, lab, stats = regions(rgb, 110)
    blank = not wall.any()
    r["blank"] = blank
    if blank:
        r.update(core=0, w10=0, w50=0, regs=1, big=1.0, bg=True, leak=False, young=False,
                 ext=(0, 0), ink=0.0, grey=int(np.sum(rgb.max(axis=2) < 250)))
        if r["grey"]:
            r["fail"].append("blank page is not pure white")
        return r
    # line cores: pixels at least 2 px inside a wall
    w8 = wall.astype(np.uint8)
    dist = cv2.distanceTransform(w8, cv2.DIST_L2, 3)
    core = dist >= 2.0
    r["core"] = int(np.percentile(rgb.max(axis=2)[core], 99)) if core.any() else 255
    # local width: ridge of the distance transform (pixels that are local maxima)
    dil = cv2.dilate(dist, np.ones((3, 3), np.uint8))
    ridge = (dist > 0) & (dist >= dil - 1e-3)
    widths = 2 * dist[ridge]
    r["w10"] = float(np.percentile(widths, 10)) if widths.size else 0.0
    r["w50"] = float(np.percentile(widths, 50)) if widths.size else 0.0
    areas = stats[1:, cv2.CC_STAT_AREA]
    bws = stats[1:, cv2.CC_STAT_WIDTH]
    bhs = stats[1:, cv2.CC_STAT_HEIGHT]
    real = areas >= 60
    bg = lab[1, 1]
    r["regs"] = int(real.sum())
    inner = real.copy()
    if bg > 0:
        inner[bg - 1] = False
    ni = int(inner.sum())
    r["big"] = float(((bws >= 40) & (bhs >= 40) & inner).sum() / ni) if ni else 0.0
    r["young"] = bool(r["regs"] <= YOUNG_REGIONS and (np.minimum(bws, bhs)[real] >= YOUNG_SIDE).all())
    # background: touches all four borders, and everything not background lies inside it
    ok_bg = bg > 0
    if ok_bg:
        bgm = lab == bg
        ok_bg = bool(bgm[0, :].any() and bgm[-1, :].any() and bgm[:, 0].any() and bgm[:, -1].any())
        border = np.concatenate([bgm[0, :], bgm[-1, :], bgm[:, 0], bgm[:, -1]])
        ok_bg = ok_bg and bool(border.all())
    r["bg"] = bool(ok_bg)
    # leak test: a darker threshold lets fewer pixels act as walls
    _, n100, lab100, st100 = regions(rgb, 100)
    _, n128, lab128, st128 = regions(rgb, 128)
    bg100 = st100[lab100[1, 1], cv2.CC_STAT_AREA]
    bg128 = st128[lab128[1, 1], cv2.CC_STAT_AREA]
    r100 = int((st100[1:, cv2.CC_STAT_AREA] >= 60).sum())
    r128 = int((st128[1:, cv2.CC_STAT_AREA] >= 60).sum())
    r["leak"] = bool(bg100 > bg128 * 1.005 + 200 or r100 < r128 - 1)
    ys, xs = np.nonzero(wall)
    x0, x1, y0, y1 = xs.min(), xs.max() + 1, ys.min(), ys.max() + 1
    r["ext"] = (round((x1 - x0) / W, 3), round((y1 - y0) / H, 3))
    r["centre"] = (round(((x0 + x1) / 2 - W / 2) / W, 3), round(((y0 + y1) / 2 - H / 2) / H, 3))
    r["ink"] = float(wall[y0:y1, x0:x1].mean())
    mx = rgb.max(axis=2)
    mid = (mx >= 110) & (mx <= 230)
    near = cv2.dilate(w8, np.ones((5, 5), np.uint8)) > 0
    r["grey"] = int((mid & ~near).sum())

    f = r["fail"]
    if r["core"] > 60:
        f.append(f"lines not dark (core {r['core']})")
    if r["w10"] < 4.5:
        f.append(f"thin lines (w10 {r['w10']:.1f})")
    if not 8 <= r["regs"] <= 80:
        f.append(f"{r['regs']} regions")
    if r["big"] < 0.5:
        f.append(f"few finger-sized regions ({r['big']:.0%})")
    if not r["bg"]:
        f.append("background does not surround the drawing")
    if r["leak"]:
        f.append("leaks at threshold 100")
    ew, eh = r["ext"]
    if not (0.68 <= ew <= 0.92 or 0.68 <= eh <= 0.92) or ew > 0.95 or eh > 0.95:
        f.append(f"extent {ew:.2f} x {eh:.2f}")
    if abs(r["centre"][0]) > 0.03 or abs(r["centre"][1]) > 0.03:
        f.append(f"off centre {r['centre']}")
    if r["ink"] > MAX_INK:
        f.append(f"too much black ({r['ink']:.0%})")
    if r["grey"] > 200:
        f.append(f"grey left over ({r['grey']} px)")
    return r


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", default=os.path.join(here, "..", "content"))
    ap.add_argument("--json")
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    files = args.files or sorted(glob.glob(os.path.join(args.content, "Origine", "*", "*.png")))
    from concurrent.futures import ProcessPoolExecutor
    with ProcessPoolExecutor() as ex:
        results = list(ex.map(score, files))
    bad = 0
    if not args.quiet:
        print(f"{'page':40s} {'core':>4s} {'w10':>5s} {'w50':>5s} {'regs':>4s} {'big%':>5s} "
              f"{'bg':>3s} {'leak':>4s} {'ext':>11s} {'ink%':>5s} {'grey':>5s}  result")
    for r in results:
        name = os.path.relpath(r["file"], os.path.join(args.content, "Origine")) \
            if not args.files else os.path.basename(os.path.dirname(r["file"])) + "/" + \
            os.path.basename(r["file"])
        if r["fail"]:
            bad += 1
        if not args.quiet:
            ext = f"{r['ext'][0]:.2f}x{r['ext'][1]:.2f}"
            print(f"{name[:40]:40s} {r['core']:4d} {r['w10']:5.1f} {r['w50']:5.1f} {r['regs']:4d} "
                  f"{r['big']*100:4.0f}% {'ok' if r['bg'] else 'NO':>3s} "
                  f"{'YES' if r['leak'] else 'no':>4s} {ext:>11s} {r['ink']*100:4.0f}% "
                  f"{r['grey']:5d}  {'FAIL: ' + '; '.join(r['fail']) if r['fail'] else 'ok'}")
    print(f"{len(results)} pages, {bad} failing")
    if not args.files:
        for cat, need in YOUNG_PAGES.items():
            young = [r for r in results if os.path.basename(os.path.dirname(r["file"])) == cat and r.get("young")]
            print(f"{cat}: {len(young)} pages a four-year-old can colour (at least {need})")
            if len(young) < need:
                bad += 1
        for path in sorted(glob.glob(os.path.join(args.content, "Patterns", "*.png"))):
            why = seam(path)
            if why:
                print("pattern " + why)
                bad += 1
    if args.json:
        with open(args.json, "w") as fh:
            json.dump(results, fh, indent=1, default=str)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
