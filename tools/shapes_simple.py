#!/usr/bin/python3
"""More drawings from geometry, made for small hands: few big regions, light lines.

These replace clip-art pages whose ink was too heavy or whose subject was hard to make out
(ant, bicycle, jeep, monkey, cow, present, wizard_dog, santa, gnome_house), and add easy mandalas of at
most about 30 regions, none smaller than a finger. Rendered like every shape by
lineart.make_page; the helpers come from shapes.py.

DRAWINGS maps a name to a function returning the SVG text.
"""
import math

from shapes import circle, ellipse, eyes, line, path, petal_ring, polar, poly, rect, smile, star_pts, svg, union


def ant():
    b = ""
    for (x, y) in [(330, 600), (470, 600), (610, 600)]:
        b += path(f"M{x},{y} L{x - 60},{y + 200} L{x - 100},{y + 210}", 'fill="none"')
    b += ellipse(280, 560, 190, 140) + ellipse(520, 540, 100, 85) + circle(720, 430, 130)
    b += path("M680,310 Q640,180 560,160", 'fill="none"') + circle(550, 160, 28)
    b += path("M760,305 Q800,170 880,150", 'fill="none"') + circle(890, 150, 28)
    b += circle(690, 410, 32) + circle(700, 412, 12, 'fill="#000000"')
    b += circle(780, 410, 32) + circle(790, 412, 12, 'fill="#000000"')
    b += smile(740, 480, 50, 30)
    b += path("M200,470 Q280,430 360,470", 'fill="none"') + path("M190,560 Q280,520 370,560", 'fill="none"')
    return svg(b)


def jeep():
    b = rect(110, 420, 780, 250, 40)
    b += path("M250,420 L310,230 L640,230 L700,420 Z") + line(470, 230, 470, 420)
    b += path("M300,405 L345,255 L455,255 L455,405 Z") + path("M485,405 L485,255 L620,255 L675,405 Z")
    b += rect(800, 470, 70, 60, 15) + rect(110, 560, 780, 30, 10)
    b += line(480, 430, 480, 555) + rect(520, 470, 70, 22, 11)
    for x in (270, 720):
        b += circle(x, 690, 120) + circle(x, 690, 50)
    b += circle(80, 520, 70) + circle(80, 520, 28)
    return svg(b)


def monkey():
    b = path("M620,800 Q860,820 860,620 Q860,520 780,540", 'fill="none"')
    b += ellipse(500, 760, 180, 170) + ellipse(500, 790, 110, 110)
    b += circle(230, 370, 95) + circle(230, 370, 50) + circle(770, 370, 95) + circle(770, 370, 50)
    b += circle(500, 380, 270)
    b += path("M290,420 C290,230 480,250 500,320 C520,250 710,230 710,420 C710,560 600,620 500,620 "
              "C400,620 290,560 290,420 Z")
    b += eyes(500, 380, 80, 24) + circle(470, 460, 10, 'fill="#000000"') + circle(530, 460, 10, 'fill="#000000"')
    b += smile(500, 520, 90, 50)
    return svg(b)


def cow():
    b = rect(200, 420, 560, 320, 120)
    for x in (260, 380, 580, 700):
        b += rect(x - 40, 700, 80, 200, 30)
    b += ellipse(480, 760, 70, 45)
    b += path("M200,480 Q120,520 130,640", 'fill="none"') + ellipse(130, 660, 25, 40)
    b += ellipse(360, 520, 80, 60) + ellipse(600, 620, 90, 55)
    b += path("M700,250 Q660,150 720,140", 'fill="none"') + path("M900,250 Q940,150 880,140", 'fill="none"')
    b += ellipse(660, 320, 70, 40, -20) + ellipse(940, 320, 70, 40, 20)
    b += ellipse(800, 360, 140, 150)
    b += ellipse(800, 460, 110, 70) + circle(760, 460, 14, 'fill="#000000"') + circle(840, 460, 14, 'fill="#000000"')
    b += eyes(800, 330, 55, 20)
    return svg(b)


def bicycle():
    b = ""
    for x in (250, 750):
        b += circle(x, 640, 190) + circle(x, 640, 110) + circle(x, 640, 28)
    b += path("M250,640 L420,400 L680,400 L750,640", 'fill="none"') + path("M420,400 L500,640 L680,400", 'fill="none"')
    b += line(500, 640, 250, 640) + line(420, 400, 390, 320) + rect(320, 280, 160, 50, 25)
    b += line(680, 400, 660, 290) + path("M600,290 L720,290 Q770,290 770,240", 'fill="none"')
    b += circle(500, 640, 45)
    return svg(b)


def present():
    b = rect(200, 420, 600, 480, 20) + rect(160, 330, 680, 110, 20)
    b += rect(450, 330, 100, 570)
    b += path("M500,330 C420,160 250,190 300,290 C330,340 430,340 500,330 Z")
    b += path("M500,330 C580,160 750,190 700,290 C670,340 570,340 500,330 Z")
    b += circle(500, 320, 45)
    b += poly(star_pts(320, 660, 70, 32)) + poly(star_pts(680, 640, 60, 28)) + circle(330, 830, 30) + circle(680, 820, 35)
    return svg(b)


def wizard_dog():
    b = ellipse(500, 620, 260, 240)
    b += ellipse(250, 640, 80, 190, 15) + ellipse(750, 640, 80, 190, -15)
    b += ellipse(500, 730, 120, 90) + ellipse(500, 690, 50, 34, 0, 'fill="#000000"')
    b += smile(500, 760, 60, 40) + path("M480,790 Q500,860 520,790", 'fill="none"')
    b += eyes(500, 580, 90, 26)
    b += path("M300,420 L500,60 L700,420 Z") + rect(240, 400, 520, 70, 35)
    b += poly(star_pts(500, 280, 60, 26)) + circle(430, 380, 20) + circle(590, 200, 22)
    return svg(b)


def santa():
    b = path("M250,470 Q260,900 500,940 Q740,900 750,470 Z")
    b += circle(500, 460, 230)
    b += path("M290,360 C310,90 650,60 820,250 L760,330 Z") + circle(840, 280, 60)
    b += rect(250, 330, 500, 90, 45)
    b += eyes(500, 470, 80, 22) + circle(500, 540, 40)
    b += path("M500,580 C440,540 340,560 320,620 C400,650 460,630 500,600 "
              "C540,630 600,650 680,620 C660,560 560,540 500,580 Z")
    b += smile(500, 700, 70, 40)
    return svg(b)


def gnome_house():
    b = path("M60,950 L940,950", 'fill="none"')
    b += rect(290, 480, 420, 470, 60)
    b += path("M120,520 C120,120 880,120 880,520 Q500,600 120,520 Z")
    for (x, y, r) in [(300, 360, 55), (500, 260, 65), (700, 370, 55)]:
        b += circle(x, y, r)
    b += path("M430,950 L430,760 A70,70 0 0 1 570,760 L570,950 Z") + circle(545, 860, 12, 'fill="#000000"')
    b += circle(370, 640, 45) + circle(630, 640, 45)
    for x in (170, 830):
        b += line(x, 950, x, 850)
        b += "".join(petal_ring(x, 820, 14, 48, 5, 0, "round")) + circle(x, 820, 18)
    return svg(b)


def easy_mandala(k):
    """Two or three rings of big petals: about 20 to 30 regions, each large enough for a finger."""
    cx = cy = 500
    n = [6, 8, 10, 6, 5, 6, 7, 7][k % 8]
    shapes = [("round", "pointed"), ("pointed", "round"), ("round", "round"), ("pointed", "pointed"),
              ("round", "spike"), ("spike", "round"), ("round", "pointed"), ("pointed", "round")][k % 8]
    b = circle(cx, cy, 470)
    b += petal_ring(cx, cy, 250, 465, n, -math.pi / 2, shapes[0])
    b += circle(cx, cy, 250)
    b += petal_ring(cx, cy, 110, 245, n, -math.pi / 2 + (math.pi / n if k % 2 else 0), shapes[1])
    b += circle(cx, cy, 110)
    return svg(b)


DRAWINGS = {"ant": ant, "bicycle": bicycle, "jeep": jeep, "monkey": monkey, "cow": cow, "present": present,
            "wizard_dog": wizard_dog, "santa": santa, "gnome_house": gnome_house}
for _k in range(8):
    DRAWINGS[f"easy_mandala_{_k + 1:02d}"] = (lambda k=_k: easy_mandala(k))
