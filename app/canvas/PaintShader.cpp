// The paint shader. It works a span at a time in 8-bit integer arithmetic; names are
// looked up once in Bind.
#include "app/canvas/PaintShader.h"

#include "engine/render/Blend.h"

#include <algorithm>
#include <cmath>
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

inline uint32_t WithAlpha(Color32 c, uint32_t a) { return c.r | (c.g << 8) | (c.b << 16) | (a << 24); }

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  return h;
}

// A prepared glitter word as it lands on the page: opaque, or 255 minus its twinkle group.
inline uint32_t Marked(uint32_t word) { return (word & 0x00FFFFFFu) | ((255u - (word >> 24)) << 24); }

inline uint8_t Clamp8(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// Glitter: a sheet of metallic flakes in the colour, some catching the light, and a scatter of
// four-pointed star glints, over a soft sheen whose direction follows "_Rotation". It is worked
// out as a square tile that repeats over the page, placed by the seed, so the dabs of one stroke
// join into one sparkling surface and a new choice of the same colour sparkles differently.
void PaintShader::BuildGlitterTile(Color32 base, float rotation, std::vector<uint32_t>& tile) {
  constexpr int N = kGlitterTile, M = N - 1;
  const uint32_t seed = static_cast<uint32_t>(rotation) + 1;
  std::vector<int16_t> shade(static_cast<size_t>(N) * N), light(static_cast<size_t>(N) * N, 0);
  // The sheen: one slow wave across the tile along the rotation (whole periods, so it repeats
  // without a seam), and a fine grain of light and shade under the flakes.
  const float radians = rotation * cb::kPi / 180.0f;
  const int kx = static_cast<int>(std::lround(2 * std::cos(radians))), ky = static_cast<int>(std::lround(2 * std::sin(radians)));
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float wave = std::sin(2 * cb::kPi * static_cast<float>(kx * x + ky * y) / N);
      shade[static_cast<size_t>(y) * N + x] =
          static_cast<int16_t>(wave * 9.0f + static_cast<int>(Hash(x, y, seed) & 15) - 8);
    }
  // Flakes: small squares and diamonds two to four pixels across, each one facet turned its own
  // way (lighter or darker); about one in six catches the light and gets a bright core.
  const int flakes = N * N / 9;
  for (int k = 0; k < flakes; ++k) {
    const uint32_t h = Hash(static_cast<uint32_t>(k), 0x51u, seed), g = Hash(static_cast<uint32_t>(k), 0x9eu, seed);
    const int cx = static_cast<int>(h & M), cy = static_cast<int>((h >> 9) & M);
    const int size = 2 + static_cast<int>((g >> 3) % 3);         // 2..4
    const int facet = static_cast<int>(g & 63) - 26;              // -26..37
    const bool bright = ((g >> 8) & 7) == 0 || (((g >> 8) & 7) == 1 && facet > 20);
    const bool diamond = (g >> 12) & 1;
    for (int dy = 0; dy < size; ++dy)
      for (int dx = 0; dx < size; ++dx) {
        if (diamond && size > 2 && std::abs(2 * dx - (size - 1)) + std::abs(2 * dy - (size - 1)) > size) continue;
        const size_t i = static_cast<size_t>((cy + dy) & M) * N + ((cx + dx) & M);
        shade[i] = static_cast<int16_t>(facet);  // one flat facet: it reads as a flake
        if (bright) light[i] = static_cast<int16_t>(std::max<int>(light[i], 70));
      }
    if (bright) {
      const size_t core = static_cast<size_t>((cy + size / 2) & M) * N + ((cx + size / 2) & M);
      light[core] = 190;
    }
  }
  // Star glints: a white core with four arms fading out, a few to a tile.
  const int stars = 26;
  for (int k = 0; k < stars; ++k) {
    const uint32_t h = Hash(static_cast<uint32_t>(k), 0x7au, seed * 7 + 3);
    const int cx = static_cast<int>(h & M), cy = static_cast<int>((h >> 9) & M);
    const int arm = 4 + static_cast<int>((h >> 20) % 5);  // 4..8
    for (int d = -arm; d <= arm; ++d) {
      const int strength = 235 - 205 * std::abs(d) / arm;
      const size_t across = static_cast<size_t>(cy & M) * N + ((cx + d) & M);
      const size_t down = static_cast<size_t>((cy + d) & M) * N + (cx & M);
      light[across] = static_cast<int16_t>(std::max<int>(light[across], strength));
      light[down] = static_cast<int16_t>(std::max<int>(light[down], strength));
    }
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const size_t i = static_cast<size_t>((cy + dy) & M) * N + ((cx + dx) & M);
        light[i] = static_cast<int16_t>(std::max<int>(light[i], dx == 0 || dy == 0 ? 245 : 160));
      }
  }
  tile.resize(static_cast<size_t>(N) * N);
  for (size_t i = 0; i < tile.size(); ++i) {
    const int sh = shade[i];
    auto channel = [sh](uint8_t v) { return Clamp8(v + ((sh * (96 + v)) >> 7)); };
    Color32 c{channel(base.r), channel(base.g), channel(base.b), 255};
    if (const int l = light[i]) {
      // Light tinted a little by the colour, so gold sparkles warm and blue sparkles cool.
      const Color32 glint{Clamp8(255 - (255 - base.r) / 5), Clamp8(255 - (255 - base.g) / 5), Clamp8(255 - (255 - base.b) / 5), 255};
      c = Mix(c, glint, l);
    }
    // Pixels that caught the light carry a twinkle group (1..8) in the alpha byte: painted, they
    // mark the paint target (alpha 255 minus the group) so the display can let them twinkle.
    const uint32_t group = light[i] >= 160 ? 1 + (Hash(static_cast<uint32_t>(i), 0x5au, seed) & 7) : 0;
    tile[i] = WithAlpha(c, group);
  }
}

namespace {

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

// A pattern tile is drawn at about this many times the brush's side, never below kSmallestTile.
constexpr int kMotifsPerTile = 4;
constexpr int kSmallestTile = 96;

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
  rotation_ = m.GetFloat("_Rotation");
  if (playMode_ == 0) PrepareGlitter(color_, rotation_, targetWidth_, targetHeight_);
}

void PaintShader::PrepareGlitter(Color32 color, float rotation, int w, int h) {
  (void)w;
  (void)h;  // the tile repeats over a page of any size
  GlitterPage& g = glitter_;
  if (g.color == color && g.rotation == rotation && !g.rgb.empty()) return;
  g.color = color;
  g.rotation = rotation;
  const uint32_t placed = Hash(static_cast<uint32_t>(rotation) + 1, 0x33u, 0x1234567u);
  g.offsetX = static_cast<int>(placed & (kGlitterTile - 1));
  g.offsetY = static_cast<int>((placed >> 12) & (kGlitterTile - 1));
  BuildGlitterTile(color, rotation, g.rgb);
}

void PaintShader::GlitterRun(int x, int y, int count, uint32_t* out) const {
  constexpr int M = kGlitterTile - 1;
  const uint32_t* row = glitter_.rgb.data() + static_cast<size_t>((y + glitter_.offsetY) & M) * kGlitterTile;
  int tx = (x + glitter_.offsetX) & M;
  for (int i = 0; i < count;) {
    const int n = std::min(count - i, kGlitterTile - tx);
    std::memcpy(out + i, row + tx, static_cast<size_t>(n) * sizeof(uint32_t));
    i += n;
    tx = 0;
  }
}

Color32 PaintShader::GlitterAt(int x, int y) const {
  if (glitter_.rgb.empty() || x < 0 || y < 0) return {};
  uint32_t word;
  GlitterRun(x, y, 1, &word);
  word = Marked(word);
  Color32 out;
  std::memcpy(static_cast<void*>(&out), &word, 4);
  return out;
}

const uint8_t* PaintShader::MaskRun(const cb::Span& s, uint8_t* scratch) const {
  // A mask of one byte a pixel the size of the target: its bytes as they are.
  if (mask_->format() == cb::TextureFormat::Alpha8 && mask_->width() == targetWidth_ &&
      mask_->height() == targetHeight_ && s.y >= 0 && s.y < targetHeight_ && s.x >= 0 && s.x + s.count <= targetWidth_)
    return mask_->alphaRow(s.y) + s.x;
  // Any other mask counts where its red reaches half.
  cb::SpanBuffer pixels;
  const Color32* texels = cb::SampleSpanAtPixels(*mask_, s, targetWidth_, targetHeight_, pixels);
  for (int i = 0; i < s.count; ++i) scratch[i] = texels[i].r;
  return scratch;
}

// The paint is built as a row of straight-alpha pixels (alpha = how much of it lands: the dab's
// profile, the sticker's own alpha, nothing outside the region) and laid over a copy of the
// target's row with the engine's vector blend. The target is always opaque.
void PaintShader::ShadeSpan(const cb::Span& s) {
  const int n = s.count;
  Color32* __restrict out = s.out;
  std::memcpy(out, s.dest, static_cast<size_t>(n) * sizeof(Color32));
  if (!mask_) return;
  uint8_t maskScratch[cb::kMaxSpanLength];
  const uint8_t* mask = maskIsWhite_ ? nullptr : MaskRun(s, maskScratch);

  const bool sticker = playMode_ == 2;
  const bool pattern = playMode_ == 4;
  const bool fullFill = paintMode_ == 1 && !sticker && !pattern;
  const bool glitter = playMode_ == 0 && !sticker && !pattern;

  // The prepared glitter under this span.
  uint32_t glitterRun[cb::kMaxSpanLength];
  const uint32_t* glitterRow = nullptr;
  if (glitter && !glitter_.rgb.empty() && s.x >= 0 && s.y >= 0) {
    GlitterRun(s.x, s.y, n, glitterRun);
    glitterRow = glitterRun;
  }

  if (fullFill && glitter && glitterRow) {
    // The glitter fill pass: the prepared glitter wherever the region is, the page elsewhere.
    if (!mask) {
      for (int i = 0; i < n; ++i) cb::StorePixel32(out + i, Marked(glitterRow[i]));
      return;
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t take = 0u - static_cast<uint32_t>(mask[i] >> 7);  // in the region
      cb::StorePixel32(out + i, (Marked(glitterRow[i]) & take) | (cb::LoadPixel32(out + i) & ~take));
    }
    return;
  }

  if (fullFill && !glitter) {
    // The fill pass: the colour wherever the region is, the page elsewhere.
    const uint32_t paint = WithAlpha(color_, 255);
    if (!mask) {
      for (int i = 0; i < n; ++i) cb::StorePixel32(out + i, paint);
      return;
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t take = 0u - static_cast<uint32_t>(mask[i] >> 7);  // in the region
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
      // The tile shrinks with the brush (a tile holds about four motifs a side), so a small
      // dab in a small region still shows whole motifs; the biggest brush shows it as drawn.
      const int side = s.du != 0 ? static_cast<int>(1.0f / std::fabs(s.du)) : pw;
      const int tile = std::clamp(kMotifsPerTile * side, std::min(kSmallestTile, pw), pw);
      if (tile == pw && ph == pw) {
        const Color32* row = pixels + static_cast<size_t>(WrapIndex(s.y, ph)) * pw;
        int px = WrapIndex(s.x + first, pw);
        for (int i = first; i < last; ++i) {
          src[i] |= cb::LoadPixel32(row + px) & 0x00FFFFFFu;
          if (++px == pw) px = 0;
        }
      } else {
        const Color32* row = pixels + static_cast<size_t>(WrapIndex(s.y, tile) * ph / tile) * pw;
        // The tile's column in 16.16 fixed point, one step a pixel.
        const uint32_t step = (static_cast<uint32_t>(pw) << 16) / static_cast<uint32_t>(tile);
        int tx = WrapIndex(s.x + first, tile);
        uint32_t fx = static_cast<uint32_t>(tx) * step;
        for (int i = first; i < last; ++i) {
          src[i] |= cb::LoadPixel32(row + (fx >> 16)) & 0x00FFFFFFu;
          fx += step;
          if (++tx == tile) tx = 0, fx = 0;
        }
      }
    } else if (glitter && glitterRow) {
      for (int i = first; i < last; ++i) src[i] |= glitterRow[i] & 0x00FFFFFFu;
    } else {
      const uint32_t rgb = WithAlpha(color_, 0);
      for (int i = first; i < last; ++i) src[i] |= rgb;
    }
  }
  // Nothing lands outside the region.
  if (mask)
    for (int i = first; i < last; ++i) src[i] &= 0x00FFFFFFu | (0u - static_cast<uint32_t>(mask[i] >> 7));
  cb::BlendOverOpaqueRow(out + first, reinterpret_cast<const Color32*>(src + first), last - first);
  if (glitterRow && !sticker && !pattern) {
    // Where the dab lands fully, its glitter's twinkle marks are kept as a fill keeps them.
    for (int i = first; i < last; ++i)
      if ((src[i] >> 24) == 255u) cb::StorePixel32(out + i, Marked((cb::LoadPixel32(out + i) & 0x00FFFFFFu) | (glitterRow[i] & 0xFF000000u)));
  }
}
