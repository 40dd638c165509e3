#!/usr/bin/python3
"""App icons for the more-games button and the bundled promotion server: a rounded
square in bright colours with a simple symbol and a short name (Comic Neue Bold),
256 x 256. The apps are the "apps" section of tools/catalogue.json (promotion id,
package id, short name, symbol, colour); "moreGames" names which of them the
more-games button shows.
Writes content/promo-server/Content/Cross Promo/<id>.png and content/MoreGames/<icon>.png.
"""
import json
import math
import os
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
PROMO = os.path.join(CONTENT, "promo-server", "Content", "Cross Promo")


def star(cx, cy, r, n=5, inner=0.45, fill="#ffffff"):
    pts = " ".join(f"{cx + (r if i % 2 == 0 else r * inner) * math.cos(-math.pi / 2 + i * math.pi / n):.1f},"
                   f"{cy + (r if i % 2 == 0 else r * inner) * math.sin(-math.pi / 2 + i * math.pi / n):.1f}"
                   for i in range(2 * n))
    return f'<polygon points="{pts}" fill="{fill}" stroke-linejoin="round"/>'


def text(s, x, y, size, fill="#ffffff"):
    return (f'<text x="{x}" y="{y}" font-family="Comic Neue" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" fill="{fill}">{escape(s)}</text>')


W = 'fill="#ffffff"'
SYMBOLS = {
    "puzzle": f'<path d="M78,60 h40 a18,18 0 1 1 30,0 h40 v40 a18,18 0 1 0 0,30 v40 h-40 a18,18 0 1 1 -30,0 h-40 z" {W}/>',
    "abc": text("ABC", 128, 150, 78),
    "numbers": text("123", 128, 150, 80),
    "shapes": f'<circle cx="80" cy="120" r="34" fill="#ffe14d"/><rect x="112" y="50" width="64" height="64" rx="8" {W}/>'
              f'<polygon points="150,170 195,95 240,170" fill="#7dff9b" transform="translate(-30,0)"/>',
    "piano": "".join(f'<rect x="{58 + i * 28}" y="55" width="26" height="110" rx="4" {W}/>' for i in range(5))
             + "".join(f'<rect x="{76 + i * 28}" y="55" width="16" height="65" rx="3" fill="#222"/>' for i in (0, 1, 3)),
    "memory": f'<rect x="55" y="60" width="64" height="90" rx="10" {W}/><rect x="137" y="60" width="64" height="90" rx="10" fill="#ffe14d"/>'
              + star(169, 105, 22, fill="#ff6b6b") + text("?", 87, 122, 50, "#3b6bff"),
    "dots": "".join(f'<circle cx="{x}" cy="{y}" r="9" {W}/>' for x, y in [(70, 150), (100, 70), (128, 130), (160, 60), (190, 150)])
            + '<polyline points="70,150 100,70 128,130 160,60" fill="none" stroke="#fff" stroke-width="5" stroke-dasharray="8 7"/>',
    "glow": star(128, 108, 62, fill="#fff7a8") + star(128, 108, 40, fill="#ffffff"),
    "paw": f'<ellipse cx="128" cy="132" rx="40" ry="32" {W}/>' + "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="15" ry="19" {W}/>' for x, y in [(82, 90), (110, 66), (146, 66), (174, 90)]),
    "car": f'<path d="M50,140 v-25 q0,-12 14,-14 l22,-2 l22,-30 h50 l26,30 l26,4 q14,3 14,16 v21 z" {W}/>'
           '<circle cx="90" cy="142" r="18" fill="#333"/><circle cx="170" cy="142" r="18" fill="#333"/>',
    "dress": f'<path d="M105,50 h46 l-6,30 l40,90 h-112 l40,-90 z" {W}/><circle cx="128" cy="50" r="10" fill="#ff6fa8"/>',
    "bubbles": f'<circle cx="100" cy="120" r="42" fill="none" stroke="#fff" stroke-width="8"/>'
               f'<circle cx="165" cy="80" r="26" fill="none" stroke="#fff" stroke-width="7"/>'
               f'<circle cx="170" cy="150" r="16" fill="none" stroke="#fff" stroke-width="6"/>',
    "cake": f'<rect x="60" y="100" width="136" height="65" rx="10" {W}/><rect x="60" y="100" width="136" height="20" fill="#ff8fb1"/>'
            f'<rect x="122" y="62" width="12" height="38" fill="#ffe14d"/><ellipse cx="128" cy="54" rx="8" ry="12" fill="#ffb03b"/>',
    "space": f'<circle cx="128" cy="110" r="46" {W}/><ellipse cx="128" cy="110" rx="80" ry="20" fill="none" stroke="#ffe14d" stroke-width="9" transform="rotate(-20 128 110)"/>'
             + star(60, 55, 14) + star(200, 160, 12),
    "ocean": f'<path d="M60,110 q50,-50 110,0 l30,-25 v50 l-30,-25 q-60,50 -110,0 z" {W}/><circle cx="90" cy="105" r="7" fill="#333"/>'
             '<path d="M40,175 q22,-16 44,0 t44,0 t44,0 t44,0" fill="none" stroke="#fff" stroke-width="8"/>',
    "farm": f'<circle cx="175" cy="70" r="26" fill="#ffe14d"/><path d="M30,170 q98,-100 196,0 z" fill="#7ddc5a"/>'
            f'<path d="M95,170 v-50 l33,-28 l33,28 v50 z" fill="#ff5a5a"/><rect x="116" y="135" width="24" height="35" {W}/>',
    "dino": f'<path d="M40,160 q30,-80 90,-70 q20,-50 60,-30 q15,15 -10,25 q-20,5 -25,30 q40,20 55,45 z" {W}/>'
            '<circle cx="175" cy="75" r="5" fill="#333"/>',
    "heart": '<path d="M128,175 C80,140 50,115 55,82 C60,50 105,45 128,78 C151,45 196,50 201,82 C206,115 176,140 128,175 Z" fill="#ffffff"/>',
    "maze": '<path d="M60,60 h136 v110 h-136 v-80 M90,60 v80 h76 v-50 h-46 v30" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>',
    "moon": f'<path d="M150,50 a65,65 0 1 0 45,110 a52,52 0 1 1 -45,-110 z" {W}/>' + star(185, 70, 16, fill="#ffe14d"),
    "music": f'<path d="M100,150 v-90 l80,-15 v85" fill="none" stroke="#fff" stroke-width="12" stroke-linejoin="round"/>'
             f'<ellipse cx="86" cy="152" rx="22" ry="16" {W}/><ellipse cx="166" cy="132" rx="22" ry="16" {W}/>',
    "flower": "".join(f'<circle cx="{128 + 34 * math.cos(a):.1f}" cy="{100 + 34 * math.sin(a):.1f}" r="24" {W}/>'
                      for a in [k * math.pi / 3 for k in range(6)]) + '<circle cx="128" cy="100" r="20" fill="#ffe14d"/>'
              '<rect x="123" y="130" width="10" height="45" fill="#7ddc5a"/>',
    "weather": '<circle cx="160" cy="80" r="34" fill="#ffe14d"/>'
               f'<path d="M60,160 a28,28 0 0 1 10,-54 a38,38 0 0 1 72,-8 a30,30 0 0 1 30,62 z" {W}/>',
    "crown": f'<path d="M55,160 v-90 l38,40 l35,-55 l35,55 l38,-40 v90 z" fill="#ffe14d"/><circle cx="128" cy="128" r="12" fill="#ff5a8a"/>',
}


def icon_svg(app):
    c1, c2 = app["colours"]
    label = app["label"]
    size = 38 if len(label) <= 8 else 30
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="{c1}"/>'
            f'<stop offset="1" stop-color="{c2}"/></linearGradient></defs>'
            f'<rect x="6" y="6" width="244" height="244" rx="52" fill="url(#g)"/>'
            f'<rect x="6" y="6" width="244" height="244" rx="52" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6"/>'
            f'<g>{SYMBOLS[app["symbol"]]}</g>'
            f'{text(label, 128, 226, size)}</svg>')


def render(args):
    app, out = args
    with tempfile.TemporaryDirectory() as td:
        p = os.path.join(td, "i.svg")
        with open(p, "w") as fh:
            fh.write(icon_svg(app))
        raw = os.path.join(td, "i.png")
        subprocess.run(["rsvg-convert", "-w", "256", "-h", "256", "-o", raw, p], check=True)
        from PIL import Image
        Image.open(raw).convert("RGBA").save(out, optimize=True)
    return os.path.basename(out)


def main():
    with open(os.path.join(HERE, "catalogue.json")) as fh:
        cat = json.load(fh)
    os.makedirs(PROMO, exist_ok=True)
    os.makedirs(os.path.join(CONTENT, "MoreGames"), exist_ok=True)
    jobs = [(a, os.path.join(PROMO, f"{a['id']}.png")) for a in cat["apps"]]
    by_pkg = {a["package"]: a for a in cat["apps"]}
    for g in cat["moreGames"]:
        jobs.append((by_pkg[g["package"]], os.path.join(CONTENT, "MoreGames", g["icon"] + ".png")))
    with ProcessPoolExecutor() as ex:
        print(" ".join(ex.map(render, jobs)))


if __name__ == "__main__":
    main()
