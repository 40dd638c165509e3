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

// The pixels [first, last) of a dab's span (dv == 0) that its round spot may reach; false when
// none.
bool DabChord(float u, float v, float du, int count, int& first, int& last) {
  const float dv = v - 0.5f, dv2 = 4.0f * dv * dv;
  if (dv2 >= 1.0f || du == 0) return false;
  const float half = std::sqrt(1.0f - dv2) * 0.5f;  // the spot's half-chord in u
  float a = (0.5f - half - u) / du, b = (0.5f + half - u) / du;
  if (a > b) std::swap(a, b);
  first = std::max(0, static_cast<int>(std::floor(a)));
  last = std::min(count, static_cast<int>(std::ceil(b)) + 1);
  return first < last;
}
bool DabChord(const cb::Span& s, int& first, int& last) { return DabChord(s.u, s.v, s.du, s.count, first, last); }

// How much of the dab lands on pixels [first, last) of the span, as words with the amount in
// the alpha byte and nothing else.
void DabAlpha(const cb::Span& s, int first, int last, uint32_t* __restrict src) {
  const float u0 = s.u - 0.5f, v0 = s.v - 0.5f, du = s.du, dv = s.dv;
  int i = first;
#if defined(__SSE2__)
  // Four at a time: the radius by a vector square root, the same profile as kDab.
  const __m128 step = _mm_set_ps(3, 2, 1, 0), one = _mm_set1_ps(1), zero = _mm_setzero_ps();
  const __m128 four = _mm_set1_ps(4), scale = _mm_set1_ps(255.0f / 0.4f), top = _mm_set1_ps(255.0f);
  const __m128 solid = _mm_set1_ps(0.599f * 0.599f);
  for (; i + 4 <= last; i += 4) {
    const __m128 k = _mm_add_ps(_mm_set1_ps(static_cast<float>(i)), step);
    const __m128 x = _mm_add_ps(_mm_set1_ps(u0), _mm_mul_ps(_mm_set1_ps(du), k));
    const __m128 y = _mm_add_ps(_mm_set1_ps(v0), _mm_mul_ps(_mm_set1_ps(dv), k));
    const __m128 r2 = _mm_mul_ps(four, _mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
    // Inside 0.599 of the radius the profile is 255 with room to spare: no square root.
    if (_mm_movemask_ps(_mm_cmplt_ps(r2, solid)) == 0xF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(src + i), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
      continue;
    }
    const __m128 r = _mm_sqrt_ps(r2);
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

// The same for a row of a dab whose columns' share is known: xx4[i] = 4·x² of pixel i, and
// yy4 = 4·y² of the row (4·(x² + y²) exactly, as 4 is a power of two).
void DabAlpha(const float* xx4, float yy4, int first, int last, uint32_t* __restrict src) {
  int i = first;
#if defined(__SSE2__)
  const __m128 one = _mm_set1_ps(1), zero = _mm_setzero_ps(), yy = _mm_set1_ps(yy4);
  const __m128 scale = _mm_set1_ps(255.0f / 0.4f), top = _mm_set1_ps(255.0f), solid = _mm_set1_ps(0.599f * 0.599f);
  for (; i + 4 <= last; i += 4) {
    const __m128 r2 = _mm_add_ps(_mm_loadu_ps(xx4 + i), yy);
    if (_mm_movemask_ps(_mm_cmplt_ps(r2, solid)) == 0xF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(src + i), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
      continue;
    }
    const __m128 a = _mm_min_ps(top, _mm_max_ps(zero, _mm_mul_ps(_mm_sub_ps(one, _mm_sqrt_ps(r2)), scale)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(src + i), _mm_slli_epi32(_mm_cvtps_epi32(a), 24));
  }
#endif
  for (; i < last; ++i) {
    const float r2 = xx4[i] + yy4;
    const int k = r2 >= 1.0f ? kDabSteps : static_cast<int>(r2 * kDabSteps);
    src[i] = static_cast<uint32_t>(kDab.alpha[k]) << 24;
  }
}

// One pixel of a dab: the paint (rgb, and in alpha how much lands) over an opaque copy of the
// page pixel; where glitter lands fully it keeps its twinkle mark (alpha 255 minus its group).
inline uint32_t DabPixel(Color32 d, uint32_t paint, uint32_t group) {
  Color32 p;
  std::memcpy(static_cast<void*>(&p), &paint, 4);
  const uint32_t sa = p.a, ia = 255 - sa;
  const uint32_t alpha = sa == 255 ? 255 - group : 255;
  return cb::Div255(p.r * sa + d.r * ia) | cb::Div255(p.g * sa + d.g * ia) << 8 | cb::Div255(p.b * sa + d.b * ia) << 16 |
         alpha << 24;
}

}  // namespace

void PaintShader::Bind(const cb::Material& m, const cb::DrawContext& context) {
  mask_ = m.GetTexture("_MaskTex");
  maskIsWhite_ = mask_ && mask_.get() == cb::WhiteTexture().get();
  pattern_ = m.GetTexture("_PatterneTex");
  sticker_ = m.GetTexture("_StickerTex");
  outline_ = m.GetTexture("_OutlineTex");
  color_ = Color32::From(m.GetColor("_Color"));
  paintMode_ = static_cast<int>(m.GetFloat("_PaintMode"));
  playMode_ = static_cast<int>(m.GetFloat("_PlayMode"));
  targetWidth_ = context.targetWidth > 0 ? context.targetWidth : 1;
  targetHeight_ = context.targetHeight > 0 ? context.targetHeight : 1;
  if (playMode_ == 0) PrepareGlitter(color_, m.GetFloat("_Rotation"));
}

void PaintShader::PrepareGlitter(Color32 color, float rotation) {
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
  const bool sticker = playMode_ == 2;
  const bool pattern = playMode_ == 4;
  const bool erase = playMode_ == static_cast<int>(kErasePlayMode);
  // The eraser is always a dab, whatever "_PaintMode" the tool before it left.
  const bool fullFill = paintMode_ == 1 && !sticker && !pattern && !erase;
  const bool glitter = playMode_ == 0 && !sticker && !pattern;
  if (s.target && s.blend == cb::BlendMode::Replace && s.dv == 0 && !sticker && !pattern && !erase && !fullFill &&
      (!glitter || (!glitter_.rgb.empty() && s.x >= 0 && s.y >= 0))) {
    ShadeDabInPlace(s, glitter);
    return;
  }

  const int n = s.count;
  Color32* __restrict out = s.out;
  std::memcpy(out, s.dest, static_cast<size_t>(n) * sizeof(Color32));
  if (!mask_) return;
  uint8_t maskScratch[cb::kMaxSpanLength];
  const uint8_t* mask = maskIsWhite_ ? nullptr : MaskRun(s, maskScratch);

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
  if (!sticker && !fullFill && s.dv == 0 && !DabChord(s, first, last)) return;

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
      DabAlpha(s, first, last, src);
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
    } else if (erase) {
      if (!outline_) return;
      cb::SpanBuffer paperScratch;
      const Color32* paper = cb::SampleSpanAtPixels(*outline_, s, targetWidth_, targetHeight_, paperScratch.data());
      for (int i = first; i < last; ++i) src[i] |= cb::LoadPixel32(paper + i) & 0x00FFFFFFu;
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
  // Where nothing lands the page stays exactly as it was, the twinkle marks of glitter included.
  for (int i = first; i < last; ++i)
    if ((src[i] >> 24) == 0) out[i] = s.dest[i];
  if (glitterRow && !sticker && !pattern) {
    // Where the dab lands fully, its glitter's twinkle marks are kept as a fill keeps them.
    for (int i = first; i < last; ++i)
      if ((src[i] >> 24) == 255u) cb::StorePixel32(out + i, Marked((cb::LoadPixel32(out + i) & 0x00FFFFFFu) | (glitterRow[i] & 0xFF000000u)));
  }
}

// A brush dab (plain colour or glitter) written straight into the target, where the paint
// replaces the target's pixels: only the pixels its spot reaches are touched, in one pass, with
// the arithmetic of the general path above.
bool PaintShader::ChordOf(const cb::Span& s, int& first, int& last, const float*& columns) {
  const cb::Span::Rows* rows = s.rows;
  DabChords& c = chords_;
  if (rows && rows->end - rows->first <= DabChords::kRows) {
    const bool same = c.firstRow == rows->first && c.endRow == rows->end && c.v0 == rows->v0 && c.top == rows->top &&
                      c.dv == rows->dv && c.u == s.u && c.du == s.du && c.count == s.count;
    if (!same) {
      // A new dab: the chords of all its rows, one after the other, so that their square roots
      // and divisions overlap instead of waiting on each other a span at a time.
      c.firstRow = rows->first, c.endRow = rows->end, c.v0 = rows->v0, c.top = rows->top, c.dv = rows->dv;
      c.u = s.u, c.du = s.du, c.count = s.count;
      const float u0 = s.u - 0.5f;
      for (int i = 0; i < s.count; ++i) {
        const float x = u0 + s.du * static_cast<float>(i);
        c.xx4[i] = 4.0f * (x * x);
      }
      for (int y = c.firstRow; y < c.endRow; ++y) {
        const int k = y - c.firstRow;
        c.v[k] = c.v0 + (static_cast<float>(y) + 0.5f - c.top) * c.dv;  // as the rasteriser works it out
        c.hit[k] = DabChord(c.u, c.v[k], c.du, c.count, c.first[k], c.last[k]);
      }
    }
    const int k = s.y - c.firstRow;
    if (k >= 0 && k < c.endRow - c.firstRow && c.v[k] == s.v) {
      first = c.first[k];
      last = c.last[k];
      columns = c.xx4;
      return c.hit[k];
    }
  }
  columns = nullptr;
  return DabChord(s, first, last);
}

void PaintShader::ShadeDabInPlace(const cb::Span& s, bool glitter) {
  s.blended = true;
  int first = 0, last = 0;
  const float* columns = nullptr;
  if (!mask_ || !ChordOf(s, first, last, columns)) return;
  Color32* __restrict t = s.target;
  uint8_t maskScratch[cb::kMaxSpanLength];
  const uint8_t* mask = maskIsWhite_ ? nullptr : MaskRun(s, maskScratch);
  alignas(16) uint32_t amount[cb::kMaxSpanLength];
  if (columns) {
    const float y = s.v - 0.5f;  // dv is 0: the same y along the row
    DabAlpha(columns, 4.0f * (y * y), first, last, amount);
  } else {
    DabAlpha(s, first, last, amount);
  }

  // The glitter under the span, straight from the tile where the run does not wrap.
  alignas(16) uint32_t glitterRun[cb::kMaxSpanLength];
  const uint32_t* paint = nullptr;
  if (glitter) {
    constexpr int M = kGlitterTile - 1;
    const int tx = (s.x + glitter_.offsetX) & M;
    if (tx + s.count <= kGlitterTile) {
      paint = glitter_.rgb.data() + static_cast<size_t>((s.y + glitter_.offsetY) & M) * kGlitterTile + tx;
    } else {
      GlitterRun(s.x, s.y, s.count, glitterRun);
      paint = glitterRun;
    }
  }
  const uint32_t colour = WithAlpha(color_, 0);

  int i = first;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), c255 = _mm_set1_epi16(255);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u)), rgbMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i colourV = _mm_set1_epi32(static_cast<int>(colour));
  auto half = [&](__m128i s16, __m128i d16) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= last; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
    __m128i lands = _mm_loadu_si128(reinterpret_cast<const __m128i*>(amount + i));
    // Nothing lands outside the region (mask byte < 128): those pixels stay as they are.
    if (mask) {
      int bytes;
      std::memcpy(&bytes, mask + i, 4);
      __m128i m = _mm_cvtsi32_si128(bytes);
      m = _mm_unpacklo_epi16(_mm_unpacklo_epi8(m, m), _mm_unpacklo_epi8(m, m));  // each byte in a lane's top
      lands = _mm_and_si128(lands, _mm_srai_epi32(m, 31));
    }
    const __m128i none = _mm_cmpeq_epi32(lands, zero);
    if (_mm_movemask_epi8(none) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(lands, opaque)) == 0xFFFF) {
      // Landing fully: the paint itself (and glitter's marks).
      const __m128i g = paint ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(paint + i)) : colourV;
      const __m128i mark = paint ? _mm_andnot_si128(rgbMask, g) : zero;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(t + i), _mm_sub_epi32(_mm_or_si128(g, opaque), mark));
      continue;
    }
    __m128i src, mark = zero;
    if (paint) {
      const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(paint + i));
      src = _mm_or_si128(_mm_and_si128(g, rgbMask), lands);
      // Where glitter lands fully its twinkle group comes off the alpha.
      mark = _mm_and_si128(_mm_cmpeq_epi32(lands, opaque), _mm_andnot_si128(rgbMask, g));
    } else {
      src = _mm_or_si128(colourV, lands);
    }
    const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero));
    const __m128i painted = _mm_sub_epi32(_mm_or_si128(_mm_packus_epi16(lo, hi), opaque), mark);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t + i), _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, painted)));
  }
#endif
  for (; i < last; ++i) {
    uint32_t lands = amount[i];
    if (mask) lands &= 0u - static_cast<uint32_t>(mask[i] >> 7);
    if (!lands) continue;
    const uint32_t word = paint ? DabPixel(t[i], (paint[i] & 0x00FFFFFFu) | lands, paint[i] >> 24) : DabPixel(t[i], colour | lands, 0);
    cb::StorePixel32(t + i, word);
  }
}
