#!/usr/bin/python3
"""Friendly pictures drawn from geometry for children of four to six: one subject a child names
at once, big closed shapes (every area bigger than a fingertip), lines of one width and no solid
black but small eyes and noses. These replace pages whose clip art had too many tiny areas or
heavy black masses, and pictures too close to another of their category.

Rendered like every shape by lineart.make_page; the helpers come from shapes.py.
DRAWINGS maps a name to a function returning the SVG text.
"""
import math

from shapes import polar, circle, cloud, ellipse, eyes, line, path, petal_ring, poly, rect, smile, star_pts, svg, union

BLACK = 'fill="#000000"'
OPEN = 'fill="none"'


def clipped(name, outline, inside):
    """The shape `outline` with the lines `inside` drawn only within it."""
    return (f'<defs><clipPath id="{name}"><path d="{outline}"/></clipPath></defs>'
            + path(outline, 'stroke="none"') + f'<g clip-path="url(#{name})">{inside}</g>'
            + path(outline, OPEN))


def wheel(x, y, r, hub):
    return circle(x, y, r) + circle(x, y, hub)


# ---------------------------------------------------------------- animals

def bee():
    b = ellipse(500, 300, 130, 95, -35) + ellipse(680, 300, 130, 95, 35)
    body = "M230,560 C230,420 380,380 520,380 C700,380 820,460 820,560 C820,660 700,740 520,740 C380,740 230,700 230,560 Z"
    b += path("M810,520 L930,560 L810,600 Z")
    b += clipped("beebody", body, rect(430, 360, 90, 400) + rect(610, 360, 90, 400))
    b += circle(250, 520, 150)
    b += path("M200,400 Q160,300 110,270", OPEN) + circle(105, 262, 22, BLACK)
    b += path("M280,375 Q300,290 260,220", OPEN) + circle(255, 212, 22, BLACK)
    b += eyes(250, 500, 55, 22) + smile(250, 570, 60, 40)
    return svg(b)


def butterfly():
    b = ""
    for s in (1, -1):
        ux, lx = 500 + s * 230, 500 + s * 170
        b += path(f"M500,450 C{500 + s * 120},180 {500 + s * 430},80 {500 + s * 420},300 "
                  f"C{500 + s * 410},460 {500 + s * 200},500 500,500 Z")
        b += path(f"M500,520 C{500 + s * 250},520 {500 + s * 400},600 {500 + s * 340},760 "
                  f"C{500 + s * 280},880 {500 + s * 100},800 500,560 Z")
        b += circle(ux, 320, 75) + circle(ux, 320, 0.1, 'stroke="none"')
        b += circle(lx, 660, 60)
    b += ellipse(500, 540, 45, 260)
    b += circle(500, 250, 65) + eyes(500, 240, 25, 9) + smile(500, 270, 25, 15)
    b += path("M480,190 Q440,80 380,70", OPEN) + circle(372, 68, 20, BLACK)
    b += path("M520,190 Q560,80 620,70", OPEN) + circle(628, 68, 20, BLACK)
    return svg(b)


def dinosaur():
    b = ""
    for x in (300, 420, 600, 720):
        b += rect(x - 50, 600, 100, 250, 40)
    outline = ("M60,700 C150,690 220,640 260,560 C300,420 420,380 560,400 C640,410 680,380 700,300 "
               "L720,170 C730,90 800,60 860,90 C930,120 950,190 900,230 C860,260 800,250 780,300 "
               "L770,440 C800,540 780,660 680,700 C540,750 360,740 260,700 C200,720 120,730 60,700 Z")
    b += path(outline)
    for (x, y, r) in [(420, 560, 55), (560, 520, 45), (560, 640, 45), (340, 640, 40)]:
        b += circle(x, y, r)
    b += circle(830, 150, 16, BLACK) + smile(860, 205, 45, 25)
    b += path("M60,860 L940,860", OPEN)
    return svg(b)


def sheep():
    b = ""
    for x in (330, 450, 600, 700):
        b += rect(x - 35, 620, 70, 260, 30)
    wool = [circle(x, y, r) for (x, y, r) in [(300, 450, 130), (450, 380, 140), (610, 400, 130),
                                               (700, 520, 120), (580, 620, 130), (400, 620, 130),
                                               (260, 580, 110), (480, 500, 160)]]
    b += union(wool)
    b += ellipse(730, 300, 60, 28, -30) + ellipse(890, 300, 60, 28, 30)
    b += ellipse(810, 380, 110, 140)
    b += union([circle(780, 250, 55), circle(850, 260, 50)])
    b += eyes(810, 370, 40, 15) + smile(810, 450, 40, 25)
    return svg(b)


def owl():
    b = rect(80, 850, 840, 60, 30)
    b += ellipse(250, 560, 90, 220, 15) + ellipse(750, 560, 90, 220, -15)
    b += path("M500,170 C720,170 760,400 740,600 C720,800 620,860 500,860 C380,860 280,800 260,600 "
              "C240,400 280,170 500,170 Z")
    b += path("M300,260 L280,120 L420,200 Z") + path("M700,260 L720,120 L580,200 Z")
    b += ellipse(500, 660, 170, 170)
    b += path("M380,620 Q440,660 500,620 Q560,660 620,620", OPEN)
    b += path("M380,720 Q440,760 500,720 Q560,760 620,720", OPEN)
    for x in (400, 600):
        b += circle(x, 360, 100) + circle(x, 360, 40, BLACK)
    b += path("M460,440 L540,440 L500,510 Z")
    for x in (420, 580):
        b += ellipse(x, 855, 70, 35)
    return svg(b)


def hen():
    b = line(430, 780, 420, 900) + line(560, 780, 570, 900)
    b += path("M380,900 L470,900 M520,900 L620,900", OPEN)
    b += path("M760,420 C860,300 940,360 900,470 C960,470 960,580 860,560 C880,640 800,660 760,600 Z")
    b += path("M250,500 C250,330 400,300 520,360 C640,300 800,400 800,560 C800,720 660,800 500,800 "
              "C340,800 250,690 250,500 Z")
    b += path("M420,560 C520,520 640,540 680,600 C620,700 500,700 420,560 Z")
    b += union([circle(240, 220, 45), circle(300, 190, 50), circle(360, 220, 45)])
    b += circle(300, 340, 130)
    b += path("M160,330 L90,370 L170,400 Z") + ellipse(200, 450, 35, 50)
    b += circle(290, 310, 22, BLACK)
    b += ellipse(800, 815, 75, 95) + path("M60,910 L940,910", OPEN)
    return svg(b)


def camel():
    b = ""
    for x in (270, 360, 600, 690):
        b += rect(x - 35, 580, 70, 300, 30)
    b += path("M230,520 C230,470 250,440 290,420 C320,270 420,260 450,400 C480,290 580,290 600,420 "
              "C660,440 700,480 720,520 L760,330 C770,270 800,240 860,240 L900,250 C950,260 950,330 "
              "900,340 L840,350 L820,560 C800,640 700,660 600,660 L350,660 C270,660 230,600 230,520 Z")
    b += path("M230,520 Q180,560 190,660", OPEN) + ellipse(190, 690, 20, 35)
    b += ellipse(845, 230, 28, 40, -20)
    b += circle(880, 285, 14, BLACK) + path("M905,325 Q925,330 935,320", OPEN)
    b += path("M350,440 Q450,480 550,440 L575,590 Q450,630 325,590 Z")
    b += path("M338,520 Q450,560 562,520", OPEN)
    b += path("M100,880 L900,880", OPEN)
    return svg(b)


def cat():
    b = path("M720,820 C900,800 900,600 800,560", 'fill="none" stroke-width="40"')
    b += path("M720,820 C900,800 900,600 800,560", 'fill="none" stroke="#ffffff" stroke-width="22"')
    b += path("M500,420 C700,420 760,650 740,780 C730,850 640,880 500,880 C360,880 270,850 260,780 "
              "C240,650 300,420 500,420 Z")
    b += path("M500,560 C600,560 630,700 620,800 L380,800 C370,700 400,560 500,560 Z")
    b += ellipse(400, 850, 80, 45) + ellipse(600, 850, 80, 45)
    b += path("M290,330 L300,110 L450,220 Z") + path("M710,330 L700,110 L550,220 Z")
    b += ellipse(500, 330, 230, 190)
    for x in (420, 580):
        b += ellipse(x, 300, 45, 55) + ellipse(x, 310, 18, 30, 0, BLACK)
    b += path("M470,380 L530,380 L500,410 Z") + path("M440,440 Q470,460 500,420 Q530,460 560,440", OPEN)
    for dy in (-15, 20):
        b += line(220, 390 + dy, 100, 380 + 2 * dy) + line(780, 390 + dy, 900, 380 + 2 * dy)
    return svg(b)


def elephant():
    b = ""
    for x in (260, 380, 560, 660):
        b += rect(x - 55, 600, 110, 260, 40)
    b += path("M170,470 Q110,520 120,620", OPEN)
    b += ellipse(440, 500, 300, 230)
    b += path("M700,380 C700,280 800,260 850,320 C900,380 880,460 860,520 C850,600 860,700 900,760 "
              "L840,790 C790,720 770,620 760,560 C700,540 680,460 700,380 Z")
    b += path("M700,330 C560,250 470,350 500,470 C530,580 640,600 720,540 Z")
    b += circle(790, 370, 18, BLACK) + path("M760,450 Q790,480 820,460", OPEN)
    b += path("M80,860 L940,860", OPEN)
    return svg(b)


def little_bird():
    b = rect(60, 720, 880, 60, 30)
    b += path("M700,720 C720,620 820,580 900,600 C880,690 800,730 700,720 Z")
    b += path("M250,520 L80,420 L110,600 Z")
    b += ellipse(400, 720, 50, 30) + ellipse(540, 720, 50, 30)
    b += circle(470, 480, 240)
    b += path("M280,440 C360,350 520,380 540,480 C460,580 330,560 280,440 Z")
    b += path("M690,390 L820,430 L690,480 Z")
    b += circle(590, 380, 24, BLACK)
    b += path("M450,245 Q430,160 480,130 M480,245 Q490,170 550,160", OPEN)
    return svg(b)


# ---------------------------------------------------------------- vehicles

def tractor():
    b = path("M640,200 L640,120", 'fill="none" stroke-width="30"') + cloud(660, 70, 50)
    b += rect(560, 420, 320, 200, 30) + rect(820, 470, 60, 70, 12)
    b += path("M240,620 L240,220 L560,220 L560,620 Z") + rect(290, 270, 220, 180, 20)
    b += rect(200, 190, 400, 50, 20)
    b += path("M90,560 A230,230 0 0 1 550,560 Z")
    b += wheel(320, 660, 210, 80) + wheel(780, 720, 140, 55)
    return svg(b)


def ambulance():
    b = path("M80,720 L80,300 Q80,250 130,250 L640,250 Q700,250 730,300 L900,480 Q930,510 930,560 "
             "L930,720 Z")
    b += path("M660,300 L840,490 L660,490 Z") + rect(140, 310, 160, 130, 16)
    b += poly([(380, 330), (460, 330), (460, 410), (540, 410), (540, 490), (460, 490), (460, 570),
               (380, 570), (380, 490), (300, 490), (300, 410), (380, 410)])
    b += rect(860, 580, 60, 50, 12) + line(620, 270, 620, 710)
    b += rect(320, 190, 120, 60, 20)
    b += wheel(240, 730, 100, 42) + wheel(760, 730, 100, 42)
    return svg(b)


def race_car():
    b = rect(120, 360, 50, 140, 10) + rect(50, 300, 220, 64, 16)
    b += circle(470, 400, 75) + rect(425, 375, 110, 40, 18)
    b += path("M80,630 L80,510 Q90,470 150,460 L340,450 Q380,420 560,430 L900,530 Q950,545 950,590 "
              "L950,630 Z")
    b += circle(680, 560, 50) + poly(star_pts(680, 560, 36, 16))
    b += wheel(250, 650, 125, 50) + wheel(810, 650, 125, 50)
    return svg(b)


def digger():
    b = rect(80, 690, 560, 180, 90)
    for x in (170, 360, 550):
        b += circle(x, 780, 60)
    b += rect(100, 540, 520, 150, 20) + path("M200,540 L200,300 L480,300 L540,540 Z")
    b += path("M240,520 L240,340 L450,340 L490,520 Z")
    b += path("M560,560 L760,260 L820,300 L620,600 Z") + path("M760,260 L900,440 L850,480 L720,320 Z")
    b += path("M820,440 L950,500 L930,660 Q820,660 780,560 Z")
    b += circle(790, 285, 30)
    return svg(b)


def motorbike():
    b = wheel(230, 690, 140, 55) + wheel(780, 690, 140, 55)
    b += path("M230,690 L420,590 L440,630 L250,720 Z")
    b += path("M640,380 L770,690 L800,675 L675,370 Z")
    b += rect(380, 520, 200, 130, 30)
    b += path("M170,520 C170,470 260,455 330,465 L470,475 L460,535 L200,545 Z")
    b += path("M450,480 C470,400 620,385 670,450 L650,530 L460,535 Z")
    b += rect(590, 320, 150, 44, 22) + circle(730, 450, 55)
    return svg(b)


def dump_truck():
    b = union([circle(210, 320, 90), circle(330, 260, 110), circle(460, 310, 90)])
    b += path("M90,640 L90,330 L560,330 L600,640 Z")
    b += rect(600, 340, 280, 300, 30) + path("M640,390 L800,390 L850,500 L640,500 Z")
    b += rect(840, 560, 60, 50, 12) + rect(70, 640, 850, 60, 20)
    b += wheel(230, 720, 100, 42) + wheel(440, 720, 100, 42) + wheel(760, 720, 100, 42)
    return svg(b)


# ---------------------------------------------------------------- nature

def palm_tree():
    b = path("M80,900 C250,760 750,760 920,900 Z")
    b += path("M600,860 C540,700 480,500 480,330 L560,330 C570,500 620,700 700,860 Z")
    for y in (450, 560, 670, 770):
        b += path(f"M{478 + (y - 330) * 0.12:.0f},{y} L{570 + (y - 330) * 0.22:.0f},{y - 20}", OPEN)
    for s in (1, -1):
        b += path(f"M520,320 C{520 + s * 150},180 {520 + s * 330},200 {520 + s * 420},380 "
                  f"C{520 + s * 300},300 {520 + s * 180},300 520,320 Z")
        b += path(f"M520,320 C{520 + s * 120},250 {520 + s * 250},330 {520 + s * 300},520 "
                  f"C{520 + s * 200},400 {520 + s * 120},360 520,320 Z")
    b += path("M520,320 C460,200 520,100 600,60 C560,150 560,250 520,320 Z")
    for (x, y) in [(480, 370), (565, 370)]:
        b += circle(x, y, 48)
    b += circle(150, 150, 75) + "".join(
        line(*polar(150, 150, 100, a), *polar(150, 150, 140, a)) for a in [k * math.pi / 4 for k in range(8)])
    return svg(b)


def carrot():
    b = ""
    for (dx, ang) in [(-70, -25), (0, 0), (70, 25)]:
        b += ellipse(500 + dx * 1.3, 180, 55, 150, ang)
    outline = "M380,300 C380,260 620,260 620,300 C620,500 540,800 500,920 C460,800 380,500 380,300 Z"
    inside = "".join(path(f"M300,{y} Q500,{y + 40} 700,{y}", OPEN) for y in (420, 560, 700))
    b += clipped("carrotbody", outline, inside)
    return svg(b)


def pineapple():
    b = ""
    for (dx, h, ang) in [(-110, 200, -35), (-55, 250, -15), (0, 290, 0), (55, 250, 15), (110, 200, 35)]:
        x0 = 500 + dx * 0.6
        b += path(f"M{x0 - 45:.0f},330 Q{500 + dx * 1.2:.0f},{330 - h * 0.6:.0f} {500 + dx * 1.6:.0f},{330 - h:.0f} "
                  f"Q{500 + dx * 1.05 + 30:.0f},{330 - h * 0.4:.0f} {x0 + 45:.0f},330 Z",
                  f'transform="rotate({ang * 0.2:.1f} {x0:.0f} 330)"')
    outline = "M500,300 C720,300 760,520 740,680 C720,860 620,940 500,940 C380,940 280,860 260,680 C240,520 280,300 500,300 Z"
    grid = ""
    for k in range(-5, 6):
        grid += line(500 + k * 170 - 400, 300, 500 + k * 170 + 400, 1100)
        grid += line(500 + k * 170 + 400, 300, 500 + k * 170 - 400, 1100)
    b += clipped("pineapplebody", outline, grid)
    return svg(b, 1000, 1000)


def watermelon():
    whole = "M120,470 C120,250 420,180 560,260 C700,340 720,560 560,640 C400,720 120,690 120,470 Z"
    stripes = "".join(path(f"M{x},180 Q{x + 80},450 {x},720", OPEN) for x in (230, 360, 490, 620))
    b = clipped("melonwhole", whole, stripes)
    b += path("M380,600 A280,280 0 0 0 940,600 Z") + path("M420,600 A240,240 0 0 0 900,600 Z")
    b += path("M460,600 A200,200 0 0 0 860,600 Z")
    for (x, y) in [(560, 660), (660, 700), (760, 660), (610, 760), (710, 770)]:
        b += ellipse(x, y, 10, 16, 0, BLACK)
    b += path("M60,860 L960,860", OPEN)
    return svg(b)


def grapes():
    b = path("M500,230 Q490,150 540,90", 'fill="none" stroke-width="24"')
    leaf = "M520,200 C600,90 760,100 820,160 C760,260 620,270 520,200 Z"
    b += clipped("grapeleaf", leaf, path("M520,200 Q680,170 810,160", OPEN) + line(640, 180, 680, 120) + line(720, 170, 740, 220))
    rows = [(3, 300), (4, 410), (3, 520), (2, 630), (1, 740)]
    for n, y in rows:
        for i in range(n):
            x = 500 + (i - (n - 1) / 2) * 120
            b += circle(x, y, 68)
    return svg(b)


def fir_tree():
    b = rect(440, 800, 120, 110, 10) + path("M330,900 L670,900 L630,980 L370,980 Z")
    for (y0, y1, w) in [(560, 820, 380), (380, 620, 300), (200, 440, 220)]:
        pts = f"M500,{y0 - 90} L{500 + w},{y1} "
        n = 4
        for i in range(n):
            xa = 500 + w - (i + 0.5) * (2 * w / n)
            xb = 500 + w - (i + 1) * (2 * w / n)
            pts += f"Q{xa:.0f},{y1 + 50} {xb:.0f},{y1} "
        b += path(pts + "Z")
    for (x, y) in [(420, 740), (610, 770), (520, 560), (400, 590), (590, 400), (450, 380)]:
        b += circle(x, y, 42)
    b += poly(star_pts(500, 110, 95, 42))
    return svg(b, 1000, 1000)


# ---------------------------------------------------------------- fantasy

def unicorn():
    b = ""
    for (x, y, r) in [(330, 280, 100), (270, 440, 110), (260, 610, 110), (310, 770, 100)]:
        b += circle(x, y, r)
    b += path("M330,900 C300,700 330,420 420,300 C500,200 640,210 700,300 L840,440 C890,490 880,570 "
              "820,590 C770,610 720,580 680,540 L640,520 C600,620 620,780 660,900 Z")
    b += path("M520,240 L500,120 L590,230 Z")
    b += clipped("unicornhorn", "M600,230 L700,30 L665,250 Z", line(560, 140, 760, 200) + line(560, 70, 760, 130))
    b += path("M555,370 Q590,400 625,370", OPEN) + path("M790,515 Q805,500 820,515", OPEN)
    b += path("M380,270 C450,190 560,210 580,280 C500,310 430,330 380,270 Z")
    for (x, y, r) in [(860, 170, 90), (860, 800, 75)]:
        b += poly(star_pts(x, y, r, r * 0.45))
    return svg(b)


def dragon():
    b = path("M640,780 C820,800 900,700 940,600 L880,620 L900,540 L820,640 C780,700 700,720 640,700 Z")
    b += path("M400,420 L220,260 L250,420 L150,400 L300,540 Z")
    b += ellipse(340, 840, 90, 45) + ellipse(580, 840, 90, 45)
    b += path("M300,820 C240,700 260,520 380,440 C480,380 600,420 640,520 C690,640 660,780 600,820 Z")
    belly = "M400,800 C360,700 380,560 460,520 C540,560 560,700 520,800 Z"
    b += clipped("dragonbelly", belly, path("M340,600 Q460,630 580,600 M340,700 Q460,730 580,700", OPEN))
    for (x, y) in [(330, 190), (480, 140)]:
        b += path(f"M{x - 70},{y + 80} L{x + 10},{y - 80} L{x + 90},{y + 80} Z")
    b += path("M270,320 C250,170 400,110 520,130 C640,150 700,230 680,320 C660,420 540,440 420,430 "
              "C320,420 280,380 270,320 Z")
    b += ellipse(590, 330, 110, 70)
    b += circle(420, 260, 48) + circle(430, 265, 18, BLACK) + circle(555, 225, 45) + circle(563, 230, 17, BLACK)
    b += circle(620, 310, 10, BLACK) + circle(660, 320, 10, BLACK) + smile(580, 370, 60, 25)
    return svg(b)


DRAWINGS = {f.__name__: f for f in (
    bee, butterfly, dinosaur, sheep, owl, hen, camel, cat, elephant, little_bird,
    tractor, ambulance, race_car, digger, motorbike, dump_truck,
    palm_tree, carrot, pineapple, watermelon, grapes, fir_tree,
    unicorn, dragon)}
