// Where a font's glyphs come from: its line metrics and each glyph's coverage at a pixel size.
// Font lays out and draws; the rasteriser is FreeType on the desktop (FreeTypeRasterizer.cpp)
// and stb_truetype in the browser build, each rounding metrics and advances to whole pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cb {

struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  float advance = 0;
  std::vector<uint8_t> coverage;  // rows top first
};

struct LineMetrics {
  float ascender = 0, descender = 0, lineHeight = 0;
};

class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;
  virtual LineMetrics Metrics(int pixelSize) = 0;
  virtual GlyphBitmap Rasterize(uint32_t codepoint, int pixelSize) = 0;
};

// Null (and the reason in `error`) when the file cannot be read as a font.
std::unique_ptr<GlyphRasterizer> OpenGlyphRasterizer(const std::string& path, std::string* error);

}  // namespace cb
