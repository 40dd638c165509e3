// The browser build's font rasteriser, stb_truetype (libstb-dev), in place of FreeType: the pixel
// size as the em square, metrics and advances rounded to whole pixels as FreeType rounds them for
// a hinted load, so words stand where they stand on the desktop. Glyph edges differ a little:
// stb_truetype does not hint outlines.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <optional>

#include "engine/core/Files.h"
#include "engine/backends/web/StbFontFace.h"

namespace cb {

namespace {

class StbRasterizer final : public FontFace {
 public:
  bool Open(const std::string& path, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path);
    if (bytes) file_ = std::move(*bytes);
    const int offset = bytes ? stbtt_GetFontOffsetForIndex(file_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info_, file_.data(), offset)) {
      if (error) *error = "cannot read font " + path;
      return false;
    }
    // The em square, from the 'head' table (stb_truetype scales by it but does not say it).
    const auto head = stbtt__find_table(file_.data(), static_cast<stbtt_uint32>(offset), "head");
    if (head > 0 && static_cast<size_t>(head) + 20 <= file_.size()) unitsPerEm_ = (file_[head + 18] << 8) | file_[head + 19];
    if (unitsPerEm_ <= 0) unitsPerEm_ = 1000;
    return true;
  }

  Metrics MetricsAt(int px) override {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    const float scale = Scale(px);
    return {std::ceil(ascent * scale), std::floor(descent * scale), std::round((ascent - descent + gap) * scale)};
  }

  Glyph Rasterise(uint32_t codepoint, int px) override {
    Glyph g;
    const float scale = Scale(px);
    const int index = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
    g.advance = std::round(advance * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
      g.width = x1 - x0;
      g.height = y1 - y0;
      g.left = x0;
      g.top = -y0;
      g.coverage.resize(static_cast<size_t>(g.width) * g.height);
      stbtt_MakeGlyphBitmap(&info_, g.coverage.data(), g.width, g.height, g.width, scale, scale, index);
    }
    return g;
  }

 private:
  float Scale(int px) const { return static_cast<float>(px) / static_cast<float>(unitsPerEm_); }

  std::vector<uint8_t> file_;
  stbtt_fontinfo info_{};
  int unitsPerEm_ = 1000;
};

}  // namespace

std::unique_ptr<FontFace> LoadStbFontFace(const std::string& path, std::string* error) {
  auto rasterizer = std::make_unique<StbRasterizer>();
  if (!rasterizer->Open(path, error)) return nullptr;
  return rasterizer;
}

}  // namespace cb
