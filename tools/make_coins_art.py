#!/usr/bin/python3
"""The wallet's artwork, in the style of make_ui_art.py and drawn with its helpers: the counter
strips (the wallet's, and the canvas's with its more-coins plus), the more-coins panel with its two game pictures (colour by numbers, match the shadow),
the final panel of a finished game and its replay button. Nothing random is left unseeded.
Writes content/UI/<name>.png.
Usage: tools/make_coins_art.py [--sheet DIR]
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_art import (CLEAR, CONTENT, FONT, SS, WHITE, Pen, add_credit, arc_pts, button, down, hexc, masked,  # noqa: E402
                         rrect_pts, save, shadow_of, star_pts, vgrad)

GOLD_TOP, GOLD_MID, GOLD_BOT = hexc("#ffe066"), hexc("#ffc21a"), hexc("#e08a00")
BROWN = hexc("#7a4100")


def coin_at(p, cx, cy, r):
    """A small coin drawn into a pen, like UI/coin.png."""
    p.circle(cx, cy + r * 0.06, r, hexc("#c87800"))
    p.circle(cx, cy, r, GOLD_MID)
    p.circle(cx, cy, r * 0.76, hexc("#ffd84a"))
    p.arc(cx, cy, r * 0.76, 0, 360, max(1.2, r * 0.06), hexc("#d98a00"))
    p.poly(star_pts(cx, cy + r * 0.03, r * 0.45, inner=0.5), hexc("#fff3b0"), round_=max(0.6, r * 0.05))
    p.arc(cx, cy, r * 0.9, 200, 250, max(1.2, r * 0.09), (255, 255, 255, 200))


def card(w, h, radius, header, header_h, rim):
    """A white card with a soft shadow and a coloured header band with a wavy lower edge."""
    base = Image.new("RGBA", (w * SS, h * SS), CLEAR)
    shape = Pen(w, h)
    shape.rrect(8, 6, w - 8, h - 12, radius, WHITE)
    base.alpha_composite(shadow_of(shape.img, 0, 6, 8, 0.30))
    base.alpha_composite(shape.img)
    band = Pen(w, h)
    edge = [(x, header_h + 9 * math.sin(2 * math.pi * x / 150)) for x in [8 + i * (w - 16) / 120 for i in range(121)]]
    band.poly([(8, 0), (w - 8, 0)] + edge[::-1], WHITE)
    clip = Pen(w, h)
    clip.rrect(8, 6, w - 8, h - 12, radius, WHITE)
    grad = vgrad(w, h, [(0, header[0]), (header_h / h, header[1]), (1, header[1])])
    band_img = masked(grad, band)
    band_pen = Pen(w, h)
    band_pen.img.alpha_composite(band_img)
    out = Pen(w, h)
    out.paste(band_pen, clip)
    base.alpha_composite(out.img)
    deco = Pen(w, h)
    deco.stroke(edge, 3, (255, 255, 255, 200))
    deco.stroke(rrect_pts(10, 8, w - 10, h - 14, radius - 2), 4, rim, closed=True)
    base.alpha_composite(deco.img)
    return base


def coin_strip(name="coin_strip", plus=False):
    """The counter strip: a cream pill with a gold rim; the coin and the number sit on it. With
    `plus`, a green plus at its end says a tap brings more coins (the canvas's counter)."""
    W, H = 320, 120
    base = Image.new("RGBA", (W * SS, H * SS), CLEAR)
    pill = Pen(W, H)
    pill.rrect(40, 16, W - 6, H - 16, 44, WHITE)
    base.alpha_composite(shadow_of(pill.img, 0, 3, 3, 0.32))
    base.alpha_composite(masked(vgrad(W, H, [(0, hexc("#fff8dc")), (1, hexc("#ffe9a8"))]), pill))
    p = Pen(W, H)
    p.stroke(rrect_pts(41.5, 17.5, W - 7.5, H - 17.5, 42), 3.5, hexc("#f0a500"), closed=True)
    p.arc(W - 60, 44, 20, 230, 300, 4, (255, 255, 255, 210))
    base.alpha_composite(p.img)
    if plus:
        q = Pen(W, H)
        q.circle(W - 46, H / 2, 36, WHITE)
        base.alpha_composite(shadow_of(q.img, 0, 2, 2, 0.3))
        base.alpha_composite(masked(vgrad(W, H, [(0.2, hexc("#6ade6f")), (0.8, hexc("#25ad45"))]), q))
        g = Pen(W, H)
        g.stroke([(W - 64, H / 2), (W - 28, H / 2)], 11, WHITE)
        g.stroke([(W - 46, H / 2 - 18), (W - 46, H / 2 + 18)], 11, WHITE)
        base.alpha_composite(g.img)
    return save(down(base, W, H), name)


def sparkle(p, x, y, s, col):
    p.poly([(x, y - s), (x + s * 0.24, y - s * 0.24), (x + s, y), (x + s * 0.24, y + s * 0.24),
            (x, y + s), (x - s * 0.24, y + s * 0.24), (x - s, y), (x - s * 0.24, y - s * 0.24)], col)


def coins_panel():
    """The more-coins panel: a sunny header band for the count, coins and sparkles around it."""
    W, H = 470, 480
    base = card(W, H, 34, (hexc("#ffe27a"), hexc("#ffc93c")), 82, hexc("#ffd54a"))
    p = Pen(W, H)
    rnd = random.Random(21)
    for x, y, r in ((40, 38, 13), (W - 150, 30, 10), (W - 185, 60, 8), (28, 70, 7)):
        coin_at(p, x, y, r)
    for _ in range(7):
        sparkle(p, rnd.uniform(60, W - 150), rnd.uniform(14, 70), rnd.uniform(4, 7), (255, 255, 255, 230))
    base.alpha_composite(p.img)
    return save(down(base, W, H), "coins_panel")


def final_panel():
    """The final panel: a party header with three stars and confetti over a white card."""
    W, H = 450, 490
    base = card(W, H, 34, (hexc("#8fd3ff"), hexc("#56b8ff")), 150, hexc("#8fd3ff"))
    conf = Pen(W, H)
    rnd = random.Random(5)
    cols = ["#ff5f7e", "#ffc93c", "#6ade6f", "#b48bff", "#ff9a1f", "#ffffff"]
    for _ in range(34):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(12, 150)
        c = hexc(rnd.choice(cols), 235)
        if rnd.random() < 0.5:
            conf.rrect(x - 5, y - 2.5, x + 5, y + 2.5, 1.5, c, deg=rnd.uniform(0, 180), cx=x, cy=y)
        else:
            conf.circle(x, y, rnd.uniform(2.5, 4), c)
    base.alpha_composite(conf.img)
    stars = Pen(W, H)
    for cx, cy, r, turn in ((W / 2 - 95, 88, 38, -12), (W / 2, 70, 52, 0), (W / 2 + 95, 88, 38, 12)):
        stars.poly(star_pts(cx, cy, r, inner=0.5, turn=turn), hexc("#ffffff"), round_=5)
    base.alpha_composite(shadow_of(stars.img, 0, 3, 3, 0.35))
    gold = masked(vgrad(W, H, [(0.05, hexc("#fff27a")), (0.25, hexc("#ffb800"))]), stars)
    base.alpha_composite(gold)
    shine = Pen(W, H)
    for cx, cy, r in ((W / 2 - 95, 88, 38), (W / 2, 70, 52), (W / 2 + 95, 88, 38)):
        shine.circle(cx - r * 0.22, cy - r * 0.25, r * 0.12, (255, 255, 255, 210))
    base.alpha_composite(shine.img)
    return save(down(base, W, H), "final_panel")


def game_tile(w, h, top, bottom):
    """A tall rounded tile with a gradient, a light rim and a coin badge at its foot."""
    base = Image.new("RGBA", (w * SS, h * SS), CLEAR)
    shape = Pen(w, h)
    shape.rrect(8, 6, w - 8, h - 14, 30, WHITE)
    base.alpha_composite(shadow_of(shape.img, 0, 5, 5, 0.35))
    base.alpha_composite(masked(vgrad(w, h, [(0, hexc(top)), (1, hexc(bottom))]), shape))
    rim = Pen(w, h)
    rim.stroke(rrect_pts(11, 9, w - 11, h - 17, 27), 4, (255, 255, 255, 150), closed=True)
    base.alpha_composite(rim.img)
    return base


def coin_badge(base, w, h):
    """"Coins to win": a big coin with a plus, standing on the tile's foot."""
    p = Pen(w, h)
    cx, cy = w / 2 + 20, h - 62
    p.circle(cx - 70, cy, 26, WHITE)
    p.stroke([(cx - 84, cy), (cx - 56, cy)], 9, hexc("#25ad45"))
    p.stroke([(cx - 70, cy - 14), (cx - 70, cy + 14)], 9, hexc("#25ad45"))
    coin_at(p, cx, cy, 40)
    coin_at(p, cx + 46, cy + 8, 28)
    base.alpha_composite(shadow_of(p.img, 0, 3, 3, 0.3))
    base.alpha_composite(p.img)


def game_numbers():
    """Colour by numbers, drawn as on the home scene's mode button: a wheel of four parts, two
    coloured and two still numbered, with its four crayon dots; the coins to win below."""
    W, H = 200, 280
    base = game_tile(W, H, "#8fe39b", "#2fb45a")
    p = Pen(W, H)
    cx, cy, r = W / 2, 82, 60
    cols = ["#ff5252", "#ffd23c", "#36c5f0", "#a66bff"]
    p.circle(cx, cy, r + 5, WHITE)
    for k in range(4):
        pts = [(cx, cy)] + arc_pts(cx, cy, r, -90 + k * 90, k * 90, 20)
        p.poly(pts, hexc(cols[k]) if k < 2 else hexc("#f4f4f4"))
    ink = hexc("#333333")
    p.stroke([(cx, cy - r), (cx, cy + r)], 3, ink)
    p.stroke([(cx - r, cy), (cx + r, cy)], 3, ink)
    p.stroke(arc_pts(cx, cy, r, 0, 360), 3, ink)
    base.alpha_composite(shadow_of(p.img, 0, 3, 3, 0.3))
    base.alpha_composite(p.img)
    font = ImageFont.truetype(FONT, 36 * SS)
    d = ImageDraw.Draw(base)
    for txt, (x, y) in (("3", (cx - 30, cy + 30)), ("4", (cx + 30, cy + 30))):
        d.text((x * SS, y * SS), txt, font=font, fill=ink, anchor="mm")
    dots = Pen(W, H)
    for k, col in enumerate(cols):
        dots.circle(40 + k * 40, 160, 11, hexc(col))
    base.alpha_composite(shadow_of(dots.img, 0, 2, 2, 0.3))
    base.alpha_composite(dots.img)
    coin_badge(base, W, H)
    return save(down(base, W, H), "game_numbers")


def game_shadow():
    """Match the shadow, drawn as on the home scene's mode button: a smiling star with an arrow
    to its dark shadow; the coins to win below."""
    W, H = 200, 280
    base = game_tile(W, H, "#8cc4ff", "#3f7df0")
    sh = Pen(W, H)
    sh.poly(star_pts(130, 124, 46, inner=0.5), hexc("#1b244a", 230), round_=4)
    base.alpha_composite(sh.img)
    p = Pen(W, H)
    p.poly(star_pts(70, 66, 46, inner=0.5), hexc("#ffd23c"), round_=4)
    ink = hexc("#333333")
    p.circle(58, 62, 5, ink)
    p.circle(82, 62, 5, ink)
    p.stroke(arc_pts(70, 68, 11, 20, 160), 3, ink)
    p.stroke([(92, 96), (108, 107)], 4, WHITE)
    p.poly([(111, 101), (114, 114), (101, 112)], WHITE)
    base.alpha_composite(shadow_of(p.img, 0, 3, 3, 0.3))
    base.alpha_composite(p.img)
    coin_badge(base, W, H)
    return save(down(base, W, H), "game_shadow")


def g_replay(p, top, bot):
    """A round arrow going clockwise, its head at the upper right."""
    r, end = 26, -50
    p.stroke(arc_pts(0, 2, r, end - 285, end - 8, 40), 13, WHITE)
    a = math.radians(end)
    ex, ey = r * math.cos(a), 2 + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)          # clockwise tangent
    nx, ny = math.cos(a), math.sin(a)
    p.poly([(ex + tx * 16, ey + ty * 16), (ex - tx * 4 + nx * 17, ey - ty * 4 + ny * 17),
            (ex - tx * 4 - nx * 17, ey - ty * 4 - ny * 17)], WHITE, round_=3)


CREDIT = ("- `UI/coin_strip.png`, `coin_strip_plus.png`, `coins_panel.png`, `final_panel.png`, `game_numbers.png`, "
          "`game_shadow.png`, `replay.png`: drawn by tools/make_coins_art.py with the helpers of make_ui_art.py "
          "(numbers in Comic Neue Bold)")


def main():
    paths = [coin_strip(), coin_strip("coin_strip_plus", plus=True), coins_panel(), final_panel(), game_numbers(), game_shadow(),
             button("#6ade6f", "#25ad45", g_replay, "replay")]
    add_credit(CREDIT)
    print(f"{len(paths)} pictures in content/UI")
    if "--sheet" in sys.argv:
        out = sys.argv[sys.argv.index("--sheet") + 1]
        os.makedirs(out, exist_ok=True)
        for path in paths:
            im = Image.open(path).convert("RGBA")
            bg = Image.new("RGBA", im.size, (120, 130, 160, 255))
            bg.alpha_composite(im)
            bg.save(os.path.join(out, "coins_" + os.path.basename(path)))


if __name__ == "__main__":
    main()
