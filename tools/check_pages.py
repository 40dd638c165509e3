#!/usr/bin/python3
"""Score colouring pages so a bad pick is seen before it ships.

For every page of content/ImageManager.json, in the book's order (or every
content/Origine/<Category>/<name>.png, or the files given on the command line):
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
  tiny    closed white areas of 20 to 2,500 px (ink: darker than 128), smaller than a 50 x 50
          fingertip: at most 6
  solid%  share of the page in ink thicker than 24 px (at least 12 px from paper), a mass a
          child cannot colour: at most 1 %
  young   a page a four-year-old can colour: at most 30 regions, none smaller than 60 x 60
          (bounding box); the Mandalas category needs at least 8 of them
Every page meets the fingertip limits (tiny and solid%), except that the Mandalas may keep
detailed pages for older children: at least 16 of them meet the limits, and those come first.
No two pages of a category are near-duplicates: their inner lines (the outline of the drawing
left out) coincide, within 12 px, much more than lines drawn at random inside the drawing
would, and their silhouettes overlap. Each category has at least 20 pages.
Every content/Patterns/*.png must tile without a seam: no more sharp steps across the
wrap-around edge than on any line inside the tile.
Prints a table and the failures; exit status 1 when any page, category or pattern fails.
Needs numpy, PIL and scipy only (Debian's python3-numpy, python3-pil, python3-scipy).
Usage: check_pages.py [--content DIR] [--json OUT] [--quiet] [files...]
"""
import argparse
import glob
import itertools
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

import numpy as np
from PIL import Image
from scipy import ndimage as ndi

W, H = 1080, 1500
MAX_INK = 0.28         # "about a quarter" of the drawing's box
YOUNG_REGIONS = 30
YOUNG_SIDE = 60
YOUNG_PAGES = {"Mandalas": 8}
INK = 128              # a fingertip's walls: darker than this
TINY_AREA = (20, 2500)  # a closed area smaller than a 50 x 50 fingertip (under 20 px: a crumb)
MAX_TINY = 6
SOLID_RADIUS = 12      # ink at least this far from paper is part of a line thicker than 24 px
MAX_SOLID = 0.01       # share of the page
DETAILED_ALLOWED = {"Mandalas": 16}  # category: how many pages must still meet the limits
MIN_PAGES = 20
SIG_STEP = 3           # outline signatures are compared on a grid of 3 x 3 px cells
SIG_NEAR = 12          # lines closer than this (px) coincide
SIG_RIM = 24           # lines this close to the background are the drawing's outline
DUPLICATE = 0.2        # chance-corrected line match times silhouette overlap, at most
DUPLICATE_IN = {"Mandalas": 0.5}  # rings around one centre share circles by their nature
CROSS = ndi.generate_binary_structure(2, 1)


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


class Regions:
    """4-connected areas of the pixels that are not wall, with their sizes and boxes."""

    def __init__(self, wall):
        self.wall = wall
        self.lab, n = ndi.label(~wall, CROSS)
        self.areas = np.bincount(self.lab.ravel(), minlength=n + 1)[1:]
        boxes = ndi.find_objects(self.lab)
        self.widths = np.array([b[1].stop - b[1].start for b in boxes], int)
        self.heights = np.array([b[0].stop - b[0].start for b in boxes], int)
        edge = np.concatenate([self.lab[0], self.lab[-1], self.lab[:, 0], self.lab[:, -1]])
        self.open = np.zeros(n, bool)   # touches the border of the page
        self.open[np.unique(edge[edge > 0]) - 1] = True
        self.bg = int(self.lab[1, 1])   # label of the background, 0 if (1,1) is wall

    def bg_area(self):
        return int(self.areas[self.bg - 1]) if self.bg else 0


def regions_at(lightest, thr, known):
    """Regions at a wall threshold (a wall pixel has every channel below it), reusing those of
    another threshold with the same walls (the renderer leaves no pixel between 90 and 140)."""
    wall = lightest < thr
    for other in known:
        if np.array_equal(wall, other.wall):
            return other
    return Regions(wall)


def ink_box(wall):
    """The wall's bounding box as (x0, y0, x1, y1)."""
    xs = np.flatnonzero(wall.any(axis=0))
    ys = np.flatnonzero(wall.any(axis=1))
    return xs[0], ys[0], xs[-1] + 1, ys[-1] + 1


def ink_distance(wall):
    """Distance of every wall pixel to the nearest paper, on the wall's box grown by a pixel
    (outside it there is only paper), with the slices of that box."""
    x0, y0, x1, y1 = ink_box(wall)
    box = np.s_[max(y0 - 1, 0):y1 + 1, max(x0 - 1, 0):x1 + 1]
    return ndi.distance_transform_edt(wall[box]), box


def signature(reg):
    """What two pages are compared by: the inner lines on a coarse grid, the cells near them,
    the cells inside the drawing and its silhouette."""
    s = SIG_STEP
    h, w = (H // s) * s, (W // s) * s

    def cells(mask):
        """How many pixels of each cell are set (strided sums: much faster than a reshape)."""
        m = mask[:h, :w].view(np.uint8)
        return sum(m[y::s, x::s] for y in range(s) for x in range(s))

    full = s * s
    ink = cells(reg.wall) * 2 > full
    bg = cells(reg.lab == reg.bg) if reg.bg else np.zeros((h // s, w // s), np.uint8)
    inside = ndi.distance_transform_edt(bg == 0) > SIG_RIM / s
    lines = ink & ~ndi.binary_erosion(ink) & inside
    return {"lines": lines, "near": ndi.distance_transform_edt(~lines) * s <= SIG_NEAR, "inside": inside,
            "sil": bg * 2 < full}


def likeness(a, b):
    """How much alike two pages' outlines are, 0 (unrelated) to 1 (the same drawing): the share
    of one page's inner lines that lie on the other's, above what lines strewn at random
    inside the drawing would reach (the lesser of the two ways round), times the overlap of
    the two silhouettes."""
    match = 1.0
    for x, y in ((a, b), (b, a)):
        if not x["lines"].any() or not y["lines"].any():
            return 0.0
        hit = float(y["near"][x["lines"]].mean())
        chance = float(y["near"][x["inside"]].mean())
        match = min(match, (hit - chance) / (1 - chance) if chance < 1 else 0.0)
    union = (a["sil"] | b["sil"]).sum()
    return max(0.0, match) * float((a["sil"] & b["sil"]).sum() / union if union else 0.0)


def score(path, with_signature=False):
    img = Image.open(path)
    r = {"file": path, "size": f"{img.width}x{img.height}", "mode": img.mode, "fail": []}
    if img.size != (W, H):
        r["fail"].append(f"size {img.width}x{img.height}")
        return r
    if img.mode != "RGBA":
        r["fail"].append(f"mode {img.mode}")
    a = np.array(img.convert("RGBA"))
    if a[..., 3].min() < 255:
        r["fail"].append("transparent pixels")
    rgb = a[..., :3]
    mx = np.maximum(np.maximum(rgb[..., 0], rgb[..., 1]), rgb[..., 2])
    reg = regions_at(mx, 110, [])
    wall = reg.wall
    blank = not wall.any()
    r["blank"] = blank
    if blank:
        r.update(core=0, w10=0, w50=0, regs=1, big=1.0, bg=True, leak=False, young=False,
                 ext=(0, 0), ink=0.0, tiny=0, solid=0.0, grey=int(np.sum(mx < 250)))
        if r["grey"]:
            r["fail"].append("blank page is not pure white")
        return r
    # line cores: pixels at least 2 px inside a wall
    dist, box = ink_distance(wall)
    core = dist >= 2.0
    r["core"] = int(np.percentile(mx[box][core], 99)) if core.any() else 255
    # local width: ridge of the distance transform (pixels that are local maxima)
    ridge = (dist > 0) & (dist >= ndi.maximum_filter(dist, size=3) - 1e-3)
    widths = 2 * dist[ridge]
    r["w10"] = float(np.percentile(widths, 10)) if widths.size else 0.0
    r["w50"] = float(np.percentile(widths, 50)) if widths.size else 0.0
    real = reg.areas >= 60
    r["regs"] = int(real.sum())
    inner = real.copy()
    if reg.bg > 0:
        inner[reg.bg - 1] = False
    ni = int(inner.sum())
    big = (reg.widths >= 40) & (reg.heights >= 40)
    r["big"] = float((big & inner).sum() / ni) if ni else 0.0
    r["young"] = bool(r["regs"] <= YOUNG_REGIONS and
                      (np.minimum(reg.widths, reg.heights)[real] >= YOUNG_SIDE).all())
    # background: touches all four borders, and everything not background lies inside it
    ok_bg = reg.bg > 0
    if ok_bg:
        bgm = reg.lab == reg.bg
        border = np.concatenate([bgm[0, :], bgm[-1, :], bgm[:, 0], bgm[:, -1]])
        ok_bg = bool(border.all())
    r["bg"] = bool(ok_bg)
    # leak test: a darker threshold lets fewer pixels act as walls
    r100 = regions_at(mx, 100, [reg])
    r128 = regions_at(mx, INK, [reg, r100])
    n100 = int((r100.areas >= 60).sum())
    n128 = int((r128.areas >= 60).sum())
    r["leak"] = bool(r100.bg_area() > r128.bg_area() * 1.005 + 200 or n100 < n128 - 1)
    # what a fingertip meets: areas it cannot hit, masses of ink it cannot colour
    lo, hi = TINY_AREA
    r["tiny"] = int(((r128.areas >= lo) & (r128.areas <= hi) & ~r128.open).sum())
    solid_dist = dist if r128 is reg else ink_distance(r128.wall)[0]
    r["solid"] = float(np.count_nonzero(solid_dist >= SOLID_RADIUS) / (W * H))
    x0, y0, x1, y1 = ink_box(wall)
    r["ext"] = (round((x1 - x0) / W, 3), round((y1 - y0) / H, 3))
    r["centre"] = (round(((x0 + x1) / 2 - W / 2) / W, 3), round(((y0 + y1) / 2 - H / 2) / H, 3))
    r["ink"] = float(wall[y0:y1, x0:x1].mean())
    mid = (mx >= 110) & (mx <= 230)
    near = ndi.maximum_filter(wall.view(np.uint8), size=5) > 0
    r["grey"] = int((mid & ~near).sum())
    if with_signature:
        r["signature"] = signature(r128)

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


def fingertip_faults(r):
    """Why a small child cannot colour the page, as texts (empty when it can)."""
    out = []
    if r.get("tiny", 0) > MAX_TINY:
        out.append(f"{r['tiny']} tiny regions (at most {MAX_TINY})")
    if r.get("solid", 0.0) > MAX_SOLID:
        out.append(f"{r['solid']:.1%} of the page in solid ink (at most {MAX_SOLID:.0%})")
    return out


def book(content):
    """[(category, [page file, ...])] in the book's order: the catalogue's when there is one,
    otherwise every page under Origine by name."""
    manager = os.path.join(content, "ImageManager.json")
    if os.path.exists(manager):
        with open(manager) as fh:
            cats = json.load(fh)["Categories"]
        return [(c["CategoryName"],
                 [os.path.join(content, "Origine", c["CategoryName"], os.path.basename(i["DisplayImage"]))
                  for i in c["imageInfos"]]) for c in cats]
    root = os.path.join(content, "Origine")
    return [(c, sorted(glob.glob(os.path.join(root, c, "*.png")))) for c in sorted(os.listdir(root))]


def check_category(cat, results):
    """Faults of a category as a whole: its size, the fingertip limits (with the detailed pages
    a category may keep, after the easy ones) and near-duplicates. Marks pages' own faults."""
    faults = []
    if len(results) < MIN_PAGES:
        faults.append(f"{cat}: {len(results)} pages (at least {MIN_PAGES})")
    allowed = cat in DETAILED_ALLOWED
    easy = 0
    first_detailed = None
    for i, r in enumerate(results):
        if r.get("blank", True):
            continue
        why = fingertip_faults(r)
        if not why:
            easy += 1
            if first_detailed is not None:
                faults.append(f"{cat}: page {i} ({name(r)}) is easy but comes after the detailed "
                              f"page {first_detailed} ({name(results[first_detailed])})")
        elif allowed:
            first_detailed = i if first_detailed is None else first_detailed
        else:
            r["fail"] += why
    if allowed and easy < DETAILED_ALLOWED[cat]:
        faults.append(f"{cat}: {easy} of its pages meet the fingertip limits (at least {DETAILED_ALLOWED[cat]})")
    most = DUPLICATE_IN.get(cat, DUPLICATE)
    sigs = [(i, r) for i, r in enumerate(results) if "signature" in r]
    for (i, a), (j, b) in itertools.combinations(sigs, 2):
        like = likeness(a["signature"], b["signature"])
        if like > most:
            faults.append(f"{cat}: page {j} ({name(b)}) is a near-duplicate of page {i} ({name(a)}) "
                          f"(likeness {like:.2f}, at most {most})")
    for r in results:
        r.pop("signature", None)
    return faults


def name(r):
    return os.path.basename(r["file"])[:-4]


def score_signed(path):
    if not os.path.exists(path):
        return {"file": path, "fail": ["missing"]}
    return score(path, with_signature=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", default=os.path.join(here, "..", "content"))
    ap.add_argument("--json")
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    if args.files:
        pages = [(os.path.basename(os.path.dirname(f)), [f]) for f in args.files]
    else:
        pages = book(args.content)
    files = [f for _, fs in pages for f in fs]
    with ProcessPoolExecutor(min(os.cpu_count() or 1, 8)) as ex:
        scored = dict(zip(files, ex.map(score_signed if not args.files else score, files, chunksize=4)))
    faults = []
    results = []
    for cat, fs in pages:
        rs = [scored[f] for f in fs]
        if not args.files:
            faults += check_category(cat, rs)
        else:
            for r in rs:
                if cat not in DETAILED_ALLOWED:
                    r["fail"] += fingertip_faults(r)
        results += rs
    bad = 0
    if not args.quiet:
        print(f"{'page':36s} {'core':>4s} {'w10':>5s} {'w50':>5s} {'regs':>4s} {'big%':>5s} "
              f"{'bg':>3s} {'leak':>4s} {'ext':>11s} {'ink%':>5s} {'grey':>5s} {'tiny':>4s} "
              f"{'solid':>6s}  result")
    for r in results:
        label = os.path.basename(os.path.dirname(r["file"])) + "/" + name(r)
        if r["fail"]:
            bad += 1
        if args.quiet and not r["fail"]:
            continue
        if "core" not in r:
            print(f"{label[:36]:36s} FAIL: {'; '.join(r['fail'])}")
            continue
        ext = f"{r['ext'][0]:.2f}x{r['ext'][1]:.2f}"
        print(f"{label[:36]:36s} {r['core']:4d} {r['w10']:5.1f} {r['w50']:5.1f} {r['regs']:4d} "
              f"{r['big']*100:4.0f}% {'ok' if r['bg'] else 'NO':>3s} "
              f"{'YES' if r['leak'] else 'no':>4s} {ext:>11s} {r['ink']*100:4.0f}% "
              f"{r['grey']:5d} {r['tiny']:4d} {r['solid']*100:5.2f}%  "
              f"{'FAIL: ' + '; '.join(r['fail']) if r['fail'] else 'ok'}")
    print(f"{len(results)} pages, {bad} failing")
    if not args.files:
        for cat, fs in pages:
            if cat in YOUNG_PAGES:
                young = sum(1 for f in fs if scored[f].get("young"))
                print(f"{cat}: {young} pages a four-year-old can colour (at least {YOUNG_PAGES[cat]})")
                if young < YOUNG_PAGES[cat]:
                    bad += 1
        for why in faults:
            print(why)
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
