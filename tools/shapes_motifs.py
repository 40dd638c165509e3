#!/usr/bin/python3
"""Easy mandalas of motifs a child names (hearts, stars, fish, leaves, flowers, moons, a sun):
a few rings of big shapes around a centre, every area bigger than a fingertip. They come first
among the mandalas, before the detailed ones kept for older children.

Rendered like every shape by lineart.make_page; the helpers come from shapes.py.
DRAWINGS maps a name to a function returning the SVG text.
"""
import math

from shapes import circle, ellipse, path, petal_ring, polar, poly, star_pts, svg

C = 500  # centre of every mandala


def around(n, motif, phase=0.0):
    """n copies of `motif` (drawn above the centre, pointing up) turned evenly around it."""
    return "".join(f'<g transform="rotate({phase + 360 * i / n:.2f} {C} {C})">{motif}</g>' for i in range(n))


def heart(x, y, s):
    """A heart of width about 2s, its point at (x, y + s)."""
    return path(f"M{x},{y + s} C{x - 1.3 * s},{y} {x - 1.1 * s},{y - 1.1 * s} {x},{y - 0.45 * s} "
                f"C{x + 1.1 * s},{y - 1.1 * s} {x + 1.3 * s},{y} {x},{y + s} Z")


def hearts():
    b = circle(C, C, 470)
    b += around(8, heart(C, C - 350, 112), 22.5)
    b += circle(C, C, 235)
    b += petal_ring(C, C, 90, 230, 6, -math.pi / 2, "round") + circle(C, C, 90)
    return svg(b)


def stars():
    b = circle(C, C, 470) + poly(star_pts(C, C, 465, 240))
    b += circle(C, C, 230)
    b += around(5, poly(star_pts(C, C - 140, 68, 30)), 36)
    b += circle(C, C, 55)
    return svg(b)


def sun():
    rays = "".join(poly([polar(C, C, 300, a - 0.2), polar(C, C, 470, a), polar(C, C, 300, a + 0.2)])
                   for a in [2 * math.pi * k / 12 for k in range(12)])
    b = rays + circle(C, C, 300)
    b += circle(C, C, 200)
    b += circle(C - 75, C - 50, 30, 'fill="#000000"') + circle(C + 75, C - 50, 30, 'fill="#000000"')
    b += path(f"M{C - 100},{C + 40} Q{C},{C + 150} {C + 100},{C + 40}", 'fill="none"')
    b += petal_ring(C, C, 200, 290, 12, -math.pi / 2 + math.pi / 12, "round")
    return svg(b)


def fish():
    one = (path(f"M{C - 80},{C - 330} L{C - 170},{C - 390} L{C - 170},{C - 270} Z")
           + ellipse(C + 20, C - 330, 120, 70) + circle(C + 80, C - 345, 15, 'fill="#000000"'))
    b = circle(C, C, 470) + circle(C, C, 205)
    b += around(6, one)
    b += petal_ring(C, C, 80, 200, 6, -math.pi / 2, "pointed") + circle(C, C, 80)
    return svg(b)


def leaves():
    leaf = path(f"M{C},{C - 200} Q{C + 130},{C - 340} {C},{C - 470} Q{C - 130},{C - 340} {C},{C - 200} Z")
    vein = path(f"M{C},{C - 210} L{C},{C - 440}", 'fill="none"')
    b = around(8, leaf + vein)
    b += around(8, circle(C, C - 300, 55), 22.5)
    b += circle(C, C, 200)
    b += petal_ring(C, C, 80, 195, 8, -math.pi / 2 + math.pi / 8, "pointed") + circle(C, C, 80)
    return svg(b)


def flowers():
    one = petal_ring(C, C - 310, 60, 195, 5, -math.pi / 2, "round") + circle(C, C - 310, 65)
    b = circle(C, C, 470) + around(6, one)
    b += circle(C, C, 165)
    b += petal_ring(C, C, 65, 180, 6, -math.pi / 2 + math.pi / 6, "round") + circle(C, C, 65)
    return svg(b)


def moons():
    top, bottom = C - 445, C - 215
    moon = path(f"M{C},{top} A115,115 0 0 0 {C},{bottom} A240,240 0 0 1 {C},{top} Z")
    b = circle(C, C, 470) + around(5, moon)
    b += around(5, poly(star_pts(C, C - 330, 75, 34)), 36)
    b += circle(C, C, 190) + poly(star_pts(C, C, 180, 80)) + circle(C, C, 55)
    return svg(b)


def wheel():
    b = circle(C, C, 470) + circle(C, C, 330) + circle(C, C, 190)
    b += "".join(path(f"M{polar(C, C, 190, a)[0]:.1f},{polar(C, C, 190, a)[1]:.1f} "
                      f"L{polar(C, C, 470, a)[0]:.1f},{polar(C, C, 470, a)[1]:.1f}", 'fill="none"')
                 for a in [2 * math.pi * k / 8 for k in range(8)])
    b += around(8, circle(C, C - 260, 45), 22.5) + around(8, circle(C, C - 400, 45), 22.5)
    b += petal_ring(C, C, 70, 185, 4, -math.pi / 2, "round") + circle(C, C, 70)
    return svg(b)


def snowflake():
    arm = path(f"M{C},{C - 475} L{C + 85},{C - 330} L{C},{C - 150} L{C - 85},{C - 330} Z")
    arm += path(f"M{C - 50},{C - 255} L{C},{C - 305} L{C + 50},{C - 255}", 'fill="none"')
    b = around(6, arm) + around(6, circle(C, C - 300, 55), 30)
    b += poly([polar(C, C, 160, -math.pi / 2 + math.pi / 6 + k * math.pi / 3) for k in range(6)])
    b += circle(C, C, 70)
    return svg(b)


DRAWINGS = {f"motif_mandala_{f.__name__}": f for f in
            (hearts, stars, sun, fish, leaves, flowers, moons, wheel, snowflake)}
