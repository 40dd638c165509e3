#!/usr/bin/python3
"""Artwork of the promotion and rate-us panels and the more-games button: the card, a turning
sunburst, the big "get it" and "rate" buttons and the five-star picture. Drawn with the pens and
helpers of make_ui_art.py so everything matches the rest of the interface.
Writes content/UI/<name>.png.  Usage: tools/make_promo_art.py
"""
import math

from PIL import Image

import make_ui_art as ui
from make_ui_art import CLEAR, SS, WHITE, Pen, hexc, star_pts, heart_pts, rrect_pts


def g_get(p, top, bot):
    """An arrow dropping into a tray: take this game."""
    p.stroke([(0, -34), (0, 10)], 15, WHITE)
    p.poly([(-24, 0), (24, 0), (0, 26)], WHITE, round_=4)
    p.stroke([(-32, 22), (-32, 34), (32, 34), (32, 22)], 10, WHITE)


def g_star(p, top, bot):
    p.poly(star_pts(0, 2, 38, inner=0.5), WHITE, round_=4)


def card():
    """The promotion card: white with rounded corners and a soft shadow, a sky band at the top."""
    W, H = 760, 1000
    body = Pen(W, H)
    body.rrect(14, 10, W - 14, H - 22, 64, WHITE)
    base = Image.new("RGBA", (W * SS, H * SS), CLEAR)
    base.alpha_composite(ui.shadow_of(body.img, 0, 8, 10, 0.30))
    base.alpha_composite(body.img)
    band = Pen(W, H)
    band.rrect(14, 10, W - 14, 640, 64, WHITE)
    sky = ui.vgrad(W, H, [(0.0, hexc("#8fd3ff")), (0.45, hexc("#d7f0ff")), (0.64, hexc("#ffffff")), (1.0, hexc("#ffffff"))])
    base.alpha_composite(ui.masked(sky, band))
    edge = Pen(W, H)
    edge.stroke(rrect_pts(15, 11, W - 15, H - 23, 63), 2.0, hexc("#e3eaf7"), closed=True)
    base.alpha_composite(edge.img)
    return ui.save(ui.down(base, W, H), "promo_card")


def rays():
    """A pale sunburst that turns behind a picture."""
    S = 512
    p = Pen(S, S)
    c = S / 2
    n = 16
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        p.poly([(c, c), (c + 300 * math.cos(a0), c + 300 * math.sin(a0)), (c + 300 * math.cos(a1), c + 300 * math.sin(a1))],
               (255, 236, 140, 150))
    img = p.img
    # a soft glow in the middle and rays that fade out smoothly, with no hard edge
    np = ui.np
    yy, xx = np.mgrid[0:S * SS, 0:S * SS].astype(np.float32) / SS - c
    r = np.sqrt(xx * xx + yy * yy)
    fade = np.clip((250 - r) / 170, 0, 1) ** 1.5
    glow = np.clip(1 - r / 150, 0, 1) ** 2 * 150
    a = np.asarray(img.getchannel("A"), np.float32) * fade
    a = np.maximum(a, glow)
    rgb = np.zeros((S * SS, S * SS, 3), np.float32)
    rgb[...] = (255, 240, 170)
    img = Image.fromarray(np.dstack([rgb, a]).astype(np.uint8), "RGBA")
    return ui.save(ui.down(img, S, S), "promo_rays")


def rate_stars():
    """Five golden stars on an arc above a red heart: the app asks to be liked."""
    W, H = 620, 360
    p = Pen(W, H)
    for i in range(5):
        t = (i - 2) / 2
        x = W / 2 + t * 230
        y = 150 - math.cos(t * 0.9) * 60
        r = 62 if i == 2 else 50
        p.poly(star_pts(x, y, r, inner=0.5, turn=t * 12), hexc("#ffc21a"), round_=5)
        p.poly(star_pts(x, y - 3, r * 0.62, inner=0.5, turn=t * 12), hexc("#ffe27a"), round_=3)
    p.poly(heart_pts(W / 2, 282, 66), hexc("#ff5a7a"))
    p.circle(W / 2 - 28, 262, 10, (255, 255, 255, 170))
    img = Image.new("RGBA", (W * SS, H * SS), CLEAR)
    img.alpha_composite(ui.shadow_of(p.img, 0, 4, 4, 0.25))
    img.alpha_composite(p.img)
    return ui.save(ui.down(img, W, H), "rate_stars")


def main():
    paths = [card(), rays(), rate_stars(),
             ui.button("#62d96b", "#1f9e3a", g_get, "promo_get"),
             ui.button("#ffd54a", "#f29a00", g_star, "rate_go")]
    ui.add_credit("- `UI/promo_card.png`, `promo_rays.png`, `promo_get.png`, `rate_go.png`, `rate_stars.png`: "
                  "drawn by tools/make_promo_art.py with the helpers of make_ui_art.py")
    print(f"{len(paths)} pictures in content/UI")


if __name__ == "__main__":
    main()
