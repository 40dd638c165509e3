#!/usr/bin/python3
"""Turn a clip-art SVG into a colouring page.

The steps: every light fill becomes white and every dark fill black, every stroke
black; shading (translucent shapes, filters, text, bitmaps) goes away. The result is
rendered with rsvg-convert at twice the page resolution, gaps of a pixel or two are
closed, lines thinner than the goal are thickened, specks too small for a finger are
filled in, and the drawing is downsampled with anti-aliasing and centred on a
1080 x 1500 white page.

Usable as a module (make_page) or from the command line:
    lineart.py SRC.svg OUT.png [--outline-fills] [--dark 0.3]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import cv2
import numpy as np
from PIL import Image

PAGE_W, PAGE_H = 1080, 1500
SS = 2                      # supersampling factor of the working render
LINE_GOAL = 6               # minimum line width on the final page, pixels
FIT_W, FIT_H = 0.84, 0.84   # share of the page the drawing may fill

SVG_NS = "http://www.w3.org/2000/svg"
XLINK = "{http://www.w3.org/1999/xlink}href"

NAMED = {
    "black": (0, 0, 0), "white": (255, 255, 255), "red": (255, 0, 0), "green": (0, 128, 0),
    "blue": (0, 0, 255), "yellow": (255, 255, 0), "gray": (128, 128, 128), "grey": (128, 128, 128),
    "orange": (255, 165, 0), "brown": (165, 42, 42), "pink": (255, 192, 203), "purple": (128, 0, 128),
    "navy": (0, 0, 128), "maroon": (128, 0, 0), "olive": (128, 128, 0), "lime": (0, 255, 0),
    "aqua": (0, 255, 255), "cyan": (0, 255, 255), "teal": (0, 128, 128), "silver": (192, 192, 192),
    "fuchsia": (255, 0, 255), "magenta": (255, 0, 255), "darkgray": (169, 169, 169),
    "darkgrey": (169, 169, 169), "lightgray": (211, 211, 211), "lightgrey": (211, 211, 211),
    "darkgreen": (0, 100, 0), "darkblue": (0, 0, 139), "darkred": (139, 0, 0),
    "gold": (255, 215, 0), "beige": (245, 245, 220), "tan": (210, 180, 140), "khaki": (240, 230, 140),
}

PAINT_PROPS = ("fill", "stroke")


def parse_colour(text):
    """RGB tuple 0..255 of a plain colour, or None if it is not one."""
    t = text.strip().lower()
    if t.startswith("#"):
        h = t[1:]
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        if len(h) >= 6:
            try:
                return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
            except ValueError:
                return None
        return None
    m = re.match(r"rgb\(\s*([\d.]+)(%?)\s*,\s*([\d.]+)(%?)\s*,\s*([\d.]+)(%?)\s*\)", t)
    if m:
        vals = []
        for i in (1, 3, 5):
            v = float(m.group(i))
            if m.group(i + 1):
                v = v * 2.55
            vals.append(int(min(255, v)))
        return tuple(vals)
    return NAMED.get(t)


def luminance(rgb):
    r, g, b = rgb
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0


def local(tag):
    return tag.rsplit("}", 1)[-1]


class Recolourer:
    def __init__(self, root, dark=0.3, outline_fills=False, outline_width=None,
                 hide_translucent=0.55):
        self.root = root
        self.dark = dark
        self.outline_fills = outline_fills
        self.outline_width = outline_width
        self.hide_translucent = hide_translucent
        self.by_id = {el.get("id"): el for el in root.iter() if el.get("id")}
        self.grad_cache = {}

    def gradient_lum(self, gid, depth=0):
        """Mean luminance of a gradient's stops (following href chains)."""
        if gid in self.grad_cache:
            return self.grad_cache[gid]
        el = self.by_id.get(gid)
        lum = 1.0
        if el is not None and depth < 8:
            stops = [s for s in el if local(s.tag) == "stop"]
            if stops:
                ls = []
                for s in stops:
                    st = parse_style(s.get("style", ""))
                    c = st.get("stop-color", s.get("stop-color", "#000000"))
                    rgb = parse_colour(c)
                    if rgb is not None:
                        ls.append(luminance(rgb))
                lum = sum(ls) / len(ls) if ls else 1.0
            else:
                href = el.get(XLINK) or el.get("href")
                if href and href.startswith("#"):
                    lum = self.gradient_lum(href[1:], depth + 1)
                elif local(el.tag) == "pattern":
                    lum = 1.0
        self.grad_cache[gid] = lum
        return lum

    def map_paint(self, prop, value):
        v = value.strip()
        if v in ("none", "inherit", ""):
            return v
        if v.startswith("url("):
            m = re.match(r"url\(\s*['\"]?#([^)'\"]+)['\"]?\s*\)", v)
            lum = self.gradient_lum(m.group(1)) if m else 1.0
        elif v.lower() == "currentcolor":
            lum = 0.0
        else:
            rgb = parse_colour(v)
            if rgb is None:
                # fallback paint after a url, or something odd: treat as dark
                lum = 0.0
            else:
                lum = luminance(rgb)
        if prop == "stroke":
            return "#ffffff" if lum > 0.92 else "#000000"
        return "#000000" if lum < self.dark else "#ffffff"

    def run(self):
        for parent in list(self.root.iter()):
            for el in list(parent):
                tag = local(el.tag)
                if tag in ("text", "flowRoot", "image", "metadata", "title", "desc"):
                    parent.remove(el)
        self.visit(self.root, inherited_fill=True)

    def visit(self, el, inherited_fill):
        tag = local(el.tag)
        if tag in ("defs", "linearGradient", "radialGradient", "pattern", "clipPath", "mask",
                   "filter", "style", "symbol", "marker"):
            return
        st = parse_style(el.get("style", ""))
        attrs = dict(el.attrib)
        # translucent shapes are shading and highlights: hide them
        op = 1.0
        for key in ("opacity", "fill-opacity"):
            val = st.get(key, attrs.get(key))
            if val is not None:
                try:
                    op = min(op, float(val.strip().rstrip("%")) / (100.0 if "%" in val else 1.0))
                except ValueError:
                    pass
        if op < self.hide_translucent:
            el.set("style", "display:none")
            return
        for key in ("opacity", "fill-opacity", "stroke-opacity"):
            if key in st:
                st[key] = "1"
            if key in attrs:
                el.set(key, "1")
        if "filter" in st:
            del st["filter"]
        if "filter" in attrs:
            del el.attrib["filter"]
        for prop in PAINT_PROPS:
            if prop in st:
                st[prop] = self.map_paint(prop, st[prop])
            if prop in attrs:
                el.set(prop, self.map_paint(prop, attrs[prop]))
        fill_here = st.get("fill", attrs.get("fill"))
        has_fill = inherited_fill if fill_here is None else fill_here != "none"
        if self.outline_fills and tag in ("path", "rect", "circle", "ellipse", "polygon"):
            stroke = st.get("stroke", attrs.get("stroke"))
            if has_fill and (stroke is None or stroke == "none"):
                st["stroke"] = "#000000"
                if self.outline_width:
                    st["stroke-width"] = str(self.outline_width)
                st["stroke-linejoin"] = "round"
        if st:
            el.set("style", ";".join(f"{k}:{v}" for k, v in st.items()))
        for child in list(el):
            self.visit(child, has_fill)


def parse_style(s):
    out = {}
    for part in s.split(";"):
        if ":" in part:
            k, v = part.split(":", 1)
            out[k.strip()] = v.strip()
    return out


def recolour_svg(src, dark=0.3, outline_fills=False, outline_width=None):
    ET.register_namespace("", SVG_NS)
    ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")
    tree = ET.parse(src)
    root = tree.getroot()
    Recolourer(root, dark, outline_fills, outline_width).run()
    # CSS in <style> blocks would bypass the recolouring; drop them
    for parent in list(root.iter()):
        for el in list(parent):
            if local(el.tag) == "style":
                parent.remove(el)
    return ET.tostring(root, encoding="unicode")


def render(svg_text, zoom, crop=None):
    """Grey render; crop = (left, top, width, height) in output pixels."""
    with tempfile.TemporaryDirectory() as td:
        p = os.path.join(td, "in.svg")
        o = os.path.join(td, "out.png")
        with open(p, "w") as f:
            f.write(svg_text)
        cmd = ["rsvg-convert", "-z", f"{zoom:.5f}", "-b", "white", "-o", o]
        if crop:
            x, y, w, h = (int(round(v)) for v in crop)
            cmd += [f"--left={-x}px", f"--top={-y}px", f"--page-width={w}px",
                    f"--page-height={h}px"]
        subprocess.run(cmd + [p], check=True, stderr=subprocess.DEVNULL)
        img = np.array(Image.open(o).convert("L"))
    return img


def disk(d):
    d = max(1, int(round(d)))
    return cv2.getStructuringElement(cv2.MORPH_ELLIPSE, (d, d))


def ink_bbox(mask):
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return None
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def line_widths(mask):
    """Widths of the lines of a binary mask, measured on the ridge of its distance transform."""
    dist = cv2.distanceTransform(mask.astype(np.uint8), cv2.DIST_L2, 3)
    ridge = (dist > 0) & (dist >= cv2.dilate(dist, np.ones((3, 3), np.uint8)) - 1e-3)
    return 2 * dist[ridge]


def make_line_mask(gray, line_goal_ss, close_px):
    """Binary line mask (uint8 0/1) from a supersampled render.

    Lines thinner than the goal are grown by the same amount everywhere, so they stay
    smooth; growing only the thin parts leaves lumps where a line's width wavers
    around the goal.
    """
    mask = (gray < 128).astype(np.uint8)
    if close_px > 0:
        mask = cv2.morphologyEx(mask, cv2.MORPH_CLOSE, disk(close_px))
    w = line_widths(mask)
    if w.size:
        thin = float(np.percentile(w, 20))
        grow = int(np.ceil(max(0.0, line_goal_ss - thin) / 2))
        if grow > 0:
            mask = cv2.dilate(mask, disk(2 * grow + 1))
    return mask


def fill_specks(mask, min_area):
    """Fill enclosed blank regions smaller than min_area (a finger cannot hit them)."""
    free = (1 - mask).astype(np.uint8)
    n, lab, stats, _ = cv2.connectedComponentsWithStats(free, connectivity=4)
    small = np.zeros(n, bool)
    small[1:] = stats[1:, cv2.CC_STAT_AREA] < min_area
    out = mask.copy()
    out[small[lab]] = 1
    return out


def place_on_page(mask_ss):
    """Downsample the supersampled line mask and centre it on a white page.

    Coverage is mapped so that no pixel is left between "clearly ink" and "clearly
    paper": ink (coverage >= 1/2) is darker than 90 and the anti-aliasing fringe is
    lighter than 140. A fill therefore sees the same walls at any threshold from
    about 90 to 140.
    """
    h, w = mask_ss.shape
    soft = cv2.GaussianBlur(mask_ss.astype(np.float32), (0, 0), 0.7)
    cov = cv2.resize(soft, (w // SS, h // SS), interpolation=cv2.INTER_AREA)
    hard = cv2.resize(mask_ss.astype(np.float32), (w // SS, h // SS), interpolation=cv2.INTER_AREA)
    ink = hard >= 0.5
    lum = np.where(ink, 90.0 * np.clip(1.0 - cov, 0, 0.5) / 0.5,
                   255.0 - 230.0 * np.clip(cov, 0, 0.5))
    lum = np.clip(np.round(lum), 0, 255).astype(np.uint8)
    page = np.full((PAGE_H, PAGE_W), 255, np.uint8)
    sh, sw = lum.shape
    x0 = (PAGE_W - sw) // 2
    y0 = (PAGE_H - sh) // 2
    page[y0:y0 + sh, x0:x0 + sw] = lum
    return np.dstack([page, page, page, np.full_like(page, 255)])


def make_page(src, out_png=None, dark=0.3, outline_fills=False, outline_width=None,
              close=3, speck=260, line_goal=LINE_GOAL, fit=None, svg_text=None):
    """Colouring page (H x W x 4 uint8) from an SVG file (or SVG text)."""
    if svg_text is None:
        svg_text = recolour_svg(src, dark, outline_fills, outline_width)
    fit_w, fit_h = fit if fit else (FIT_W, FIT_H)
    probe = render(svg_text, 1.0)
    ph, pw = probe.shape
    pz = 1.0
    if max(ph, pw) > 3000 or max(ph, pw) < 300:
        pz = 2000.0 / max(ph, pw)
        probe = render(svg_text, pz)
    bb = ink_bbox(probe < 200)
    if bb is None:
        raise ValueError("nothing drawn")
    bw = (bb[2] - bb[0]) / pz
    bh = (bb[3] - bb[1]) / pz
    # leave room for the thickened lines
    zoom = SS * min((fit_w * PAGE_W - 2 * line_goal) / bw, (fit_h * PAGE_H - 2 * line_goal) / bh)
    pad = 4 * line_goal * SS
    k = zoom / pz
    crop = render(svg_text, zoom, (bb[0] * k - pad, bb[1] * k - pad,
                                   (bb[2] - bb[0]) * k + 2 * pad, (bb[3] - bb[1]) * k + 2 * pad))
    crop = np.pad(crop, pad, constant_values=255)
    mask = make_line_mask(crop, line_goal * SS, close)
    mask = fill_specks(mask, speck * SS * SS)
    bb = ink_bbox(mask)
    mask = mask[bb[1]:bb[3], bb[0]:bb[2]]
    # even size so the 2:1 downsample loses nothing
    mask = np.pad(mask, ((SS, SS + mask.shape[0] % SS), (SS, SS + mask.shape[1] % SS)))
    rgba = place_on_page(mask)
    if out_png:
        save_png(rgba, out_png)
    return rgba


def save_png(rgba, path):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    Image.fromarray(rgba, "RGBA").save(path, optimize=True)


def display_image(rgba, size=(270, 375)):
    img = Image.fromarray(rgba, "RGBA")
    return np.array(img.resize(size, Image.LANCZOS))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("src")
    ap.add_argument("out")
    ap.add_argument("--dark", type=float, default=0.3)
    ap.add_argument("--outline-fills", action="store_true")
    ap.add_argument("--close", type=int, default=3)
    args = ap.parse_args()
    make_page(args.src, args.out, dark=args.dark, outline_fills=args.outline_fills,
              close=args.close)


if __name__ == "__main__":
    sys.exit(main())
