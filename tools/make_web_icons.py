#!/usr/bin/python3
"""Icons of the browser build (web/page/icons/): the colouring book's button from the home screen
(content/UI/mode_colorbook.png) on a square, at 192 and 512 pixels, and a "maskable" one whose
picture keeps inside the middle 80 % that every home screen's mask leaves whole.
"""
import os

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "content", "UI", "mode_colorbook.png")
OUT = os.path.join(HERE, "..", "web", "page", "icons")
BACKGROUND = (255, 170, 70, 255)  # the button's orange


def square(picture, side, fill, inner):
    canvas = Image.new("RGBA", (side, side), fill)
    k = inner * side / max(picture.size)
    scaled = picture.resize((round(picture.width * k), round(picture.height * k)), Image.LANCZOS)
    canvas.alpha_composite(scaled, ((side - scaled.width) // 2, (side - scaled.height) // 2))
    return canvas


def main():
    picture = Image.open(SOURCE).convert("RGBA")
    os.makedirs(OUT, exist_ok=True)
    for side in (192, 512):
        square(picture, side, (0, 0, 0, 0), 1.0).save(os.path.join(OUT, f"icon-{side}.png"), optimize=True)
    square(picture, 512, BACKGROUND, 0.8).save(os.path.join(OUT, "icon-maskable-512.png"), optimize=True)


if __name__ == "__main__":
    main()
