// Text: glyphs from the program's font rasteriser (FontFace), made once per (glyph, pixel size) and
// kept; lines laid out by advance widths and blended in the text colour. Drawing a cached string
// allocates nothing.
#include "engine/render/Font.h"

#include <unordered_map>
#include <vector>

#include "engine/render/Blend.h"
#include "engine/render/FontFace.h"
#include "engine/render/RenderParts.h"
#include "engine/render/Texture.h"

namespace cb {

struct Font::Impl {
  std::unique_ptr<FontFace> face;
  using Glyph = FontFace::Glyph;
  using Metrics = FontFace::Metrics;
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::unordered_map<int, Metrics> metrics;

  // Returns a reference into the map; unordered_map keeps it valid when later sizes are added.
  const Metrics& MetricsFor(int px) {
    auto it = metrics.find(px);
    if (it != metrics.end()) return it->second;
    return metrics.emplace(px, face->MetricsAt(px)).first->second;
  }

  const Glyph& GlyphFor(uint32_t codepoint, int px) {
    // Code point above, pixel size in the low 16 bits: 'A' (65) at 24 pixels gives 65 · 65536 + 24
    // = 4259864.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(px & 0xFFFF);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    return glyphs.emplace(key, face->Rasterise(codepoint, px)).first->second;
  }
};

namespace {

// Next code point of a UTF-8 string; malformed bytes come out as U+FFFD one at a time.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits tell how many continuation bytes follow; -1 marks a stray
  // continuation byte or an invalid lead.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  // A sequence cut off by the end of the string is caught here, before the loop reads past it.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 · 64 + 41 = 233, which is U+00E9.
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Steps over the lead byte alone, so the byte that broke the sequence is decoded afresh and
      // a following letter or newline is not lost.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Rounds to the nearest whole size and never below 1: 12.5 becomes 13, 0.3 becomes 1.
int PixelSize(float size) { return std::max(1, static_cast<int>(size + 0.5f)); }

}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  auto load = UsedRenderParts().loadFont;
  if (!load) {
    if (error) *error = "this program draws no text";
    return nullptr;
  }
  std::unique_ptr<FontFace> face = load(path, error);
  if (!face) return nullptr;
  std::shared_ptr<Font> font(new Font());
  // The font is made once a face exists, as Impl uses the face without checking it.
  font->impl_->face = std::move(face);
  return font;
}

// Empty text still measures one line high, and a trailing newline adds a line. Uses the same
// rounded size and advances as Draw, so the two agree on line widths.
Vector2 Font::Measure(std::string_view utf8, float pixelSize) {
  const int px = PixelSize(pixelSize);
  const auto& m = impl_->MetricsFor(px);
  float widest = 0, line = 0;
  int lines = 1;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    line += impl_->GlyphFor(cp, px).advance;
  }
  return {std::max(widest, line), lines * m.lineHeight};
}

void Font::Draw(RenderTexture& target, std::string_view utf8, float pixelSize, Color color, Rect rect, TextAlign align,
                const Rect* clip) {
  const int px = PixelSize(pixelSize);
  const auto m = impl_->MetricsFor(px);
  int cx0 = 0, cy0 = 0, cx1 = target.width(), cy1 = target.height();
  if (clip) {
    // A pixel is drawn when its centre lies inside the clip, the far edges excluded: from 10.5 to
    // 20.5 covers pixels 10 to 19, so clips that share an edge share no pixel.
    cx0 = std::max(cx0, static_cast<int>(std::ceil(clip->x - 0.5f)));
    cy0 = std::max(cy0, static_cast<int>(std::ceil(clip->y - 0.5f)));
    cx1 = std::min(cx1, static_cast<int>(std::ceil(clip->xMax() - 0.5f)));
    cy1 = std::min(cy1, static_cast<int>(std::ceil(clip->yMax() - 0.5f)));
  }
  if (cx0 >= cx1 || cy0 >= cy1) return;

  int lineCount = 1;
  for (char ch : utf8) lineCount += ch == '\n';
  const float blockHeight = lineCount * m.lineHeight;
  // Relies on TextAlign running left to right, then top to bottom: value 5 is column 2, band 1.
  const int a = static_cast<int>(align);
  const int column = a % 3, band = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = band == 0 ? rect.yMax() : band == 1 ? rect.center().y + blockHeight * 0.5f : rect.y + blockHeight;
  // The block's own height is line height × lines; the glyphs sit between ascender and descender.
  top -= (m.lineHeight - (m.ascender - m.descender)) * 0.5f;

  const Color32 c32 = Color32::From(color);
  size_t lineStart = 0;
  for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
    // lineCount is one more than the newlines, so lineStart never passes the end of the text when
    // substr is called; after a trailing newline the last line is empty.
    size_t lineEnd = utf8.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = utf8.size();
    const std::string_view line = utf8.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    float width = 0;
    for (size_t i = 0; i < line.size();) width += impl_->GlyphFor(NextCodepoint(line, i), px).advance;
    float pen = column == 0 ? rect.x : column == 1 ? rect.center().x - width * 0.5f : rect.xMax() - width;
    // Each baseline is rounded from the block's top rather than from the line before, so rounding
    // errors don't add up.
    const int baseline = static_cast<int>(std::floor(top - m.ascender - lineIndex * m.lineHeight + 0.5f));
    for (size_t i = 0; i < line.size();) {
      const Impl::Glyph& g = impl_->GlyphFor(NextCodepoint(line, i), px);
      // The pen keeps its fraction and just the glyph's place is rounded: advances of 7.4 put
      // glyphs at 0, 7 and 15.
      const int gx = static_cast<int>(std::floor(pen + 0.5f)) + g.left;
      pen += g.advance;
      const int x0 = std::max(gx, cx0), x1 = std::min(gx + g.width, cx1);
      if (x0 >= x1) continue;
      for (int r = 0; r < g.height; ++r) {
        // Coverage rows run downwards while y grows upwards: with baseline 100 and top 9, row 0
        // lands on y = 108.
        const int y = baseline + g.top - 1 - r;
        if (y < cy0 || y >= cy1) continue;
        Color32* row = target.row(y);
        // Shifted by gx so that the target column indexes it directly; x0 and x1 keep x within the
        // glyph.
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(r) * g.width - gx;
        for (int x = x0; x < x1; ++x) {
          const uint32_t k = cov[x];
          if (k == 0) continue;
          Color32 s = c32;
          // Coverage scales the text's own alpha: 128 of 255 on alpha 128 leaves 64.
          s.a = static_cast<uint8_t>(Div255(k * c32.a));
          row[x] = BlendOver(row[x], s);
        }
      }
    }
  }
}

}  // namespace cb
