// The paint shader. It works a span at a time in 8-bit integer arithmetic; names are
// looked up once in Bind.
#include "app/canvas/PaintShader.h"

#include "engine/render/Blend.h"

#include <cmath>
#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// A soft round dab: solid to 60 % of its radius, then fading out to its edge. Looked up by the
// squared radius (0..1 over kDabSteps), so no square root is taken per pixel.
constexpr int kDabSteps = 1024;
struct DabProfile {
  uint8_t alpha[kDabSteps + 1];
  DabProfile() {
    for (int k = 0; k <= kDabSteps; ++k) {
      float r = std::sqrt(static_cast<float>(k) / kDabSteps);
      float a = r <= 0.6f ? 1.0f : (1.0f - r) / 0.4f;
      alpha[k] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    alpha[kDabSteps] = 0;
  }
};
const DabProfile kDab;

inline uint32_t WithAlpha(Color32 c, uint32_t a) { return c.r | (c.g << 8) | (c.b << 16) | (a << 24); }

}  // namespace

void PaintShader::Bind(const cb::Material& m, const cb::DrawContext& context) {
  mask_ = m.GetTexture("_MaskTex");
  maskIsWhite_ = mask_ && mask_.get() == cb::WhiteTexture().get();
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

// The paint is built as a row of straight-alpha pixels (alpha = how much of it lands: the dab's
// profile, the sticker's own alpha, nothing outside the region) and laid over a copy of the
// target's row with the engine's vector blend. The target is always opaque.
void PaintShader::ShadeSpan(const cb::Span& s) {
  const int n = s.count;
  Color32* __restrict out = s.out;
  std::memcpy(out, s.dest, static_cast<size_t>(n) * sizeof(Color32));
  if (!mask_) return;
  cb::SpanBuffer maskScratch;
  const Color32* mask = maskIsWhite_ ? nullptr : cb::SampleSpanAtPixels(*mask_, s, targetWidth_, targetHeight_, maskScratch);

  const bool sticker = playMode_ == 2;
  const bool pattern = playMode_ == 4;
  const bool fullFill = paintMode_ == 1 && !sticker && !pattern;
  const bool glitter = playMode_ == 0 && !sticker && !pattern;

  if (fullFill && !glitter) {
    // The fill pass: the colour wherever the region is, the page elsewhere.
    const uint32_t paint = WithAlpha(color_, 255);
    if (!mask) {
      for (int i = 0; i < n; ++i) cb::StorePixel32(out + i, paint);
      return;
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t take = 0u - ((cb::LoadPixel32(mask + i) >> 7) & 1u);  // red >= 128
      cb::StorePixel32(out + i, (paint & take) | (cb::LoadPixel32(out + i) & ~take));
    }
    return;
  }

  // The pixels this span may change: a dab's round spot on this row, or the whole span.
  int first = 0, last = n;
  if (!sticker && !fullFill && s.dv == 0) {
    const float dv = s.v - 0.5f, dv2 = 4.0f * dv * dv;
    if (dv2 >= 1.0f || s.du == 0) return;
    const float half = std::sqrt(1.0f - dv2) * 0.5f;  // the spot's half-chord in u
    float a = (0.5f - half - s.u) / s.du, b = (0.5f + half - s.u) / s.du;
    if (a > b) std::swap(a, b);
    first = std::max(0, static_cast<int>(std::floor(a)));
    last = std::min(n, static_cast<int>(std::ceil(b)) + 1);
    if (first >= last) return;
  }

  cb::SpanBuffer paintRow;
  uint32_t* __restrict src = reinterpret_cast<uint32_t*>(paintRow.data());
  if (sticker) {
    if (!sticker_) return;
    cb::SpanBuffer stickerScratch;
    const Color32* texels = cb::SampleSpan(*sticker_, s, stickerScratch);
    for (int i = 0; i < n; ++i) src[i] = cb::LoadPixel32(texels + i);
  } else {
    // How much lands: all of it for a fill, the dab's profile for a dab.
    if (fullFill) {
      for (int i = first; i < last; ++i) src[i] = 255u << 24;
    } else {
      const float u0 = s.u - 0.5f, v0 = s.v - 0.5f, du = s.du, dv = s.dv;
      int i = first;
#if defined(__SSE2__)
      // Four at a time: the radius by a vector square root, the same profile as kDab.
      const __m128 step = _mm_set_ps(3, 2, 1, 0), one = _mm_set1_ps(1), zero = _mm_setzero_ps();
      const __m128 four = _mm_set1_ps(4), scale = _mm_set1_ps(255.0f / 0.4f), top = _mm_set1_ps(255.0f);
      for (; i + 4 <= last; i += 4) {
        const __m128 k = _mm_add_ps(_mm_set1_ps(static_cast<float>(i)), step);
        const __m128 x = _mm_add_ps(_mm_set1_ps(u0), _mm_mul_ps(_mm_set1_ps(du), k));
        const __m128 y = _mm_add_ps(_mm_set1_ps(v0), _mm_mul_ps(_mm_set1_ps(dv), k));
        const __m128 r = _mm_sqrt_ps(_mm_mul_ps(four, _mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y))));
        const __m128 a = _mm_min_ps(top, _mm_max_ps(zero, _mm_mul_ps(_mm_sub_ps(one, r), scale)));
        const __m128i words = _mm_slli_epi32(_mm_cvtps_epi32(a), 24);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(src + i), words);
      }
#endif
      for (; i < last; ++i) {
        const float x = u0 + du * static_cast<float>(i), y = v0 + dv * static_cast<float>(i);
        const float r2 = 4.0f * (x * x + y * y);
        const int k = r2 >= 1.0f ? kDabSteps : static_cast<int>(r2 * kDabSteps);
        src[i] = static_cast<uint32_t>(kDab.alpha[k]) << 24;
      }
    }
    if (pattern) {
      if (!pattern_) return;
      const Color32* pixels = pattern_->pixels();
      const int pw = pattern_->width(), ph = pattern_->height();
      const Color32* row = pixels + static_cast<size_t>(WrapIndex(s.y, ph)) * pw;
      int px = WrapIndex(s.x + first, pw);
      for (int i = first; i < last; ++i) {
        src[i] |= cb::LoadPixel32(row + px) & 0x00FFFFFFu;
        if (++px == pw) px = 0;
      }
    } else if (glitter) {
      for (int i = first; i < last; ++i) {
        Color32 g = Glitter(color_, s.x + i, s.y, glitterSeed_, glitterCos_, glitterSin_);
        src[i] |= WithAlpha(g, 0);
      }
    } else {
      const uint32_t rgb = WithAlpha(color_, 0);
      for (int i = first; i < last; ++i) src[i] |= rgb;
    }
  }
  // Nothing lands outside the region.
  if (mask)
    for (int i = first; i < last; ++i) src[i] &= 0x00FFFFFFu | (0u - ((cb::LoadPixel32(mask + i) >> 7) & 1u));
  cb::BlendOverOpaqueRow(out + first, reinterpret_cast<const Color32*>(src + first), last - first);
}
