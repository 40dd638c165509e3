#!/usr/bin/python3
"""Drawings made for the glow book: few, bold, closed outlines that a finger can trace with
neon strokes. Written with the helpers of shapes.py; GLOW_DRAWINGS maps a name to a function
returning the SVG text, as shapes.DRAWINGS does.
"""


from shapes import circle, ellipse, eyes, path, poly, smile, star_pts, svg


def butterfly():
    # Two round upper wings, two smaller lower ones, a body, curled feelers and wing spots.
    b = path("M490,420 C420,230 220,140 140,230 C70,310 120,470 250,520 C330,550 420,520 490,470 Z")
    b += path("M510,420 C580,230 780,140 860,230 C930,310 880,470 750,520 C670,550 580,520 510,470 Z")
    b += path("M490,500 C400,560 260,620 260,720 C260,820 380,840 440,770 C480,720 490,620 495,540 Z")
    b += path("M510,500 C600,560 740,620 740,720 C740,820 620,840 560,770 C520,720 510,620 505,540 Z")
    b += ellipse(500, 520, 34, 190)
    b += circle(500, 310, 46)
    b += path("M480,270 C450,180 400,130 350,150", 'fill="none"') + circle(345, 150, 16)
    b += path("M520,270 C550,180 600,130 650,150", 'fill="none"') + circle(655, 150, 16)
    b += circle(270, 320, 55) + circle(730, 320, 55) + circle(370, 700, 38) + circle(630, 700, 38)
    b += eyes(500, 300, 16, 7) + smile(500, 325, 16, 10)
    return svg(b)


def fish():
    # A round friendly fish with a fan tail, a fin, an eye and a smile, and three bubbles.
    b = path("M720,500 L900,370 C930,460 930,540 900,630 Z")
    b += path("M180,500 C180,330 360,250 520,260 C650,270 740,380 740,500 C740,620 650,730 520,740 "
              "C360,750 180,670 180,500 Z")
    b += path("M430,265 C470,190 560,180 610,240", 'fill="none"')
    b += path("M430,735 C470,800 550,810 590,760", 'fill="none"')
    b += path("M560,430 C620,460 620,540 560,570", 'fill="none"')
    b += circle(330, 440, 46) + circle(340, 432, 16, 'fill="#000000"')
    b += smile(300, 560, 50, 30)
    b += circle(170, 250, 34) + circle(110, 160, 24) + circle(180, 90, 16)
    b += poly(star_pts(840, 150, 50, 22))
    return svg(b)


GLOW_DRAWINGS = {"glow_butterfly": butterfly, "glow_fish": fish}

