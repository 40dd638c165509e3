// Paint and display shaders. Both work a span at a time in 8-bit integer arithmetic; names are
// looked up once in Bind.
#include "app/canvas/PaintShader.h"

#include <cmath>
#include <algorithm>
#include <cstring>

using cb::Color32;

namespace {

inline uint8_t Mix(uint8_t from, uint8_t to, int weight256) {
  return static_cast<uint8_t>(from + (((static_cast<int>(to) - from) * weight256) >> 8));
}

inline Color32 Mix(Color32 from, Color32 to, int weight256) {
  return {Mix(from.r, to.r, weight256), Mix(from.g, to.g, weight256), Mix(from.b, to.b, weight256), 255};
}

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  return h;
}

// Glitter: the colour with fine grains of light and shade, a faint shimmer whose direction
// follows "_Rotation", and bright sparks. Fixed in page coordinates, so the dabs of one stroke
// join into one sparkling surface.
inline Color32 Glitter(Color32 base, int x, int y, uint32_t seed, float c, float s) {
  // Grains two pixels across, so the sparkle reads at arm's length.
  uint32_t h = Hash(static_cast<uint32_t>(x >> 1), static_cast<uint32_t>(y >> 1), seed);
  float band = std::sin((x * c + y * s) * 0.02f);                               // -1..1
  int shade = static_cast<int>(band * 10.0f) + static_cast<int>(h & 63) - 36;  // about -46..37
  auto channel = [shade](uint8_t v) {
    int out = v + ((shade * (96 + v)) >> 7);
    return static_cast<uint8_t>(out < 0 ? 0 : out > 255 ? 255 : out);
  };
  Color32 out{channel(base.r), channel(base.g), channel(base.b), 255};
  uint32_t spark = (h >> 8) & 1023;
  if (spark < 18) return Mix(out, Color32{255, 255, 255, 255}, 235);  // a spark
  if (spark < 80) return Mix(out, Color32{255, 255, 240, 255}, 120);  // a glint
  return out;
}

inline int WrapIndex(int v, int size) {
  int m = v % size;
  return m < 0 ? m + size : m;
}

}  // namespace

void PaintShader::Bind(const cb::Material& m, const cb::DrawContext& context) {
  mask_ = m.GetTexture("_MaskTex");
  pattern_ = m.GetTexture("_PatterneTex");
  sticker_ = m.GetTexture("_StickerTex");
  color_ = Color32::From(m.GetColor("_Color"));
  paintMode_ = static_cast<int>(m.GetFloat("_PaintMode"));
  playMode_ = static_cast<int>(m.GetFloat("_PlayMode"));
  targetWidth_ = context.targetWidth > 0 ? context.targetWidth : 1;
  targetHeight_ = context.targetHeight > 0 ? context.targetHeight : 1;
  float rotation = m.GetFloat("_Rotation");
  glitterSeed_ = static_cast<uint32_t>(rotation) + 1;
  float radians = rotation * cb::kPi / 180.0f;
  glitterCos_ = std::cos(radians);
  glitterSin_ = std::sin(radians);
}

void PaintShader::ShadeSpan(const cb::Span& s) {
  const int n = s.count;
  std::memcpy(s.out, s.dest, static_cast<size_t>(n) * sizeof(Color32));
  if (!mask_) return;
  cb::SpanBuffer maskScratch;
  const Color32* mask = cb::SampleSpanAtPixels(*mask_, s, targetWidth_, targetHeight_, maskScratch);

  const bool sticker = playMode_ == 2;
  const bool pattern = playMode_ == 4;
  const bool fullFill = paintMode_ == 1 && !sticker && !pattern;

  cb::SpanBuffer stickerScratch;
  const Color32* stickerTexels = nullptr;
  if (sticker) {
    if (!sticker_) return;
    stickerTexels = cb::SampleSpan(*sticker_, s, stickerScratch);
  }
  const Color32* patternPixels = pattern && pattern_ ? pattern_->pixels() : nullptr;
  const int pw = pattern_ ? pattern_->width() : 1, ph = pattern_ ? pattern_->height() : 1;
  const Color32* patternRow = patternPixels ? patternPixels + static_cast<size_t>(WrapIndex(s.y, ph)) * pw : nullptr;

  for (int i = 0; i < n; ++i) {
    if (mask[i].r < 128) continue;
    const int x = s.x + i;
    int weight;  // 0..256
    Color32 paint;
    if (sticker) {
      paint = stickerTexels[i];
      weight = paint.a + (paint.a >> 7);
    } else {
      if (fullFill) {
        weight = 256;
      } else {
        // A soft round dab: solid to 60 % of its radius, then fading out.
        float du = s.u + s.du * i - 0.5f, dv = s.v + s.dv * i - 0.5f;
        float r = std::sqrt(du * du + dv * dv) * 2.0f;
        if (r >= 1.0f) continue;
        weight = r <= 0.6f ? 256 : static_cast<int>((1.0f - r) * (256.0f / 0.4f));
      }
      if (pattern) {
        if (!patternRow) continue;
        paint = patternRow[WrapIndex(x, pw)];
      } else if (playMode_ == 0) {
        paint = Glitter(color_, x, s.y, glitterSeed_, glitterCos_, glitterSin_);
      } else {
        paint = color_;
      }
    }
    if (weight <= 0) continue;
    s.out[i] = Mix(s.dest[i], paint, weight);
  }
}

void DisplayShader::Bind(const cb::Material& m, const cb::DrawContext&) {
  main_ = m.GetTexture("_MainTex");
  mask_ = m.GetTexture("_MaskTex");
}

void DisplayShader::ShadeSpan(const cb::Span& s) {
  const int n = s.count;
  if (!main_) {
    std::fill(s.out, s.out + n, Color32{});
    return;
  }
  cb::SpanBuffer paintScratch, maskScratch;
  const Color32* paint = cb::SampleSpan(*main_, s, paintScratch);
  if (!mask_) {
    std::memcpy(s.out, paint, static_cast<size_t>(n) * sizeof(Color32));
    return;
  }
  const Color32* outline = cb::SampleSpan(*mask_, s, maskScratch);
  for (int i = 0; i < n; ++i) {
    Color32 p = paint[i], o = outline[i];
    s.out[i] = {std::min(p.r, o.r), std::min(p.g, o.g), std::min(p.b, o.b), 255};
  }
}
