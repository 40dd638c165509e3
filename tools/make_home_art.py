#!/usr/bin/python3
"""Home scene artwork: picture and glow tile frames with a soft shadow, the tiles' loading
spinner and badges, the category toggle pictures, the four big mode buttons, the corner and
settings buttons, the parental gate's keys, and the welcome picture. Built on the helpers of
make_ui_art.py (same supersampling, shadows and button style); nothing random is left unseeded.
Writes content/UI/<name>.png.
Usage: tools/make_home_art.py [--sheet DIR]
"""
import json
import math
import os
import sys

import numpy as np
from PIL import Image, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_art import (CLEAR, CONTENT, CRAYONS, SS, WHITE, Pen, add_credit, arc_pts, button, crayon, down,  # noqa: E402
                         heart_pts, hexc, masked, mix, rrect_pts, save, shadow_of, sheet, star_pts, vgrad)


def card(w, h, r, fill_img=None, fill=WHITE, shadow=0.3, rim=None):
    """A rounded card with a soft shadow below it; `fill_img` (SS scale) paints its face."""
    shape = Pen(w, h)
    shape.rrect(6, 4, w - 6, h - 10, r, WHITE)
    base = Image.new("RGBA", (w * SS, h * SS), CLEAR)
    base.alpha_composite(shadow_of(shape.img, 0, 4, 4, shadow))
    if fill_img is not None:
        base.alpha_composite(masked(fill_img, shape))
    else:
        face = Pen(w, h)
        face.rrect(6, 4, w - 6, h - 10, r, fill)
        base.alpha_composite(face.img)
    if rim:
        e = Pen(w, h)
        e.stroke(rrect_pts(7.5, 5.5, w - 7.5, h - 11.5, r - 1.5), 3, rim, closed=True)
        base.alpha_composite(e.img)
    return base


def tile_frame(w, h, name):
    base = card(w, h, 34, rim=hexc("#ffd9a8"))
    return save(down(base, w, h), name)


def glow_frame(w, h, name):
    grad = vgrad(w, h, [(0, hexc("#2a2160")), (1, hexc("#120d33"))])
    base = card(w, h, 34, fill_img=grad, shadow=0.35)
    glow = Pen(w, h)
    glow.stroke(rrect_pts(12, 10, w - 12, h - 16, 28), 6, hexc("#7df9ff", 200), closed=True)
    soft = glow.img.filter(ImageFilter.GaussianBlur(5 * SS))
    base.alpha_composite(soft)
    base.alpha_composite(glow.img)
    return save(down(base, w, h), name)


def tile_loading():
    """Crayon-coloured dots on a ring, biggest first, so the turn reads as motion."""
    S = 160
    p = Pen(S, S)
    n = 8
    for i in range(n):
        a = -90 + i * 360 / n
        p.circle(80 + 56 * math.cos(math.radians(a)), 80 + 56 * math.sin(math.radians(a)), 17 - i * 1.3,
                 hexc(CRAYONS[i]))
    out = Image.new("RGBA", p.img.size, CLEAR)
    out.alpha_composite(shadow_of(p.img, 0, 2, 2, 0.25))
    out.alpha_composite(p.img)
    return save(down(out, S, S), "tile_loading")


def promo_badge():
    """A pink round with a white play triangle: "another game"."""
    S = 110
    d = Pen(S, S)
    d.circle(55, 53, 46, WHITE)
    base = Image.new("RGBA", (S * SS, S * SS), CLEAR)
    base.alpha_composite(shadow_of(d.img, 0, 2, 2, 0.35))
    base.alpha_composite(masked(vgrad(S, S, [(0, hexc("#ff8fc2")), (1, hexc("#e83e8c"))]), d))
    g = Pen(S, S)
    g.poly([(44, 32), (44, 74), (78, 53)], WHITE, round_=4)
    base.alpha_composite(g.img)
    return save(down(base, S, S), "promo_badge")


def price_badge():
    """A golden pill with a coin at its left; the price is written to its right by the app."""
    W, H = 150, 96
    pill = Pen(W, H)
    pill.rrect(4, 10, W - 4, H - 10, 38, WHITE)
    base = Image.new("RGBA", (W * SS, H * SS), CLEAR)
    base.alpha_composite(shadow_of(pill.img, 0, 2, 2, 0.35))
    base.alpha_composite(masked(vgrad(W, H, [(0, hexc("#fff1b8")), (1, hexc("#ffd35a"))]), pill))
    rim = Pen(W, H)
    rim.stroke(rrect_pts(5, 11, W - 5, H - 11, 37), 3, hexc("#e0a200"), closed=True)
    coin = Pen(W, H)
    coin.circle(40, 48, 30, hexc("#f5b400"))
    coin.circle(40, 48, 23, hexc("#ffd23c"))
    coin.poly(star_pts(40, 49, 14, inner=0.5), hexc("#fff3b0"), round_=1.5)
    base.alpha_composite(rim.img)
    base.alpha_composite(coin.img)
    return save(down(base, W, H), "price_badge")


CATEGORY_COLOURS = [("#ffb347", "#ff7f1f"), ("#6fc3ff", "#2f78ff"), ("#7be38a", "#25ad45"),
                    ("#d59bff", "#9a4dff"), ("#ff9ec7", "#ff5c9d")]


def category_toggle(i, drawing):
    """A coloured rounded badge with the category's own first drawing on a white window."""
    S = 190
    top, bot = CATEGORY_COLOURS[i % len(CATEGORY_COLOURS)]
    base = card(S, S, 40, fill_img=vgrad(S, S, [(0, hexc(top)), (1, hexc(bot))]), shadow=0.32)
    win = Pen(S, S)
    win.rrect(20, 16, S - 20, S - 28, 28, WHITE)
    base.alpha_composite(win.img)
    art = Image.open(drawing).convert("RGBA")
    # crop to the ink so the drawing fills its window
    ink = np.asarray(art.convert("L"), np.uint8) < 200
    ys, xs = np.nonzero(ink)
    if len(xs):
        art = art.crop((xs.min(), ys.min(), xs.max() + 1, ys.max() + 1))
    box = (S - 64) * SS, (S - 76) * SS
    scale = min(box[0] / art.width, box[1] / art.height)
    art = art.resize((max(1, int(art.width * scale)), max(1, int(art.height * scale))), Image.LANCZOS)
    layer = Image.new("RGBA", base.size, CLEAR)
    layer.alpha_composite(art, ((S * SS - art.width) // 2, (16 * SS + (S - 44) * SS - art.height) // 2))
    a = np.minimum(np.asarray(layer.getchannel("A")), np.asarray(win.img.getchannel("A")))
    layer.putalpha(Image.fromarray(a))
    base.alpha_composite(layer)
    return save(down(base, S, S), f"category_{i}")


def category_selected():
    S = 214
    p = Pen(S, S)
    p.rrect(2, 2, S - 2, S - 2, 50, hexc("#fff06a"))
    p.rrect(14, 14, S - 14, S - 14, 40, CLEAR)
    soft = p.img.filter(ImageFilter.GaussianBlur(3 * SS))
    out = Image.new("RGBA", p.img.size, CLEAR)
    out.alpha_composite(soft)
    out.alpha_composite(p.img)
    return save(down(out, S, S), "category_selected")


# ---------------------------------------------------------------- the four mode buttons

MW, MH = 470, 520


def mode_card(top, bot):
    return card(MW, MH, 56, fill_img=vgrad(MW, MH, [(0, hexc(top)), (1, hexc(bot))]), shadow=0.35,
                rim=(255, 255, 255, 150))


def finish(base, p, name):
    base.alpha_composite(shadow_of(p.img, 0, 4, 4, 0.3))
    base.alpha_composite(p.img)
    return save(down(base, MW, MH), name)


def mode_colorbook():
    base = mode_card("#ffc164", "#ff7a2f")
    p = Pen(MW, MH)
    # an open book with a half-coloured flower, and three crayons beside it
    p.poly([(60, 150), (232, 176), (232, 420), (60, 396)], WHITE, round_=10)
    p.poly([(410, 150), (238, 176), (238, 420), (410, 396)], WHITE, round_=10)
    p.stroke([(235, 178), (235, 422)], 6, hexc("#e8d7c0"))
    for k, col in enumerate(["#ff5252", "#ffd23c", "#ff6fb5", "#a66bff", "#36c5f0"]):
        a = math.radians(-90 + k * 72)
        p.ellipse(150 + 36 * math.cos(a), 280 + 36 * math.sin(a), 24, 24, hexc(col))
    p.circle(150, 280, 18, hexc("#ff9f1c"))
    p.stroke([(150, 300), (150, 372)], 7, hexc("#25ad45"))
    for k in range(5):
        a = math.radians(-90 + k * 72)
        p.stroke([(320 + 28 * math.cos(a), 272 + 28 * math.sin(a)), (320 + 52 * math.cos(a), 272 + 52 * math.sin(a))],
                 3, hexc("#333333"))
    p.circle(320, 272, 18, CLEAR)
    p.stroke(arc_pts(320, 272, 18, 0, 360), 3, hexc("#333333"))
    for k, col in enumerate(["#4f6bff", "#5ed66a", "#ff5252"]):
        x = 300 + k * 44
        p.poly([(x, 470), (x + 26, 470), (x + 26, 360), (x + 13, 336), (x, 360)], hexc(col), round_=3)
    return finish(base, p, "mode_colorbook")


def mode_glowbook():
    base = mode_card("#3a2f8a", "#140f3d")
    glow = Pen(MW, MH)
    glow.stroke(star_pts(170, 220, 90, inner=0.45) + [star_pts(170, 220, 90, inner=0.45)[0]], 12, hexc("#ffe95c"))
    glow.stroke(heart_pts(320, 350, 70) + [heart_pts(320, 350, 70)[0]], 12, hexc("#ff6fb5"))
    glow.stroke([(80 + 14 * t, 430 + 24 * math.sin(t * 0.6)) for t in range(0, 22)], 10, hexc("#7df9ff"))
    soft = glow.img.filter(ImageFilter.GaussianBlur(8 * SS))
    base.alpha_composite(soft)
    base.alpha_composite(soft)
    core = Pen(MW, MH)
    core.stroke(star_pts(170, 220, 90, inner=0.45) + [star_pts(170, 220, 90, inner=0.45)[0]], 4, WHITE)
    core.stroke(heart_pts(320, 350, 70) + [heart_pts(320, 350, 70)[0]], 4, WHITE)
    base.alpha_composite(glow.img)
    base.alpha_composite(core.img)
    return save(down(base, MW, MH), "mode_glowbook")


def mode_numbers():
    base = mode_card("#8fe39b", "#2fb45a")
    p = Pen(MW, MH)
    p.circle(235, 250, 150, WHITE)
    cols = ["#ff5252", "#ffd23c", "#36c5f0", "#a66bff"]
    for k in range(4):
        pts = [(235, 250)] + arc_pts(235, 250, 138, -90 + k * 90, k * 90, 20)
        p.poly(pts, hexc(cols[k]) if k < 2 else hexc("#f4f4f4"))
    p.stroke([(235, 112), (235, 388)], 6, hexc("#333333"))
    p.stroke([(97, 250), (373, 250)], 6, hexc("#333333"))
    p.stroke(arc_pts(235, 250, 138, 0, 360), 6, hexc("#333333"))
    base.alpha_composite(p.img)
    # the numbers of the two regions still to colour, in the app's font
    from PIL import ImageDraw, ImageFont
    font = ImageFont.truetype(os.path.join(CONTENT, "Fonts", "ComicNeue-Bold.otf"), 80 * SS)
    d = ImageDraw.Draw(base)
    for txt, (x, y) in (("3", (165, 320)), ("4", (305, 320))):
        d.text((x * SS, y * SS), txt, font=font, fill=hexc("#333333"), anchor="mm")
    q = Pen(MW, MH)
    for k, col in enumerate(cols):
        q.circle(95 + k * 94, 455, 30, hexc(col))
    base.alpha_composite(shadow_of(q.img, 0, 3, 3, 0.3))
    base.alpha_composite(q.img)
    return save(down(base, MW, MH), "mode_numbers")


def mode_shadow():
    base = mode_card("#8cc4ff", "#3f7df0")
    sh = Pen(MW, MH)
    sh.poly(star_pts(300, 330, 110, inner=0.5), hexc("#1b244a", 230), round_=8)
    base.alpha_composite(sh.img)
    p = Pen(MW, MH)
    p.poly(star_pts(170, 200, 110, inner=0.5), hexc("#ffd23c"), round_=8)
    p.circle(140, 190, 12, hexc("#333333"))
    p.circle(200, 190, 12, hexc("#333333"))
    p.stroke(arc_pts(170, 212, 26, 20, 160), 6, hexc("#333333"))
    p.stroke([(215, 270), (258, 300)], 8, WHITE)
    p.poly([(262, 286), (268, 312), (242, 308)], WHITE)
    return finish(base, p, "mode_shadow")


# ---------------------------------------------------------------- buttons and the gate

def g_grid(p, top, bot):
    for dx in (-17, 17):
        for dy in (-17, 17):
            p.rrect(dx - 13, dy - 13, dx + 13, dy + 13, 6, WHITE)


def g_plus(p, top, bot):
    p.stroke([(-26, 0), (26, 0)], 14, WHITE)
    p.stroke([(0, -26), (0, 26)], 14, WHITE)


def g_star(p, top, bot):
    p.poly(star_pts(0, 2, 38, inner=0.5), WHITE, round_=3)


def g_shield(p, top, bot):
    p.poly([(0, -36), (30, -24), (27, 10), (0, 36), (-27, 10), (-30, -24)], WHITE, round_=4)
    p.stroke([(-13, 0), (-3, 11), (15, -11)], 8, bot)


def g_mail(p, top, bot):
    p.rrect(-36, -24, 36, 26, 7, WHITE)
    p.stroke([(-30, -18), (0, 6), (30, -18)], 6, bot)


def g_sound_off(p, top, bot):
    p.poly([(-34, -11), (-20, -11), (-2, -28), (-2, 28), (-20, 11), (-34, 11)], WHITE, round_=4)
    p.stroke([(8, -14), (32, 14)], 7, WHITE)
    p.stroke([(8, 14), (32, -14)], 7, WHITE)


def pill(w, h, top, bot, glyph, name):
    base = card(w, h, h / 2 - 8, fill_img=vgrad(w, h, [(0, hexc(top)), (1, hexc(bot))]), shadow=0.32,
                rim=(255, 255, 255, 120))
    p = Pen(w, h, w / 2, (h - 6) / 2)
    glyph(p)
    base.alpha_composite(shadow_of(p.img, 0, 2, 2, 0.25))
    base.alpha_composite(p.img)
    return save(down(base, w, h), name)


def g_tick(p):
    p.stroke([(-40, 0), (-10, 28), (42, -28)], 18, WHITE)


def g_back_key(p):
    p.poly([(-42, 0), (-14, -26), (-14, -10), (38, -10), (38, 10), (-14, 10), (-14, 26)], WHITE, round_=4)


def digit_box():
    W, H = 150, 160
    base = card(W, H, 26, fill=WHITE, rim=hexc("#9fb7e6"))
    return save(down(base, W, H), "digit_box")


def score_strip():
    W, H = 360, 114
    base = card(W, H, 44, fill=(255, 255, 255, 235), rim=hexc("#ffd58a"))
    return save(down(base, W, H), "score_strip")


def welcome():
    W, H = 360, 300
    p = Pen(W, H)
    p.poly(heart_pts(180, 150, 110), hexc("#ff6fb5"))
    p.circle(145, 130, 10, WHITE)
    p.circle(215, 130, 10, WHITE)
    p.stroke(arc_pts(180, 150, 38, 30, 150), 8, WHITE)
    for k, col in enumerate(CRAYONS[:5]):
        p.poly(star_pts(40 + k * 70, 270, 18, inner=0.5), hexc(col), round_=2)
    out = Image.new("RGBA", p.img.size, CLEAR)
    out.alpha_composite(shadow_of(p.img, 0, 3, 3, 0.3))
    out.alpha_composite(p.img)
    return save(down(out, W, H), "welcome")


def gate_grownup():
    """A friendly padlock: the door only a grown-up opens."""
    W, H = 240, 200
    p = Pen(W, H)
    p.arc(120, 86, 44, 180, 360, 18, hexc("#9aa9c4"))
    p.stroke([(76, 86), (76, 100)], 18, hexc("#9aa9c4"))
    p.stroke([(164, 86), (164, 100)], 18, hexc("#9aa9c4"))
    body = Pen(W, H)
    body.rrect(56, 92, 184, 190, 22, WHITE)
    base = Image.new("RGBA", (W * SS, H * SS), CLEAR)
    both = Pen(W, H)
    both.paste(p)
    both.paste(body)
    base.alpha_composite(shadow_of(both.img, 0, 3, 3, 0.3))
    base.alpha_composite(p.img)
    base.alpha_composite(masked(vgrad(W, H, [(0.45, hexc("#ffcf3d")), (0.95, hexc("#ff9800"))]), body))
    q = Pen(W, H)
    q.poly(heart_pts(120, 140, 26), hexc("#ff5c9d"))
    base.alpha_composite(q.img)
    return save(down(base, W, H), "gate_grownup")


def free_drawing():
    """The blank page's hint: a crayon that has just drawn a rainbow squiggle and a star."""
    S = 300
    p = Pen(S, S)
    pts = [(40 + 6 * t, 190 - 46 * math.sin(t * 0.22)) for t in range(0, 34)]
    for k, col in enumerate(CRAYONS[:4]):
        p.stroke([(x, y + k * 16) for x, y in pts], 12, hexc(col))
    p.poly(star_pts(70, 70, 38, inner=0.5), hexc("#ffd23c"), round_=4)
    crayon(p, 244, 142, 100, 32, 215, "#4f6bff")
    out = Image.new("RGBA", p.img.size, CLEAR)
    out.alpha_composite(shadow_of(p.img, 0, 3, 3, 0.25))
    out.alpha_composite(p.img)
    return save(down(out, S, S), "free_drawing")


def first_drawings():
    with open(os.path.join(CONTENT, "ImageManager.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    out = []
    for c in catalogue["Categories"]:
        infos = c["imageInfos"]
        pick = infos[1] if len(infos) > 1 else (infos[0] if infos else None)
        out.append(os.path.join(CONTENT, pick["DisplayImage"]) if pick else None)
    return out


def main():
    paths = [tile_frame(460, 620, "tile_frame"), glow_frame(460, 620, "glow_frame"),
             tile_loading(), promo_badge(), price_badge(), category_selected(),
             mode_colorbook(), mode_glowbook(), mode_numbers(), mode_shadow(),
             button("#6fd8ff", "#1f9be0", g_grid, "more_games"),
             button("#7be38a", "#25ad45", g_plus, "plus"),
             button("#ffd23c", "#ff9a1b", g_star, "rate_us"),
             button("#7fa8ff", "#3f63e0", g_shield, "privacy"),
             button("#ff9ec7", "#ff5c9d", g_mail, "contact"),
             button("#c0c8d8", "#8793ad", g_sound_off, "sound_off"),
             pill(300, 170, "#7be38a", "#25ad45", g_tick, "ok"),
             pill(200, 150, "#dbe9ff", "#9fc0f5", lambda p: None, "key"),
             pill(200, 150, "#ffd7b0", "#ffac63", g_back_key, "key_undo"),
             digit_box(), score_strip(), welcome(), gate_grownup(), free_drawing()]
    for i, drawing in enumerate(first_drawings()):
        if drawing and os.path.exists(drawing):
            paths.append(category_toggle(i, drawing))
    add_credit("- `UI/` home pictures: drawn by tools/make_home_art.py (tile frames, tile spinner and badges, "
               "mode buttons, settings and gate keys, welcome picture); the category toggles show the first "
               "drawing of each category")
    total = sum(os.path.getsize(p_) for p_ in paths)
    print(f"{len(paths)} home pictures in content/UI, {total / 1024:.0f} KiB")
    if "--sheet" in sys.argv:
        sheet(paths, sys.argv[sys.argv.index("--sheet") + 1])


if __name__ == "__main__":
    main()
