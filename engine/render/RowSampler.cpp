// Separable bilinear stretch in the same 16.16 fixed point and 8-bit fractions as SampleRun:
// the horizontal pass per source row (kept in a few row buffers), then the vertical mix of two
// such rows, sixteen bytes at a time.
#include "engine/render/RowSampler.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cb {
namespace {

inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f) >> 8; }

bool OnCentre(float f) { return std::fabs(f - std::floor(f + 0.5f)) <= 1e-3f; }

// The entry `matches` accepts, or else the least recently used one for the caller to refill
// (second: false); either way marked as used at `tick`.
template <class Entry, size_t N, class Matches>
std::pair<Entry*, bool> FindOrOldest(Entry (&entries)[N], uint64_t tick, Matches matches) {
  Entry* oldest = &entries[0];
  for (Entry& e : entries) {
    if (matches(e)) {
      e.lastUse = tick;
      return {&e, true};
    }
    if (e.lastUse < oldest->lastUse) oldest = &e;
  }
  oldest->lastUse = tick;
  return {oldest, false};
}

}  // namespace

const RowSampler::Columns& RowSampler::ColumnsFor(int w, int64_t x0, int64_t step, int count) {
  auto [c, found] = FindOrOldest(columns_, tick_, [&](const Columns& k) {
    return k.width == w && k.x0 == x0 && k.step == step && k.count == count;
  });
  if (found) return *c;
  c->width = w;
  c->x0 = x0;
  c->step = step;
  c->count = count;
  c->texel.resize(static_cast<size_t>(count));
  c->weight.resize(static_cast<size_t>(count) * 4);
  int32_t* texel = c->texel.data();
  uint16_t* weight = c->weight.data();
  int first = w, last = 0;
  int64_t X = x0;
  for (int i = 0; i < count; ++i, X += step) {
    const int xa = static_cast<int>(X >> 16);
    int at = xa, f = static_cast<int>((X >> 8) & 0xFF);
    // Off either end both texels are the end one: read the end pair with all the weight on it.
    if (xa < 0) {
      at = 0;
      f = 0;
    } else if (xa >= w - 1) {
      at = w - 2;
      f = 256;
    }
    texel[i] = at;
    const auto f2 = static_cast<uint16_t>(2 * f);
    weight[4 * i] = weight[4 * i + 1] = weight[4 * i + 2] = weight[4 * i + 3] = f2;
    first = std::min(first, at);
    last = std::max(last, at + 1);
  }
  c->first = first;
  c->last = last;
  return *c;
}

const Color32* RowSampler::Interpolated(const Texture& t, int sourceRow, int64_t x0, int64_t step, int count) {
  ++tick_;
  auto [slot, found] = FindOrOldest(rows_, tick_, [&](const Row& r) {
    return r.texture == t.serial() && r.source == sourceRow && r.x0 == x0 && r.step == step && r.count == count;
  });
  if (found) return slot->texels.data();
  slot->texture = t.serial();
  slot->source = sourceRow;
  slot->x0 = x0;
  slot->step = step;
  slot->count = count;
  slot->texels.resize(static_cast<size_t>(count));
  Color32* out = slot->texels.data();
  const int w = t.width();
  const Color32* row = t.row(sourceRow);
  // A single texel has no pair to read: every sample is that texel.
  const Columns* cols = w > 1 ? &ColumnsFor(w, x0, step, count) : nullptr;
  if (minWith_ && minWith_->width() == w && minWith_->height() == t.height()) {
    // Only the columns this run reads.
    const int first = cols ? cols->first : 0, last = cols ? cols->last : 0;
    combined_.resize(static_cast<size_t>(w));
    const auto* a = reinterpret_cast<const uint8_t*>(row + first);
    const auto* b = reinterpret_cast<const uint8_t*>(minWith_->row(sourceRow) + first);
    auto* o = reinterpret_cast<uint8_t*>(combined_.data() + first);
    const int bytes = (last - first + 1) * 4;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i),
                       _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
#endif
    for (; i < bytes; ++i) o[i] = std::min(a[i], b[i]);
    row = combined_.data();
  }
  if (!cols) {
    std::fill(out, out + count, row[0]);
    return out;
  }
  const int32_t* texel = cols->texel.data();
  const uint16_t* weight = cols->weight.data();
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time. Each pixel's pair is one 64-bit load; a + (b - a) * f / 256 is the
  // same value as (a * (256 - f) + b * f) >> 8, here as the high half of (b - a) * 128 * 2f.
  const __m128i zero = _mm_setzero_si128();
  auto pair = [row, zero](int k) { return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + k)), zero); };
  auto lerp = [](__m128i p, __m128i q, const uint16_t* w2) {
    const __m128i a = _mm_unpacklo_epi64(p, q), b = _mm_unpackhi_epi64(p, q);
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w2));
    return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b, a), 7), f));
  };
  // The row below is most likely the next one asked for: fetch it while this one is worked on.
  const char* below = reinterpret_cast<const char*>(t.row(std::min(sourceRow + 1, t.height() - 1)));
  for (; i + 4 <= count; i += 4) {
    _mm_prefetch(below + static_cast<ptrdiff_t>(texel[i]) * 4, _MM_HINT_T0);
    const __m128i lo = lerp(pair(texel[i]), pair(texel[i + 1]), weight + 4 * i);
    const __m128i hi = lerp(pair(texel[i + 2]), pair(texel[i + 3]), weight + 4 * i + 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) {
    const Color32 p = row[texel[i]], q = row[texel[i] + 1];
    const uint32_t f = weight[4 * i] / 2u;
    out[i] = {static_cast<uint8_t>(Lerp8(p.r, q.r, f)), static_cast<uint8_t>(Lerp8(p.g, q.g, f)),
              static_cast<uint8_t>(Lerp8(p.b, q.b, f)), static_cast<uint8_t>(Lerp8(p.a, q.a, f))};
  }
  return out;
}

bool RowSampler::Stretches(const Texture& t, float u, float v, float du) const {
  const int w = t.width(), h = t.height();
  const float fx = u * w - 0.5f, fy = v * h - 0.5f, sx = du * w;
  // Only the clamped bilinear stretch is done here; the rest (and 1:1 rows) as SampleRun does it.
  // Masks of one byte a pixel have no rows of texels to keep: SampleRun reads them.
  const bool masks = t.format() != TextureFormat::RGBA32 || (minWith_ && minWith_->format() != TextureFormat::RGBA32);
  return !(masks || t.filterMode != FilterMode::Bilinear || t.wrapMode != WrapMode::Clamp ||
           (std::fabs(sx - 1.0f) < 1e-5f && OnCentre(fx) && OnCentre(fy)));
}

RowSampler::Start RowSampler::StartOf(const Texture& t, float u, float v, float du) {
  const int w = t.width(), h = t.height();
  const float fx = u * w - 0.5f, fy = v * h - 0.5f, sx = du * w;
  const float bx = std::clamp(fx, -2.0f, w + 1.0f), by = std::clamp(fy, -2.0f, h + 1.0f);
  return {static_cast<int64_t>(std::floor(bx * 65536.0f)), static_cast<int64_t>(std::floor(by * 65536.0f)),
          static_cast<int64_t>(sx * 65536.0f)};
}

const Color32* RowSampler::Sample(const Texture& t, float u, float v, float du, int count, Color32* scratch) {
  if (!Stretches(t, u, v, du)) {
    if (!minWith_) return SampleRun(t, u, v, du, 0, count, scratch);
    // The minimum of the two samples, as the stretch would combine them.
    SpanBuffer other;
    const Color32* a = SampleRun(t, u, v, du, 0, count, scratch);
    const Color32* b = SampleRun(*minWith_, u, v, du, 0, count, other);
    for (int i = 0; i < count; ++i)
      scratch[i] = {std::min(a[i].r, b[i].r), std::min(a[i].g, b[i].g), std::min(a[i].b, b[i].b), std::min(a[i].a, b[i].a)};
    return scratch;
  }
  const Start s = StartOf(t, u, v, du);
  return Stretch(t, s.x, s.y, s.sx, count, scratch);
}

void RowSampler::SamplePart(const Texture& t, float u, float v, float du, int from, int to, Color32* out) {
  if (from >= to) return;
  // Every pixel of a run is its start plus whole steps: a part started `from` steps on reads
  // exactly the texels and weights the whole run reads there.
  const Start s = StartOf(t, u, v, du);
  const Color32* part = Stretch(t, s.x + from * s.sx, s.y, s.sx, to - from, out + from);
  if (part != out + from) std::memcpy(out + from, part, static_cast<size_t>(to - from) * sizeof(Color32));
}

const Color32* RowSampler::Stretch(const Texture& t, int64_t X, int64_t Y, int64_t SX, int count, Color32* scratch) {
  const int h = t.height();
  const int y0 = static_cast<int>(Y >> 16);
  const uint32_t g = static_cast<uint32_t>((Y >> 8) & 0xFF);
  const int ra = y0 < 0 ? 0 : (y0 >= h ? h - 1 : y0);
  const int rb = y0 + 1 < 0 ? 0 : (y0 + 1 >= h ? h - 1 : y0 + 1);
  const Color32* top = Interpolated(t, ra, X, SX, count);
  if (g == 0) return top;  // Lerp8(a, b, 0) is a
  const Color32* bottom = Interpolated(t, rb, X, SX, count);
  const auto* a = reinterpret_cast<const uint8_t*>(top);
  const auto* b = reinterpret_cast<const uint8_t*>(bottom);
  auto* o = reinterpret_cast<uint8_t*>(scratch);
  const int bytes = count * 4;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - g)), wb = _mm_set1_epi16(static_cast<short>(g));
  for (; i + 16 <= bytes; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), wa), _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), wb)), 8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), wa), _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), wb)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < bytes; ++i) o[i] = static_cast<uint8_t>(Lerp8(a[i], b[i], g));
  return scratch;
}

}  // namespace cb
