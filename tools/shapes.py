#!/usr/bin/python3
"""Colouring pages drawn from geometry: mandalas and simple friendly pictures
(stars, rainbows, castles, flowers...). Each drawing is an SVG written here and
sent through the same renderer as the clip art (lineart.make_page), so lines,
centring and anti-aliasing match the rest of the book.

DRAWINGS maps a name to a function returning the SVG text.
"""
import math
import random

SW = 9  # stroke width in drawing units (the drawings are about 1000 units wide)


def svg(body, w=1000, h=1000):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><g fill="#ffffff" stroke="#000000" stroke-width="{SW}" '
            f'stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>')


def circle(x, y, r, extra=""):
    return f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r:.2f}" {extra}/>'


def ellipse(x, y, rx, ry, rot=0, extra=""):
    return (f'<ellipse cx="{x:.2f}" cy="{y:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" '
            f'transform="rotate({rot:.2f} {x:.2f} {y:.2f})" {extra}/>')


def rect(x, y, w, h, rx=0, extra=""):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{rx:.2f}" {extra}/>'


def path(d, extra=""):
    return f'<path d="{d}" {extra}/>'


def poly(pts, extra=""):
    return '<polygon points="' + " ".join(f"{x:.2f},{y:.2f}" for x, y in pts) + f'" {extra}/>'


def line(x1, y1, x2, y2):
    return f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" fill="none"/>'


def polar(cx, cy, r, a):
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_pts(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * math.pi / n))
    return pts


def union(shapes):
    """Outline of the union of filled shapes: thick strokes first, white fills on top."""
    under = "".join(s.replace("/>", f' stroke-width="{2 * SW}"/>') for s in shapes)
    over = "".join(s.replace("/>", ' stroke="none"/>') for s in shapes)
    return under + over


def cloud(cx, cy, s):
    parts = [circle(cx - 0.9 * s, cy + 0.15 * s, 0.55 * s), circle(cx - 0.3 * s, cy - 0.25 * s, 0.7 * s),
             circle(cx + 0.45 * s, cy - 0.1 * s, 0.6 * s), circle(cx + 1.0 * s, cy + 0.2 * s, 0.45 * s),
             rect(cx - 0.9 * s, cy + 0.1 * s, 1.9 * s, 0.55 * s, 0.25 * s)]
    return union(parts)


def smile(cx, cy, w, depth):
    return path(f"M{cx - w:.1f},{cy:.1f} Q{cx:.1f},{cy + depth:.1f} {cx + w:.1f},{cy:.1f}",
                'fill="none"')


def eyes(cx, cy, gap, r):
    return circle(cx - gap, cy, r, 'fill="#000000"') + circle(cx + gap, cy, r, 'fill="#000000"')


# ---------------------------------------------------------------- mandalas

def petal_ring(cx, cy, a, b, n, phase, shape):
    out = []
    for i in range(n):
        t = phase + 2 * math.pi * i / n
        w = math.pi / n
        p0 = polar(cx, cy, a, t - w)
        p2 = polar(cx, cy, a, t + w)
        tip = polar(cx, cy, b, t)
        if shape == "pointed":
            c1 = polar(cx, cy, a + 0.75 * (b - a), t - w * 0.9)
            c2 = polar(cx, cy, a + 0.75 * (b - a), t + w * 0.9)
            out.append(path(f"M{p0[0]:.1f},{p0[1]:.1f} Q{c1[0]:.1f},{c1[1]:.1f} {tip[0]:.1f},{tip[1]:.1f} "
                            f"Q{c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f} Z"))
        elif shape == "round":
            c1 = polar(cx, cy, b * 1.02, t - w * 1.1)
            c2 = polar(cx, cy, b * 1.02, t + w * 1.1)
            out.append(path(f"M{p0[0]:.1f},{p0[1]:.1f} C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} "
                            f"{p2[0]:.1f},{p2[1]:.1f} Z"))
        elif shape == "spike":
            out.append(poly([p0, tip, p2]))
        elif shape == "drop":
            m = polar(cx, cy, (a + b) / 2, t)
            r = (b - a) * 0.28
            out.append(circle(m[0], m[1] + 0, r))
    return "".join(out)


def mandala(seed):
    rnd = random.Random(seed)
    cx = cy = 500
    n = rnd.choice([6, 8, 8, 10, 12, 12])
    parts = []
    radii = [470]
    layers = rnd.choice([3, 4, 4])
    r = 470
    kinds = ["pointed", "round", "spike", "round", "pointed", "drop"]
    rnd.shuffle(kinds)
    # outermost layer first; each layer sits on the circle of the one inside it
    plan = []
    for k in range(layers):
        inner = r * rnd.uniform(0.62, 0.74) if k < layers - 1 else r * 0.45
        plan.append((inner, r, kinds[k % len(kinds)]))
        r = inner
    for k, (a, b, kind) in enumerate(plan):
        nn = n * (2 if (k == 0 and n <= 8 and kind != "drop") else 1)
        phase = (math.pi / nn) * (k % 2) - math.pi / 2
        if kind == "drop":
            parts.append(circle(cx, cy, b, 'fill="#ffffff"'))
        parts.append(petal_ring(cx, cy, a, b, nn, phase, kind))
    # draw from the outside in so inner circles sit on top of petal bases
    body = []
    for k, (a, b, kind) in enumerate(plan):
        body.append(parts[k] if True else "")
    core = plan[-1][0]
    centre = circle(cx, cy, core)
    centre += rnd.choice([
        "".join(petal_ring(cx, cy, core * 0.35, core * 0.92, n, -math.pi / 2, "round")) + circle(cx, cy, core * 0.35),
        circle(cx, cy, core * 0.55) + "".join(petal_ring(cx, cy, core * 0.55, core * 0.95, n, 0, "spike")),
        poly(star_pts(cx, cy, core * 0.9, core * 0.45, n // 2 if n >= 10 else n)) + circle(cx, cy, core * 0.3),
    ])
    return svg("".join(p for p in "".join(parts).split("\x00")) + _rings(plan, cx, cy) + centre)


def _rings(plan, cx, cy):
    return "".join(circle(cx, cy, a, 'fill="none"') for a, b, kind in plan)


def mandala_flower(seed):
    """Layered flower mandala: rings of round petals, each ring larger than the one inside."""
    rnd = random.Random(seed)
    cx = cy = 500
    n = [8, 10, 12, 9, 7][seed % 5]
    out = []
    rs = [470, 360, 250, 150] if seed % 2 else [470, 340, 220, 130]
    for k, r in enumerate(rs):
        nn = n
        shape = ("round" if k % 2 == 0 else "pointed") if seed % 3 else ("pointed" if k % 2 == 0 else "round")
        inner = rs[k + 1] if k + 1 < len(rs) else 70
        out.append(petal_ring(cx, cy, inner * 0.85, r, nn, (math.pi / nn) * k - math.pi / 2, shape))
    out.append(circle(cx, cy, 70))
    out.append(circle(cx, cy, 30))
    return svg("".join(out))


# ---------------------------------------------------------------- pictures

def star_face():
    b = poly(star_pts(500, 560, 400, 170)) + eyes(500, 540, 55, 20) + smile(500, 600, 60, 45)
    b += circle(395, 620, 26) + circle(605, 620, 26)
    for (x, y, r) in [(130, 160, 80), (870, 170, 70), (120, 900, 60), (880, 880, 75)]:
        b += poly(star_pts(x, y, r, r * 0.45))
    return svg(b)


def rainbow():
    arcs = ""
    for i, r in enumerate([440, 370, 300, 230]):
        arcs += path(f"M{500 - r},600 A{r},{r} 0 0 1 {500 + r},600 Z")
    return svg(arcs + path("M340,600 A160,160 0 0 1 660,600 Z") + cloud(150, 620, 110) + cloud(850, 620, 110)
               + circle(500, 200, 0.1, 'stroke="none"'))


def castle():
    b = []
    # walls and towers
    b.append(rect(250, 450, 500, 450))
    for x in range(250, 750, 100):
        b.append(rect(x, 410, 50, 45))
    for tx in (120, 750):
        b.append(rect(tx, 380, 130, 520))
        b.append(poly([(tx - 20, 380), (tx + 65, 200), (tx + 150, 380)]))
        b.append(rect(tx + 40, 470, 50, 80, 25))
        b.append(line(tx + 65, 200, tx + 65, 130))
        b.append(poly([(tx + 65, 130), (tx + 125, 150), (tx + 65, 170)]))
    b.append(rect(420, 250, 160, 200))
    b.append(poly([(400, 250), (500, 80), (600, 250)]))
    b.append(rect(470, 300, 60, 90, 30))
    b.append(path("M420,900 L420,740 A80,80 0 0 1 580,740 L580,900 Z"))
    b.append(line(500, 660, 500, 900))
    b.append(rect(300, 560, 70, 90, 35))
    b.append(rect(630, 560, 70, 90, 35))
    return svg("".join(b))


def crown():
    pts = [(120, 750), (120, 330), (300, 520), (500, 250), (700, 520), (880, 330), (880, 750)]
    b = poly(pts) + rect(100, 750, 800, 120, 20)
    for x in (120, 500, 880):
        y = {120: 330, 500: 250, 880: 330}[x]
        b += circle(x, y - 40, 40)
    b += ellipse(500, 600, 60, 80) + poly(star_pts(290, 640, 55, 25)) + poly(star_pts(710, 640, 55, 25))
    for x in (220, 380, 620, 780):
        b += circle(x, 810, 28)
    return svg(b)


def rocket():
    b = path("M500,60 C650,200 680,420 650,700 L350,700 C320,420 350,200 500,60 Z")
    b += path("M350,520 L220,700 L230,820 L350,700 Z") + path("M650,520 L780,700 L770,820 L650,700 Z")
    b += path("M440,700 L560,700 L560,760 L440,760 Z")
    b += path("M440,760 Q500,960 560,760 Z")
    b += circle(500, 330, 85) + circle(500, 330, 50)
    b += path("M395,180 Q500,150 605,180", 'fill="none"')
    b += circle(500, 560, 35)
    b += poly(star_pts(160, 250, 70, 30)) + poly(star_pts(850, 380, 55, 24)) + poly(star_pts(200, 520, 40, 18))
    return svg(b)


def hot_air_balloon():
    b = path("M500,60 C800,60 860,380 640,620 L560,720 L440,720 L360,620 C140,380 200,60 500,60 Z")
    b += path("M500,60 C380,200 390,500 440,720", 'fill="none"') + path("M500,60 C620,200 610,500 560,720", 'fill="none"')
    b += path("M245,330 Q500,380 755,330", 'fill="none"')
    b += line(440, 720, 430, 820) + line(560, 720, 570, 820)
    b += rect(400, 820, 200, 120, 18) + line(400, 870, 600, 870)
    b += cloud(150, 820, 70) + cloud(860, 700, 60)
    return svg(b)


def moon_stars():
    b = path("M600,120 A380,380 0 1 0 600,880 A300,300 0 1 1 600,120 Z")
    b += circle(330, 420, 18, 'fill="#000000"') + smile(340, 520, 40, 30)
    b += cloud(720, 900, 90)
    for (x, y, r) in [(720, 250, 90), (820, 560, 70), (640, 700, 55), (880, 150, 45), (560, 420, 40), (900, 380, 45)]:
        b += poly(star_pts(x, y, r, r * 0.45))
    return svg(b)


def magic_wand():
    b = path("M200,880 L560,420 L600,452 L240,912 Z")
    for t in (0.3, 0.55, 0.8):
        x1, y1 = 200 + (560 - 200) * t, 880 + (420 - 880) * t
        b += line(x1, y1, x1 + 40, y1 + 32)
    b += poly(star_pts(640, 330, 260, 115, rot=-math.pi / 2 - 0.3))
    b += eyes(640, 320, 45, 16) + smile(640, 370, 45, 30)
    for (x, y, r) in [(220, 260, 60), (300, 520, 40), (880, 680, 55), (860, 120, 40)]:
        b += poly(star_pts(x, y, r, r * 0.42, 4))
    return svg(b)


def fairy_house():
    b = path("M120,480 C120,150 880,150 880,480 Q500,540 120,480 Z")
    b += rect(270, 490, 460, 410, 30)
    b += path("M430,900 L430,730 A70,70 0 0 1 570,730 L570,900 Z") + circle(545, 820, 10, 'fill="#000000"')
    b += circle(340, 640, 45) + circle(660, 640, 45)
    for (x, y, r) in [(300, 350, 55), (500, 280, 60), (700, 360, 50), (420, 420, 35), (600, 440, 30)]:
        b += ellipse(x, y, r, r * 0.8)
    b += path("M60,900 L940,900", 'fill="none"')
    b += path("M150,900 Q160,820 190,900", 'fill="none"') + path("M820,900 Q840,810 860,900", 'fill="none"')
    return svg(b)


def ufo():
    b = path("M330,420 A170,170 0 0 1 670,420 Z")
    b += ellipse(500, 470, 420, 110) + ellipse(500, 440, 240, 45)
    for x in (200, 350, 500, 650, 800):
        b += circle(x, 495 if x in (200, 800) else 525, 26)
    b += eyes(500, 350, 45, 16) + smile(500, 385, 35, 20)
    b += path("M380,580 L300,880 L700,880 L620,580 Z", 'fill="none"')
    b += poly(star_pts(160, 180, 60, 26)) + poly(star_pts(840, 200, 50, 22))
    return svg(b)


def robot():
    b = rect(330, 150, 340, 260, 40) + line(500, 150, 500, 70) + circle(500, 60, 28)
    b += circle(420, 260, 40) + circle(580, 260, 40) + rect(420, 330, 160, 40, 15)
    b += rect(440, 410, 120, 40) + rect(270, 450, 460, 340, 30)
    b += rect(330, 510, 160, 110, 15) + circle(600, 540, 35) + circle(600, 650, 35)
    b += rect(340, 670, 140, 70, 15)
    b += rect(160, 470, 90, 260, 40) + rect(750, 470, 90, 260, 40)
    b += rect(320, 790, 120, 140, 20) + rect(560, 790, 120, 140, 20)
    return svg(b)


def treasure_chest():
    b = path("M160,420 L160,330 Q500,120 840,330 L840,420 Z")
    b += rect(160, 420, 680, 420, 20) + rect(440, 380, 120, 140, 20) + circle(500, 450, 20, 'fill="#000000"')
    b += rect(230, 420, 70, 420) + rect(700, 420, 70, 420)
    for (x, y, r) in [(300, 250, 50), (720, 240, 45)]:
        b += poly(star_pts(x, y - 130, r, r * 0.42, 4))
    return svg(b)


def dragon_egg():
    b = path("M500,120 C720,120 820,520 780,700 C740,880 260,880 220,700 C180,520 280,120 500,120 Z")
    b += path("M228,520 L320,450 L400,530 L500,440 L600,530 L680,450 L772,520", 'fill="none"')
    for (x, y, r) in [(380, 300, 50), (600, 320, 40), (500, 650, 70), (330, 680, 40), (680, 660, 45)]:
        b += circle(x, y, r)
    b += ellipse(500, 900, 330, 50)
    return svg(b)


def sun_face():
    b = ""
    for i in range(12):
        a = 2 * math.pi * i / 12
        p0 = polar(500, 500, 250, a - 0.17)
        p1 = polar(500, 500, 460 if i % 2 == 0 else 400, a)
        p2 = polar(500, 500, 250, a + 0.17)
        b += poly([p0, p1, p2])
    b += circle(500, 500, 270) + eyes(500, 450, 80, 26) + smile(500, 550, 100, 70)
    b += circle(360, 560, 35) + circle(640, 560, 35)
    return svg(b)


def daisy():
    b = petal_ring(500, 420, 110, 360, 12, -math.pi / 2, "round") + circle(500, 420, 120)
    b += path("M500,540 Q470,760 500,960", 'fill="none" stroke-width="30"')
    b += path("M490,780 C380,700 300,730 250,780 C320,840 420,840 490,780 Z")
    b += path("M505,860 C620,780 700,800 750,850 C680,910 580,910 505,860 Z")
    return svg(b, 1000, 1000)


def tulips():
    b = ""
    for (x, h, s) in [(280, 560, 0.8), (500, 440, 1.0), (720, 560, 0.8)]:
        top = 1000 - h - 500 * s
        b += path(f"M{x},{top + 260 * s} Q{x - 8},{top + 380 * s + 80} {x},{1000 - 120}", 'fill="none" stroke-width="24"')
        b += path(f"M{x - 120 * s},{top} L{x - 60 * s},{top + 70 * s} L{x},{top - 10 * s} L{x + 60 * s},{top + 70 * s} "
                  f"L{x + 120 * s},{top} C{x + 130 * s},{top + 200 * s} {x + 80 * s},{top + 270 * s} {x},{top + 270 * s} "
                  f"C{x - 80 * s},{top + 270 * s} {x - 130 * s},{top + 200 * s} {x - 120 * s},{top} Z")
        b += path(f"M{x},{880} C{x - 140 * s},{820} {x - 180 * s},{720} {x - 160 * s},{660} C{x - 60 * s},{700} {x},{780} {x},{880} Z")
    b += path("M80,880 L920,880 L860,980 L140,980 Z")
    return svg(b)


def tree():
    b = path("M440,980 L460,620 L540,620 L560,980 Z")
    b += union([circle(500, 360, 230), circle(300, 470, 170), circle(700, 470, 170), circle(380, 250, 150),
                circle(620, 250, 150), circle(500, 560, 150)])
    for (x, y) in [(380, 380), (600, 330), (500, 500), (300, 520), (700, 520), (480, 220)]:
        b += circle(x, y, 42)
    b += path("M120,980 Q500,900 880,980 Z")
    return svg(b)


def apple():
    b = ellipse(500, 870, 400, 70)
    b += path("M500,300 C380,220 170,240 170,500 C170,760 360,930 500,860 C640,930 830,760 830,500 "
             "C830,240 620,220 500,300 Z")
    b += path("M500,300 Q490,200 530,130", 'fill="none" stroke-width="26"')
    b += path("M530,220 C600,120 720,130 760,170 C700,240 600,250 530,220 Z")
    b += ellipse(320, 450, 50, 90, 20) + line(530, 220, 740, 175)
    # a friendly ladybird on the apple
    b += ellipse(640, 640, 95, 80) + circle(640, 560, 42) + line(640, 560, 640, 720)
    for (x, y) in [(600, 620), (685, 610), (605, 680), (680, 685)]:
        b += circle(x, y, 16, 'fill="#000000"')
    return svg(b)


def mushrooms():
    b = path("M180,520 C180,180 820,180 820,520 Z")
    b += path("M380,520 L360,860 Q500,900 640,860 L620,520 Z")
    for (x, y, r) in [(340, 380, 60), (520, 300, 70), (680, 420, 55), (470, 460, 35)]:
        b += circle(x, y, r)
    b += path("M700,860 C700,700 900,700 900,860 Z") + rect(770, 860, 60, 90, 20)
    b += path("M60,950 Q500,880 960,950", 'fill="none"')
    return svg(b)


def cactus():
    b = path("M420,800 L420,200 A80,80 0 0 1 580,200 L580,800 Z")
    b += path("M420,560 L300,560 A60,60 0 0 1 240,500 L240,360 A50,50 0 0 1 340,360 L340,460 L420,460")
    b += path("M580,480 L700,480 A60,60 0 0 0 760,420 L760,300 A50,50 0 0 0 660,300 L660,380 L580,380")
    b += path("M300,800 L700,800 L650,980 L350,980 Z") + rect(280, 780, 440, 70, 20)
    b += path("M460,160 L460,780", 'fill="none"') + path("M540,160 L540,780", 'fill="none"')
    b += petal_ring(500, 100, 35, 140, 5, -math.pi / 2, "round") + circle(500, 100, 42)
    b += circle(390, 900, 40) + circle(500, 900, 40) + circle(610, 900, 40)
    return svg(b)


def snowman():
    b = circle(500, 740, 220) + circle(500, 420, 160)
    b += rect(380, 170, 240, 120, 10) + rect(330, 280, 340, 40, 15)
    b += eyes(500, 390, 55, 18) + path("M500,430 L600,450 L500,465 Z") + smile(500, 480, 60, 30)
    b += path("M345,540 Q500,610 655,540 L660,600 Q500,660 340,600 Z") + rect(560, 580, 70, 150, 20)
    for y in (690, 780, 870):
        b += circle(500, y, 20, 'fill="#000000"')
    return svg(b)


def cloud_rain():
    b = ""
    for i in range(6):
        a = -math.pi + i * math.pi / 5 - 0.3
        p0 = polar(740, 240, 160, a - 0.24)
        p1 = polar(740, 240, 300, a)
        p2 = polar(740, 240, 160, a + 0.24)
        b += poly([p0, p1, p2])
    b += circle(740, 240, 170)
    b += cloud(450, 400, 240)
    for (x, y) in [(300, 700), (500, 760), (700, 700), (400, 880), (620, 900)]:
        b += path(f"M{x},{y - 70} Q{x + 50},{y} {x},{y + 40} Q{x - 50},{y} {x},{y - 70} Z")
    return svg(b)


def flower_pot():
    b = ""
    for (x, y, a) in [(330, 300, -0.3), (670, 300, 0.3), (500, 200, 0)]:
        b += path(f"M500,700 Q{(500 + x) / 2:.0f},{(700 + y) / 2 + 60:.0f} {x},{y + 80}", 'fill="none" stroke-width="22"')
    for (x, y) in [(330, 300), (670, 300), (500, 200)]:
        b += petal_ring(x, y, 40, 140, 6, -math.pi / 2, "round") + circle(x, y, 50)
    b += path("M270,700 L730,700 L660,960 L340,960 Z") + rect(250, 660, 500, 80, 20)
    return svg(b)


def leaf():
    outline = "M500,80 C820,250 860,650 500,900 C140,650 180,250 500,80 Z"
    veins = ""
    for y in (300, 470, 640):
        veins += path(f"M500,{y + 60} Q650,{y} 850,{y - 80}", 'fill="none"')
        veins += path(f"M500,{y + 60} Q350,{y} 150,{y - 80}", 'fill="none"')
    b = f'<defs><clipPath id="leafclip"><path d="{outline}"/></clipPath></defs>'
    b += path(outline, 'stroke="none"') + f'<g clip-path="url(#leafclip)">{veins}</g>'
    b += path(outline, 'fill="none"') + path("M500,150 L500,980", 'fill="none" stroke-width="20"')
    b += path("M820,900 C860,820 940,820 960,860 C930,930 860,940 820,900 Z")
    b += path("M40,900 C80,800 180,820 200,870 C150,940 80,940 40,900 Z")
    return svg(b)


def heart():
    b = path("M500,900 C260,720 90,560 110,360 C130,170 380,120 500,300 C620,120 870,170 890,360 "
             "C910,560 740,720 500,900 Z")
    b += path("M500,760 C360,650 260,560 270,440 C280,330 420,310 500,420 C580,310 720,330 730,440 "
              "C740,560 640,650 500,760 Z")
    b += poly(star_pts(150, 130, 70, 30)) + poly(star_pts(860, 110, 60, 26)) + poly(star_pts(880, 860, 50, 22))
    return svg(b)


def house():
    b = rect(200, 450, 600, 450) + poly([(140, 470), (500, 130), (860, 470)])
    b += rect(620, 190, 80, 160) + rect(600, 160, 120, 40, 8)
    b += path("M420,900 L420,700 A80,80 0 0 1 580,700 L580,900 Z") + circle(555, 800, 12, 'fill="#000000"')
    for x in (260, 620):
        b += rect(x, 540, 120, 110, 8) + line(x + 60, 540, x + 60, 650) + line(x, 595, x + 120, 595)
    b += circle(500, 340, 55) + path("M60,900 L940,900", 'fill="none"')
    b += petal_ring(110, 820, 18, 55, 6, -math.pi / 2, "round") + circle(110, 820, 20)
    b += petal_ring(890, 820, 18, 55, 6, -math.pi / 2, "round") + circle(890, 820, 20)
    return svg(b)


def cartoon_car():
    b = path("M90,700 L90,560 Q100,500 170,490 L280,480 L370,340 Q390,310 430,310 L650,310 Q690,310 710,340 "
             "L800,480 L880,500 Q930,515 930,570 L930,700 Z")
    b += path("M400,470 L450,360 L540,360 L540,470 Z") + path("M580,470 L580,360 L670,360 L730,470 Z")
    b += circle(260, 710, 95) + circle(260, 710, 40) + circle(760, 710, 95) + circle(760, 710, 40)
    b += rect(860, 540, 50, 40, 10) + rect(100, 560, 50, 40, 10) + line(560, 490, 560, 690)
    b += rect(600, 520, 60, 18, 9)
    return svg(b)


def bus():
    b = rect(70, 300, 860, 420, 50)
    for i in range(4):
        b += rect(120 + i * 170, 360, 140, 140, 16)
    b += rect(800, 360, 90, 300, 12) + line(845, 360, 845, 660)
    b += line(70, 560, 800, 560) + circle(250, 730, 90) + circle(250, 730, 38)
    b += circle(720, 730, 90) + circle(720, 730, 38) + rect(880, 600, 50, 40, 10)
    b += rect(300, 250, 400, 50, 12)
    return svg(b)


def train():
    b = rect(560, 280, 330, 420, 20) + rect(600, 330, 250, 150, 14) + rect(530, 230, 390, 60, 15)
    b += rect(120, 450, 440, 250, 20) + rect(180, 300, 90, 150) + path("M160,300 L290,300 L270,230 L180,230 Z")
    b += rect(370, 380, 90, 70, 10)
    b += circle(220, 740, 75) + circle(410, 740, 75) + circle(700, 730, 95) + circle(700, 730, 35)
    b += circle(220, 740, 25) + circle(410, 740, 25)
    b += path("M80,700 L50,760 L120,760 Z") + line(30, 830, 970, 830)
    b += union([circle(240, 160, 50), circle(300, 110, 60), circle(380, 90, 45)])
    return svg(b)


def submarine():
    b = path("M150,560 C150,420 300,380 500,380 C700,380 860,420 880,560 C860,700 700,740 500,740 "
             "C300,740 150,700 150,560 Z")
    b += rect(430, 250, 190, 140, 30) + path("M520,250 L520,170 L600,170", 'fill="none" stroke-width="20"')
    for x in (320, 500, 680):
        b += circle(x, 560, 65) + circle(x, 560, 40)
    b += path("M880,560 L960,470 L960,650 Z")
    for (x, y, r) in [(120, 300, 42), (210, 200, 38), (850, 250, 42)]:
        b += circle(x, y, r)
    b += path("M150,880 Q250,820 350,880 T550,880 T750,880 T950,880", 'fill="none"')
    return svg(b)


def helicopter():
    b = path("M220,560 C220,380 380,330 520,330 L620,330 C700,330 740,400 740,480 L740,600 C740,650 700,680 640,680 "
             "L360,680 C270,680 220,640 220,560 Z")
    b += path("M300,520 C300,430 360,390 450,390 L450,520 Z")
    b += rect(720, 450, 230, 60, 25) + path("M900,440 L960,360 L980,380 L930,450 Z") + circle(950, 480, 45)
    b += rect(480, 270, 60, 60, 10) + rect(120, 240, 780, 36, 18)
    b += line(330, 680, 310, 780) + line(620, 680, 640, 780) + rect(220, 770, 520, 36, 18)
    b += rect(490, 400, 120, 110, 14)
    return svg(b)


def sailboat():
    b = path("M120,660 L880,660 L760,820 L240,820 Z") + rect(490, 160, 24, 500)
    b += path("M480,180 L480,620 L190,620 Z") + path("M525,220 L525,620 L810,620 Z")
    b += path("M514,160 L620,190 L514,220 Z") + circle(400, 740, 30) + circle(600, 740, 30)
    b += path("M60,880 Q160,830 260,880 T460,880 T660,880 T860,880 T960,880", 'fill="none"')
    b += cloud(820, 170, 80) + circle(180, 160, 70)
    return svg(b)


def sun_small(cx, cy):
    b = ""
    for i in range(7):
        a = 2 * math.pi * i / 7
        b += poly([polar(cx, cy, 60, a - 0.38), polar(cx, cy, 135, a), polar(cx, cy, 60, a + 0.38)])
    return b + circle(cx, cy, 70)


def fire_truck():
    b = rect(80, 400, 560, 300, 20) + path("M640,700 L640,320 L820,320 L920,480 L920,700 Z")
    b += path("M670,470 L670,360 L800,360 L870,470 Z")
    b += rect(120, 330, 480, 40, 12)
    for x in range(160, 600, 90):
        b += line(x, 330, x, 370)
    b += rect(130, 460, 180, 150, 14) + rect(350, 460, 240, 150, 14) + rect(580, 250, 90, 60, 14)
    b += circle(230, 710, 90) + circle(230, 710, 36) + circle(760, 710, 90) + circle(760, 710, 36)
    b += rect(880, 560, 50, 50, 10)
    return svg(b)


def tugboat():
    b = path("M80,600 L920,600 L830,800 L180,800 Z") + rect(250, 420, 380, 180, 20)
    b += rect(300, 460, 100, 80, 14) + rect(470, 460, 100, 80, 14) + rect(480, 250, 90, 170, 10)
    b += rect(465, 220, 120, 40, 10) + circle(750, 690, 45) + circle(750, 690, 20)
    b += union([circle(620, 150, 45), circle(690, 100, 55), circle(770, 80, 40)])
    b += path("M40,860 Q140,810 240,860 T440,860 T640,860 T840,860 T960,860", 'fill="none"')
    return svg(b)


def ladybird():
    b = ellipse(500, 560, 330, 360) + path("M500,200 L500,920", 'fill="none"')
    b += path("M250,300 C300,120 700,120 750,300 Q500,380 250,300 Z")
    b += eyes(500, 250, 90, 26) + smile(500, 300, 60, 25)
    for (x, y, r) in [(350, 480, 60), (650, 480, 60), (330, 680, 55), (670, 680, 55), (420, 840, 40), (580, 840, 40)]:
        b += circle(x, y, r)
    b += path("M420,160 Q380,60 320,70", 'fill="none"') + circle(310, 70, 25)
    b += path("M580,160 Q620,60 680,70", 'fill="none"') + circle(690, 70, 25)
    for y in (420, 580, 740):
        b += line(180, y, 100, y - 40) + line(820, y, 900, y - 40)
    return svg(b)


def turtle():
    b = ellipse(800, 560, 110, 90) + eyes(820, 540, 0.1, 0) + circle(830, 530, 18, 'fill="#000000"')
    b += smile(820, 580, 40, 20)
    for (x, y) in [(280, 720), (640, 720)]:
        b += ellipse(x, y, 70, 90)
    b += path("M150,600 L80,640 L160,650 Z")
    b += path("M140,650 C140,300 720,300 720,650 Z")
    b += poly([(330, 650), (330, 500), (430, 430), (530, 500), (530, 650)], 'fill="none"')
    b += line(330, 500, 230, 450) + line(530, 500, 630, 450) + line(430, 430, 430, 350)
    b += rect(120, 640, 620, 60, 30)
    return svg(b)


def whale():
    b = path("M120,560 C120,330 420,270 620,330 C760,370 820,470 830,560 L930,450 L960,520 L900,600 L960,690 "
             "L920,740 L830,640 C800,760 640,800 470,800 C260,800 120,720 120,560 Z")
    b += path("M150,620 Q450,720 800,600", 'fill="none"')
    b += circle(330, 500, 30, 'fill="#000000"') + smile(290, 600, 60, 25)
    b += path("M420,600 Q480,700 560,640 Q520,600 420,600 Z")
    b += path("M380,290 Q340,170 260,150 M390,290 Q420,170 500,140 M385,290 L385,150", 'fill="none"')
    b += circle(250, 140, 30) + circle(510, 130, 30) + circle(385, 120, 30)
    b += path("M40,880 Q140,830 240,880 T440,880 T640,880 T840,880 T960,880 L960,980 L40,980 Z")
    b += circle(120, 420, 35) + circle(180, 330, 25) + circle(880, 300, 30)
    return svg(b)


def plane():
    b = path("M120,480 C120,420 180,400 260,400 L760,400 C860,400 930,440 930,480 C930,520 860,560 760,560 "
             "L260,560 C180,560 120,540 120,480 Z")
    b += path("M420,470 L300,170 L400,170 L600,470 Z") + path("M420,500 L300,800 L400,800 L600,500 Z")
    b += path("M180,420 L120,250 L200,250 L290,410 Z")
    b += path("M820,410 C860,410 900,440 910,470 L820,470 Z")
    for x in (500, 590, 680):
        b += circle(x, 480, 28)
    b += cloud(170, 820, 70) + cloud(820, 200, 80)
    return svg(b)


def wizard_hat():
    b = path("M500,80 C560,250 640,520 720,700 L280,700 C360,520 440,250 500,80 Z")
    b += ellipse(500, 730, 380, 80) + path("M300,640 Q500,700 700,640 L720,700 Q500,760 280,700 Z")
    b += poly(star_pts(520, 430, 70, 30)) + path("M440,300 A55,55 0 1 0 440,380 A42,42 0 1 1 440,300 Z")
    b += poly(star_pts(590, 560, 40, 18)) + poly(star_pts(420, 560, 35, 16))
    for (x, y, r) in [(160, 260, 60), (840, 320, 50), (850, 880, 45), (140, 900, 40)]:
        b += poly(star_pts(x, y, r, r * 0.42, 4))
    return svg(b)


def potion():
    b = path("M430,240 L430,400 C250,460 200,600 220,720 C250,900 750,900 780,720 C800,600 750,460 570,400 "
             "L570,240 Z")
    b += rect(400, 170, 200, 80, 20) + path("M230,640 Q500,560 770,640", 'fill="none"')
    for (x, y, r) in [(380, 720, 50), (560, 760, 40), (640, 680, 30), (470, 620, 25)]:
        b += circle(x, y, r)
    b += circle(360, 120, 40) + circle(470, 70, 30) + circle(620, 100, 50)
    b += poly(star_pts(200, 300, 60, 26, 4)) + poly(star_pts(820, 320, 50, 22, 4))
    return svg(b)


def mandala_names():
    return {f"mandala_{i:02d}": (lambda i=i: mandala(100 + i)) for i in range(1, 20)}


DRAWINGS = {
    "star": star_face, "rainbow": rainbow, "castle": castle, "crown": crown, "rocket": rocket,
    "hot_air_balloon": hot_air_balloon, "moon_and_stars": moon_stars, "magic_wand": magic_wand,
    "fairy_house": fairy_house, "ufo": ufo, "robot": robot, "treasure_chest": treasure_chest,
    "dragon_egg": dragon_egg, "sun": sun_face, "daisy": daisy, "tulips": tulips, "tree": tree,
    "apple": apple, "mushrooms": mushrooms, "cactus": cactus, "snowman": snowman,
    "rain_cloud": cloud_rain, "flower_pot": flower_pot, "leaf": leaf, "heart": heart, "house": house,
    "cartoon_car": cartoon_car, "bus": bus, "train": train, "submarine": submarine, "helicopter": helicopter,
    "sailboat": sailboat, "ladybird": ladybird, "turtle": turtle, "whale": whale, "plane": plane,
    "wizard_hat": wizard_hat, "potion": potion, "fire_truck": fire_truck, "tugboat": tugboat,
}
DRAWINGS.update(mandala_names())
for _i in range(1, 6):
    DRAWINGS[f"flower_mandala_{_i:02d}"] = (lambda i=_i: mandala_flower(200 + i))
