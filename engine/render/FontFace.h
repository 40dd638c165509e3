// One font file's glyphs at any pixel size, as coverage bitmaps: what a program's font rasteriser
// gives (RenderParts; FreeType on the desktop, engine/backends/desktop/FreeTypeFace.h). Font
// keeps each glyph once it is made and lays the text out.
#pragma once

#include <cstdint>
#include <vector>

namespace cb {

class FontFace {
 public:
  struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; the descender below zero
  };
  struct Glyph {
    int width = 0, height = 0, left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;  // width × height, rows top first
  };

  virtual ~FontFace() = default;
  virtual Metrics MetricsAt(int pixelSize) = 0;
  // An empty glyph (nothing drawn, no advance) when the face cannot draw the character.
  virtual Glyph Rasterise(uint32_t codepoint, int pixelSize) = 0;
};

}  // namespace cb
