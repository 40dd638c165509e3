#!/usr/bin/python3
"""The app's own icon for the desktop menu and the window: a box of crayons on a bright
rounded square. Writes packaging/icons/crayonbox.svg (the scalable icon) and, through
rsvg-convert, packaging/icons/<size>/crayonbox.png at the hicolor theme's usual sizes.
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "..", "packaging", "icons")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

CRAYONS = (("#ff4d4d", "#c81e1e"), ("#ffd21f", "#d9a400"), ("#37c85a", "#1f8f3a"), ("#3b82ff", "#1d4fc4"))


def crayon(x, top, fill, dark):
    """One crayon 56 wide standing with its tip at `top`; the box hides its lower end."""
    return (f'<path d="M{x},{top + 52} L{x + 28},{top} L{x + 56},{top + 52} Z" fill="{dark}"/>'
            f'<rect x="{x}" y="{top + 50}" width="56" height="200" rx="6" fill="{fill}"/>'
            f'<rect x="{x}" y="{top + 92}" width="56" height="14" fill="{dark}"/>')


def icon_svg():
    tops = (96, 64, 80, 104)
    crayons = "".join(crayon(118 + i * 72, tops[i], *CRAYONS[i]) for i in range(4))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <rect x="16" y="16" width="480" height="480" rx="104" fill="#7fd3ff"/>
  <circle cx="404" cy="112" r="44" fill="#fff27a"/>
  {crayons}
  <path d="M88,250 H424 L400,452 Q398,466 384,466 H128 Q114,466 112,452 Z" fill="#ff9a1f"/>
  <path d="M88,250 H424 L420,284 H92 Z" fill="#e57a00"/>
  <circle cx="206" cy="350" r="16" fill="#3a2400"/>
  <circle cx="306" cy="350" r="16" fill="#3a2400"/>
  <path d="M206,396 Q256,436 306,396" fill="none" stroke="#3a2400" stroke-width="14" stroke-linecap="round"/>
</svg>
"""


def main():
    os.makedirs(ICONS, exist_ok=True)
    svg = os.path.join(ICONS, "crayonbox.svg")
    with open(svg, "w") as f:
        f.write(icon_svg())
    for size in SIZES:
        folder = os.path.join(ICONS, str(size))
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(folder, "crayonbox.png"), svg], check=True)


if __name__ == "__main__":
    main()
