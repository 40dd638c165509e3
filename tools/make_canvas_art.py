#!/usr/bin/python3
"""Pictures of the colouring page's answers, in the style of tools/make_ui_art.py:

  share_failed.png   the share glyph on a grey round with a red cross badge: "sharing did not work"
  not_kept.png       the picture glyph on a grey round with a red cross badge: "the picture was not kept"
  gallery.png        the gallery the saved picture flies into (the save glyph on its own round)

Writes content/UI/<name>.png (160 x 160) and adds them to content/CREDITS.md's list of
generated art when make_ui_art.py has written it.
"""
import make_ui_art as ui


def with_cross(glyph):
    def draw(p, top, bot):
        glyph(p, top, bot)
        p.circle(34, -34, 26, ui.hexc("#e53935"))
        p.stroke([(24, -44), (44, -24)], 8, ui.WHITE)
        p.stroke([(24, -24), (44, -44)], 8, ui.WHITE)
    return draw


def main():
    paths = [
        ui.button("#b9c2cf", "#8d97a6", with_cross(ui.g_share), "share_failed"),
        ui.button("#b9c2cf", "#8d97a6", with_cross(ui.g_save), "not_kept"),
        ui.button("#44d3a8", "#119c7c", ui.g_save, "gallery"),
    ]
    ui.add_credit("- `UI/share_failed.png`, `not_kept.png`, `gallery.png`: drawn by tools/make_canvas_art.py with "
                  "the helpers of make_ui_art.py")
    print(" ".join(paths))


if __name__ == "__main__":
    main()
