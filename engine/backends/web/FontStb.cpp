// Text in the browser through stb_truetype (libstb-dev), behind the desktop's Font: the same
// pixel sizes (em square = the pixel size), metrics and advances rounded to whole pixels as
// FreeType rounds them for a hinted load, and the same layout, so words stand where they stand
// on the desktop. Glyph edges differ a little: stb_truetype does not hint outlines.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Files.h"
#include "engine/render/Blend.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace cb {

// Measure and Draw both split UTF-8 into code points, ask Impl for glyphs and metrics at one whole
// pixel size and add up the same rounded advances, so a measured width is the width drawn. Impl
// works out each glyph and metrics record on first request and keeps it as long as the font lives.
// Load must come first: it fills in the file bytes and em size that the scaling rests on.
struct Font::Impl {
  // stbtt_fontinfo points into these bytes instead of copying them, so they must stay unchanged
  // and in place while info is used.
  std::vector<uint8_t> file;
  stbtt_fontinfo info{};
  int unitsPerEm = 1000;
  // left runs from the pen to the first column, top from the baseline up to the bitmap's upper
  // edge. A blank such as a space has no coverage but still an advance.
  struct Glyph {
    int width = 0, height = 0, left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;  // rows top first
  };
  struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;
  };
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::unordered_map<int, Metrics> metrics;

  // With 2048 units per em, 16 px gives 1/128, so an advance of 1024 units becomes 8 pixels.
  float Scale(int px) const { return static_cast<float>(px) / static_cast<float>(unitsPerEm); }

  const Metrics& MetricsFor(int px) {
    auto it = metrics.find(px);
    if (it != metrics.end()) return it->second;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = Scale(px);
    Metrics m;
    // Ascent rounds up and descent, normally negative, rounds down, so both move away from the
    // baseline.
    m.ascender = std::ceil(ascent * scale);
    m.descender = std::floor(descent * scale);
    m.lineHeight = std::round((ascent - descent + gap) * scale);
    return metrics.emplace(px, m).first->second;
  }

  const Glyph& GlyphFor(uint32_t codepoint, int px) {
    // Code point above, size in the low 16 bits: 'A' (0x41) at 16 px gives 0x410010.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(px & 0xFFFF);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    const float scale = Scale(px);
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = std::round(advance * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
      g.width = x1 - x0;
      g.height = y1 - y0;
      g.left = x0;
      // stb's box counts y downwards from the baseline, so a y0 of -12 becomes a top of 12.
      g.top = -y0;
      g.coverage.resize(static_cast<size_t>(g.width) * g.height);
      stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.width, g.height, g.width, scale, scale, index);
    }
    return glyphs.emplace(key, std::move(g)).first->second;
  }
};

namespace {

// Next code point of a UTF-8 string; malformed bytes come out as U+FFFD one at a time.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the number of continuation bytes: 0xE2 >> 4 is 14, so two
  // follow. A stray continuation byte falls through to -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits: E2 82 AC starts as 2, then grows to 0x82 and 0x20AC.
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence, perhaps a newline, is
      // read afresh.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Rounds halves up, 12.5 to 13, and never goes below 1, which keeps the scale above zero.
int PixelSize(float size) { return std::max(1, static_cast<int>(size + 0.5f)); }

}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::shared_ptr<Font> font(new Font());
  std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path);
  Impl& impl = *font->impl_;
  if (bytes) impl.file = std::move(*bytes);
  const int offset = bytes ? stbtt_GetFontOffsetForIndex(impl.file.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.file.data(), offset)) {
    if (error) *error = "cannot read font " + path;
    return nullptr;
  }
  // The em square, from the 'head' table (stb_truetype scales by it but does not say it).
  const int head = static_cast<int>(stbtt__find_table(impl.file.data(), static_cast<stbtt_uint32>(offset), "head"));
  // unitsPerEm is a big-endian 16-bit value at byte 18 of the table: 08 00 reads as 2048.
  if (head > 0 && static_cast<size_t>(head) + 20 <= impl.file.size())
    impl.unitsPerEm = (impl.file[head + 18] << 8) | impl.file[head + 19];
  if (impl.unitsPerEm <= 0) impl.unitsPerEm = 1000;
  return font;
}

// Empty text measures one line high and zero wide; a trailing newline adds another line.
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
    // A pixel counts as inside when its centre is: an edge at 10.5 starts at pixel 10, one at 10.6
    // at 11. Clips that share an edge therefore share no pixels.
    cx0 = std::max(cx0, static_cast<int>(std::ceil(clip->x - 0.5f)));
    cy0 = std::max(cy0, static_cast<int>(std::ceil(clip->y - 0.5f)));
    cx1 = std::min(cx1, static_cast<int>(std::ceil(clip->xMax() - 0.5f)));
    cy1 = std::min(cy1, static_cast<int>(std::ceil(clip->yMax() - 0.5f)));
  }
  if (cx0 >= cx1 || cy0 >= cy1) return;

  int lineCount = 1;
  for (char ch : utf8) lineCount += ch == '\n';
  const float blockHeight = lineCount * m.lineHeight;
  const int a = static_cast<int>(align);
  // An align value of 5 gives column 2 and band 1: right, middle.
  const int column = a % 3, band = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = band == 0 ? rect.yMax() : band == 1 ? rect.center().y + blockHeight * 0.5f : rect.y + blockHeight;
  // Half the spare line spacing goes above the text: line height 20, ascender 14 and descender -4
  // leave 2, so top drops by 1.
  top -= (m.lineHeight - (m.ascender - m.descender)) * 0.5f;

  const Color32 c32 = Color32::From(color);
  size_t lineStart = 0;
  for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
    size_t lineEnd = utf8.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = utf8.size();
    const std::string_view line = utf8.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    float width = 0;
    for (size_t i = 0; i < line.size();) width += impl_->GlyphFor(NextCodepoint(line, i), px).advance;
    float pen = column == 0 ? rect.x : column == 1 ? rect.center().x - width * 0.5f : rect.xMax() - width;
    const int baseline = static_cast<int>(std::floor(top - m.ascender - lineIndex * m.lineHeight + 0.5f));
    for (size_t i = 0; i < line.size();) {
      const Impl::Glyph& g = impl_->GlyphFor(NextCodepoint(line, i), px);
      const int gx = static_cast<int>(std::floor(pen + 0.5f)) + g.left;
      // The pen moves before the clip test, so a glyph out of view still takes up its width.
      pen += g.advance;
      const int x0 = std::max(gx, cx0), x1 = std::min(gx + g.width, cx1);
      if (x0 >= x1) continue;
      for (int r = 0; r < g.height; ++r) {
        // Coverage runs downwards while y runs upwards: with baseline 100 and top 12, row 0 lands
        // on y 111 and row 11 on 100.
        const int y = baseline + g.top - 1 - r;
        if (y < cy0 || y >= cy1) continue;
        Color32* row = target.row(y);
        // Shifted back by gx so that the target's x indexes the coverage too.
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(r) * g.width - gx;
        for (int x = x0; x < x1; ++x) {
          const uint32_t k = cov[x];
          if (k == 0) continue;
          Color32 s = c32;
          s.a = static_cast<uint8_t>(Div255(k * c32.a));
          row[x] = BlendOver(row[x], s);
        }
      }
    }
  }
}

}  // namespace cb
