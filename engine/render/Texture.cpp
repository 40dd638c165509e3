// Texture storage and sampling. Sampling runs in 16.16 fixed point over whole runs of texels;
// a run that lands 1:1 on texel centres is handed back as a pointer into the row, so passes
// over same-size textures copy nothing.
#include "engine/render/Texture.h"

#include <sys/mman.h>

#include <atomic>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <vector>

namespace cb {

namespace {
// From this size on a block is mapped pages of its own.
constexpr size_t kMappedPixels = 256u << 10;
}  // namespace

// The size alone picks the source: 262144 bytes and up come from mmap, less from calloc, so a 256
// × 256 picture at four bytes a pixel is just mapped. Both ways give zeroed memory, and failure
// throws instead of returning null.
void* AllocatePixels(size_t bytes) {
  if (bytes >= kMappedPixels) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
  }
  // Zero bytes still asks for one, because calloc(0) may return null and that would read as a
  // failure.
  void* p = std::calloc(bytes ? bytes : 1, 1);
  if (!p) throw std::bad_alloc();
  return p;
}

// `bytes` must be the very count given to AllocatePixels: it decides between munmap and free, and
// a different count could hand the block to the wrong one. Null is ignored.
void FreePixels(void* pixels, size_t bytes) {
  if (!pixels) return;
  if (bytes >= kMappedPixels) ::munmap(pixels, bytes);
  else std::free(pixels);
}

// A width or height below 1 becomes 1, so there is always a texel to clamp to. `pixels_` is sized
// from `width_` and `height_`, which therefore have to be declared before it in the class.
Texture::Texture(int width, int height, std::string name_)
    : name(std::move(name_)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<size_t>(width_) * height_) {
  // Serials start at 1, leaving 0 free to mean no texture, as RowSampler's rows use it. Only
  // uniqueness matters between threads, so relaxed order is enough.
  static std::atomic<uint64_t> next{1};
  serial_ = next.fetch_add(1, std::memory_order_relaxed);
}

// For a mask the delegated constructor is given 0 × 0, which it turns into 1 × 1, so no full-size
// colour buffer is made just to be dropped. The body then sets the real size and gives the mask
// one zeroed byte a pixel.
Texture::Texture(int width, int height, TextureFormat format, std::string name_)
    : Texture(format == TextureFormat::Alpha8 ? 0 : width, format == TextureFormat::Alpha8 ? 0 : height,
              std::move(name_)) {
  if (format != TextureFormat::Alpha8) return;
  format_ = format;
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  pixels_ = decltype(pixels_)();
  alpha_.assign(static_cast<size_t>(width_) * height_, 0);
}

// Coordinates outside are clamped to the nearest edge texel, whatever the wrap mode. A mask's byte
// comes back in all four channels.
Color32 Texture::GetPixel(int x, int y) const {
  const size_t i = static_cast<size_t>(ClampInt(y, 0, height_ - 1)) * width_ + ClampInt(x, 0, width_ - 1);
  if (format_ == TextureFormat::Alpha8) return {alpha_[i], alpha_[i], alpha_[i], alpha_[i]};
  return pixels_[i];
}

// Unlike GetPixel, a position outside is ignored, not clamped. A mask keeps only the alpha of `c`.
// Apply is not called here, whereas Fill, Resize and TakePixels call it themselves.
void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) alpha_[i] = c.a;
  else pixels_[i] = c;
}

std::vector<Color32> Texture::GetPixels32() const {
  if (format_ != TextureFormat::Alpha8) return {pixels_.begin(), pixels_.end()};
  std::vector<Color32> out(alpha_.size());
  for (size_t i = 0; i < alpha_.size(); ++i) out[i] = {alpha_[i], alpha_[i], alpha_[i], alpha_[i]};
  return out;
}

Color32 Texture::Sample(float u, float v) const {
  Color32 c;
  // A run of one pixel with no step: the step in texels is 0, so the 1:1 shortcut of SampleRun is
  // not taken and the result is written to `c`.
  const Color32* p = SampleRun(*this, filterMode, wrapMode, u, v, 0, 0, 1, &c);
  return *p;
}

Color32 Texture::SampleBilinear(float u, float v) const {
  Color32 c;
  return *SampleRun(*this, FilterMode::Bilinear, wrapMode, u, v, 0, 0, 1, &c);
}

Color32 Texture::SamplePoint(float u, float v) const {
  Color32 c;
  return *SampleRun(*this, FilterMode::Point, wrapMode, u, v, 0, 0, 1, &c);
}

// The count must match the texture exactly; otherwise nothing is written and the result is false.
// As with SetPixel, Apply is left to the caller.
bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
  if (format_ == TextureFormat::Alpha8) {
    if (pixels.size() != alpha_.size()) return false;
    for (size_t i = 0; i < pixels.size(); ++i) alpha_[i] = pixels[i].a;
    return true;
  }
  if (pixels.size() != pixels_.size()) return false;
  std::memcpy(pixels_.data(), pixels.data(), pixels.size() * sizeof(Color32));
  return true;
}

// The buffers are swapped, not copied, so `from` ends up holding this texture's old pixels. Size
// and format must agree, or the call does nothing. Apply runs on this texture only.
void Texture::TakePixels(Texture& from) {
  if (from.width_ != width_ || from.height_ != height_ || from.format_ != format_) return;
  std::swap(pixels_, from.pixels_);
  std::swap(alpha_, from.alpha_);
  Apply();
}

void Texture::Fill(Color32 c) {
  Apply();
  if (format_ == TextureFormat::Alpha8) {
    std::memset(alpha_.data(), c.a, alpha_.size());
    return;
  }
  Color32* p = pixels_.data();
  const size_t n = pixels_.size();
  uint32_t word;
  std::memcpy(&word, &c, 4);
  // One byte repeated (black, white, clear): memset; otherwise whole 64-bit words.
  if (c.r == c.g && c.g == c.b && c.b == c.a) {
    std::memset(static_cast<void*>(p), c.r, n * sizeof(Color32));
    return;
  }
  const uint64_t pair = (static_cast<uint64_t>(word) << 32) | word;
  size_t i = 0;
  auto* q = reinterpret_cast<unsigned char*>(p);
  // Two pixels at a time, then the odd one: with n = 5 the pairs go to pixels 0 and 2, and the
  // single word to pixel 4. Going through memcpy asks no 8-byte alignment of the buffer.
  for (; i + 2 <= n; i += 2) std::memcpy(q + i * 4, &pair, 8);
  if (i < n) std::memcpy(q + i * 4, &word, 4);
}

// Nothing of the old picture is carried over, even when the size stays the same, and earlier
// pointers into the colour pixels no longer hold.
void Texture::Resize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  if (format_ == TextureFormat::Alpha8) alpha_.assign(static_cast<size_t>(width_) * height_, 0);
  else pixels_ = decltype(pixels_)(static_cast<size_t>(width_) * height_);
  Apply();
}

// Made on the first call and shared by all callers, so writing to it would change it for everyone.
TexturePtr WhiteTexture() {
  static const TexturePtr white = [] {
    auto t = std::make_shared<Texture>(4, 4, "white");
    t->Fill({255, 255, 255, 255});
    return t;
  }();
  return white;
}

// The copy is built through the constructor, so it has a serial of its own; name, format, filter,
// wrap and pixels are taken from the source.
TexturePtr CopyTexture(const Texture& source) {
  auto t = std::make_shared<Texture>(source.width(), source.height(), source.format(), source.name);
  t->filterMode = source.filterMode;
  t->wrapMode = source.wrapMode;
  const size_t n = static_cast<size_t>(source.width()) * source.height();
  if (source.format() == TextureFormat::Alpha8) std::memcpy(t->alphaPixels(), source.alphaPixels(), n);
  else std::memcpy(t->pixels(), source.pixels(), n * sizeof(Color32));
  return t;
}

// When there is nothing to shrink, or the source is null or a mask, the source itself comes back,
// not a copy, so a caller must not write to the result as if it were its own. Columns and rows
// left over by the division are dropped: a width of 10 with factor 4 gives 2, and the last two
// columns are not read.
TexturePtr BoxShrunk(const TexturePtr& source, int factor) {
  if (!source || factor <= 1 || source->width() < factor || source->height() < factor ||
      source->format() != TextureFormat::RGBA32)
    return source;
  const int w = source->width() / factor, h = source->height() / factor;
  auto out = std::make_shared<Texture>(w, h, source->name);
  out->filterMode = source->filterMode;
  out->wrapMode = source->wrapMode;
  const uint32_t area = static_cast<uint32_t>(factor * factor);
  // Four running sums per output pixel: r, g and b weighted by alpha, then alpha. A colour sum is
  // at most 255 · 255 · factor², which fits 32 bits for factors up to 257.
  std::vector<uint32_t> sums(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy) {
      const Color32* src = source->row(y * factor + dy);
      for (int x = 0; x < w; ++x) {
        uint32_t* s = sums.data() + 4 * x;
        for (int dx = 0; dx < factor; ++dx) {
          const Color32 c = src[x * factor + dx];
          s[0] += c.r * c.a;
          s[1] += c.g * c.a;
          s[2] += c.b * c.a;
          s[3] += c.a;
        }
      }
    }
    Color32* dst = out->row(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t* s = sums.data() + 4 * x;
      // Dividing the colours by the alpha sum keeps clear texels from darkening the edges. One
      // opaque red texel and three clear ones give r = 65025 / 255 = 255 and alpha 255 / 4 = 63. A
      // block with no alpha at all becomes zero, which also avoids dividing by zero.
      dst[x] = s[3] ? Color32{static_cast<uint8_t>(s[0] / s[3]), static_cast<uint8_t>(s[1] / s[3]),
                              static_cast<uint8_t>(s[2] / s[3]), static_cast<uint8_t>(s[3] / area)}
                    : Color32{0, 0, 0, 0};
    }
  }
  return out;
}

// Like BoxShrunk, this can return the source itself: for null, a mask, a size that is not
// positive, or a size it already has.
TexturePtr ResizedCopy(const TexturePtr& source, int width, int height) {
  if (!source || width <= 0 || height <= 0 || source->format() != TextureFormat::RGBA32) return source;
  if (source->width() == width && source->height() == height) return source;
  // Bilinear reads only two texels a side: a large reduction is first a box average.
  const int factor = std::min(source->width() / width, source->height() / height);
  // The smaller of the two ratios keeps the box result at least as large as the target on both
  // axes. From 1000 × 600 to 300 × 200 the factor is 3, giving 333 × 200, and the bilinear pass
  // does the rest. When enlarging, the factor is 0 or 1 and `near` is the source.
  const TexturePtr near = BoxShrunk(source, factor);
  if (near->width() == width && near->height() == height) return near;
  auto out = std::make_shared<Texture>(width, height, source->name);
  out->filterMode = source->filterMode;
  out->wrapMode = source->wrapMode;
  const float du = 1.0f / static_cast<float>(width);
  for (int y = 0; y < height; ++y) {
    Color32* row = out->row(y);
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    // Each piece starts from a freshly computed u, so the step, cut to 16.16 in SampleRun, can
    // drift by less than 512 / 65536 = 1/128 of a texel.
    for (int x = 0; x < width; x += 512) {
      const int n = std::min(512, width - x);
      const Color32* p = SampleRun(*near, FilterMode::Bilinear, WrapMode::Clamp, (static_cast<float>(x) + 0.5f) * du, v, du,
                                   0, n, row + x);
      // When only the height differs, a row can land 1:1 on a row of `near`, and SampleRun then
      // returns a pointer into `near` without writing to `row`.
      if (p != row + x) std::memcpy(row + x, p, static_cast<size_t>(n) * sizeof(Color32));
    }
  }
  return out;
}

namespace {

inline int WrapIndex(int i, int n, WrapMode wrap) {
  if (wrap == WrapMode::Clamp) return i < 0 ? 0 : (i >= n ? n - 1 : i);
  // The remainder keeps the sign of `i` in C++, so -1 with n = 4 gives -1 and is lifted to 3.
  i %= n;
  return i < 0 ? i + n : i;
}

// Whole texel offset of a texel-space coordinate, if it sits on a texel centre.
inline bool OnCentre(float f, int& whole) {
  // Half a texel has already been taken off `f`, so centres lie on whole numbers. `whole` is set
  // only when the result is true.
  float r = std::floor(f + 0.5f);
  if (std::fabs(f - r) > 1e-3f) return false;
  whole = static_cast<int>(r);
  return true;
}

// `f` is in 256ths and the result is rounded down. Equal inputs come back unchanged, but f = 255
// between 0 and 255 gives 254: the far end needs f = 256.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f) >> 8; }

// `a` and `b` are the left and right texels of the first row, `c` and `d` those of the next. Each
// step rounds down, so the vector versions must keep this order and these shifts to give the same
// bytes.
inline Color32 Mix4(Color32 a, Color32 b, Color32 c, Color32 d, uint32_t fx, uint32_t fy) {
  // Two horizontal lerps then one vertical, 8-bit fractions.
  uint32_t r0 = Lerp8(a.r, b.r, fx), g0 = Lerp8(a.g, b.g, fx), b0 = Lerp8(a.b, b.b, fx), a0 = Lerp8(a.a, b.a, fx);
  uint32_t r1 = Lerp8(c.r, d.r, fx), g1 = Lerp8(c.g, d.g, fx), b1 = Lerp8(c.b, d.b, fx), a1 = Lerp8(c.a, d.a, fx);
  return {static_cast<uint8_t>(Lerp8(r0, r1, fy)), static_cast<uint8_t>(Lerp8(g0, g1, fy)),
          static_cast<uint8_t>(Lerp8(b0, b1, fy)), static_cast<uint8_t>(Lerp8(a0, a1, fy))};
}

#if defined(__SSE2__)
// Weights in 16-bit lanes: 256 - f in the low four, f in the high four.
inline __m128i PairWeights(uint32_t f) {
  return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - f)), _mm_set1_epi16(static_cast<short>(f)));
}

// Mix4 of the texel pair at `top` and the one at `bottom` (one 64-bit load from each row), the
// same 8-bit-fraction arithmetic in 16-bit lanes; `wy` is PairWeights of the vertical fraction.
inline Color32 Mix4Pairs(const Color32* top, const Color32* bottom, uint32_t fx, __m128i wy) {
  // Both texels of each pair are loaded, so `top + 1` and `bottom + 1` must lie inside their rows;
  // callers check this first.
  const __m128i zero = _mm_setzero_si128();
  const __m128i wx = PairWeights(fx);
  // Bytes widened to 16 bits: the left texel's channels in the low four lanes, the right one's in
  // the high four, each multiplied by its weight.
  const __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero), wx);
  const __m128i b = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero), wx);
  // Shifting by 8 bytes lays the right texel over the left to add them. The sum is at most 255 ·
  // 256 = 65280, which fits an unsigned lane but not a signed one, so the shift down has to be
  // logical.
  const __m128i h0 = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), 8);
  const __m128i h1 = _mm_srli_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), 8);
  // The two row results, put side by side, go through the same multiply, fold and shift for the
  // vertical step.
  const __m128i v = _mm_mullo_epi16(_mm_unpacklo_epi64(h0, h1), wy);
  const __m128i px = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
  const int word = _mm_cvtsi128_si32(_mm_packus_epi16(px, zero));
  Color32 c;
  std::memcpy(static_cast<void*>(&c), &word, 4);
  return c;
}
#endif

// A mask of one byte a pixel, sampled texel by texel (only the paint path reads masks, and it
// reads their bytes directly).
const Color32* SampleAlphaRun(const Texture& t, FilterMode filter, WrapMode wrap, float u, float v, float du, float dv,
                              int count, Color32* out) {
  const int w = t.width(), h = t.height();
  for (int i = 0; i < count; ++i) {
    // Each position is worked out from the start of the run, so no error builds up along it.
    const float x = (u + du * i) * w - 0.5f, y = (v + dv * i) * h - 0.5f;
    if (filter == FilterMode::Point) {
      out[i] = t.GetPixel(WrapIndex(static_cast<int>(std::floor(x + 0.5f)), w, wrap),
                          WrapIndex(static_cast<int>(std::floor(y + 0.5f)), h, wrap));
      continue;
    }
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    // x = 2.75 gives texel 2 and a weight of 192 out of 256 for texel 3.
    const uint32_t fx = static_cast<uint32_t>((x - x0) * 256.0f), fy = static_cast<uint32_t>((y - y0) * 256.0f);
    const int xa = WrapIndex(x0, w, wrap), xb = WrapIndex(x0 + 1, w, wrap);
    const int ya = WrapIndex(y0, h, wrap), yb = WrapIndex(y0 + 1, h, wrap);
    out[i] = Mix4(t.GetPixel(xa, ya), t.GetPixel(xb, ya), t.GetPixel(xa, yb), t.GetPixel(xb, yb), fx, fy);
  }
  return out;
}

}  // namespace

// The result is either `out` or a pointer into the texture's own row, so callers must read through
// the returned pointer, and before the texture's pixels change. `out` still needs room for `count`
// pixels.
const Color32* SampleRun(const Texture& t, FilterMode filter, WrapMode wrap, float u, float v, float du, float dv,
                         int count, Color32* out) {
  if (t.format() == TextureFormat::Alpha8) return SampleAlphaRun(t, filter, wrap, u, v, du, dv, count, out);
  const int w = t.width(), h = t.height();
  // Texel k has its centre at (k + 0.5) / w, so this makes centres whole numbers: with w = 4, u =
  // 0.375 gives 1.
  const float fx = u * w - 0.5f, fy = v * h - 0.5f;
  const float sx = du * w, sy = dv * h;

  // 1:1 onto texel centres of one row: hand back the row itself when it is all inside.
  int ix, iy;
  // On centres the bilinear weights are zero, so the shortcut serves both filters. `ix` and `iy`
  // are set only once both OnCentre tests have passed.
  if (dv == 0 && std::fabs(sx - 1.0f) < 1e-5f && OnCentre(fx, ix) && OnCentre(fy, iy)) {
    iy = WrapIndex(iy, h, wrap);
    const Color32* row = t.row(iy);
    if (ix >= 0 && ix + count <= w) return row + ix;
    for (int i = 0; i < count; ++i) out[i] = row[WrapIndex(ix + i, w, wrap)];
    return out;
  }

  if (filter == FilterMode::Point) {
    // Adding the half back makes floor pick the texel the point falls in: fx = 1.6 becomes 2.1,
    // texel 2. Doubles keep the repeated additions accurate over a long run.
    double x = fx + 0.5, y = fy + 0.5;
    if (dv == 0) {
      const Color32* row = t.row(WrapIndex(static_cast<int>(std::floor(y)), h, wrap));
      for (int i = 0; i < count; ++i, x += sx) out[i] = row[WrapIndex(static_cast<int>(std::floor(x)), w, wrap)];
    } else {
      for (int i = 0; i < count; ++i, x += sx, y += sy)
        out[i] = t.row(WrapIndex(static_cast<int>(std::floor(y)), h, wrap))[WrapIndex(static_cast<int>(std::floor(x)), w, wrap)];
    }
    return out;
  }

  // Bilinear in 16.16 fixed point. Repeat is first brought near the origin so the fixed-point
  // values stay small.
  float bx = fx, by = fy;
  if (wrap == WrapMode::Repeat) {
    // With w = 4, -1.25 becomes 2.75. The run may still step past either edge afterwards, which
    // WrapIndex deals with pixel by pixel.
    bx -= std::floor(bx / w) * w;
    by -= std::floor(by / h) * h;
  } else {
    bx = Clamp(bx, -2.0f, w + 1.0f);
    by = Clamp(by, -2.0f, h + 1.0f);
  }
  // Floor, not truncation, keeps positions left of the first centre right: -0.25 becomes -16384,
  // whose shift by 16 gives texel -1 and whose weight is 192, three quarters of the way to texel
  // 0.
  int64_t X = static_cast<int64_t>(std::floor(bx * 65536.0f));
  int64_t Y = static_cast<int64_t>(std::floor(by * 65536.0f));
  const int64_t SX = static_cast<int64_t>(sx * 65536.0f), SY = static_cast<int64_t>(sy * 65536.0f);
  // Along a level run the two rows and the vertical weight stay the same, so they are found once.
  if (dv == 0) {
    int y0 = static_cast<int>(Y >> 16);
    uint32_t fyv = static_cast<uint32_t>((Y >> 8) & 0xFF);
    const Color32* r0 = t.row(WrapIndex(y0, h, wrap));
    const Color32* r1 = t.row(WrapIndex(y0 + 1, h, wrap));
    if (wrap == WrapMode::Clamp) {
      int i = 0;
#if defined(__SSE2__)
      // Inside the row, a pixel's two texel pairs are adjacent: one 64-bit load from each row,
      // the same 8-bit-fraction arithmetic as Mix4 in 16-bit lanes.
      const __m128i zero = _mm_setzero_si128();
      const __m128i wy = PairWeights(fyv);
      if (SX == 65536) {
        // Moved by a fraction of a pixel, not scaled (a picture sliding in): one weight for the
        // whole run, four pixels at a time where all their texels are inside the row.
        const uint32_t f = static_cast<uint32_t>((X >> 8) & 0xFF);
        const int start = static_cast<int>(X >> 16);
        const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - f)), wb = _mm_set1_epi16(static_cast<short>(f));
        const __m128i va = _mm_set1_epi16(static_cast<short>(256 - fyv)), vb = _mm_set1_epi16(static_cast<short>(fyv));
        auto lerp = [](__m128i a, __m128i b, __m128i ka, __m128i kb) {
          return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, ka), _mm_mullo_epi16(b, kb)), 8);
        };
        for (; i < count; ++i, X += SX) {
          const int x0 = start + i;
          // The right-hand load reads texels x0 + 1 to x0 + 4, so x0 + 4 must still be inside the
          // row. Pixels near the edges, and the last few of the run, go one by one through Mix4.
          if (x0 >= 0 && x0 + 4 < w && i + 4 <= count) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x0));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x0 + 1));
            const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x0));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x0 + 1));
            // `lo` holds the first two pixels and `hi` the other two; the inner lerps go across,
            // the outer one down, in Mix4's order.
            const __m128i lo = lerp(lerp(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero), wa, wb),
                                    lerp(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero), wa, wb), va, vb);
            const __m128i hi = lerp(lerp(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero), wa, wb),
                                    lerp(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero), wa, wb), va, vb);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
            // Three here and one from the loop header make the four pixels just written.
            i += 3;
            X += 3 * SX;
            continue;
          }
          const int a = x0 < 0 ? 0 : (x0 >= w ? w - 1 : x0);
          const int b = x0 + 1 < 0 ? 0 : (x0 + 1 >= w ? w - 1 : x0 + 1);
          out[i] = Mix4(r0[a], r0[b], r1[a], r1[b], f, fyv);
        }
        return out;
      }
      for (; i < count; ++i, X += SX) {
        const int x0 = static_cast<int>(X >> 16);
        const uint32_t f = static_cast<uint32_t>((X >> 8) & 0xFF);
        // At the last column the pair would reach past the row, so both indices are clamped: x0 =
        // w - 1 mixes the edge texel with itself.
        if (x0 < 0 || x0 + 1 >= w) {
          const int a = x0 < 0 ? 0 : (x0 >= w ? w - 1 : x0);
          const int b = x0 + 1 < 0 ? 0 : (x0 + 1 >= w ? w - 1 : x0 + 1);
          out[i] = Mix4(r0[a], r0[b], r1[a], r1[b], f, fyv);
          continue;
        }
        out[i] = Mix4Pairs(r0 + x0, r1 + x0, f, wy);
      }
#endif
      // Without SSE2 this does the whole run; with it, `i` has already reached `count`.
      for (; i < count; ++i, X += SX) {
        int x0 = static_cast<int>(X >> 16);
        uint32_t f = static_cast<uint32_t>((X >> 8) & 0xFF);
        int a = x0 < 0 ? 0 : (x0 >= w ? w - 1 : x0);
        int b = x0 + 1 < 0 ? 0 : (x0 + 1 >= w ? w - 1 : x0 + 1);
        out[i] = Mix4(r0[a], r0[b], r1[a], r1[b], f, fyv);
      }
    } else {
      for (int i = 0; i < count; ++i, X += SX) {
        int x0 = static_cast<int>(X >> 16);
        uint32_t f = static_cast<uint32_t>((X >> 8) & 0xFF);
        // A pair can straddle the seam: with w = 4, x0 = 3 mixes texel 3 with texel 0.
        int a = WrapIndex(x0, w, wrap), b = WrapIndex(x0 + 1, w, wrap);
        out[i] = Mix4(r0[a], r0[b], r1[a], r1[b], f, fyv);
      }
    }
    return out;
  }
  int i = 0;
#if defined(__SSE2__)
  // A turned run (a picture spinning in): where a pixel's four texels are inside the texture,
  // its two pairs are one 64-bit load from each row, the same arithmetic as Mix4 in 16-bit lanes.
  for (; i < count; ++i, X += SX, Y += SY) {
    const int x0 = static_cast<int>(X >> 16), y0 = static_cast<int>(Y >> 16);
    const uint32_t f = static_cast<uint32_t>((X >> 8) & 0xFF), g = static_cast<uint32_t>((Y >> 8) & 0xFF);
    if (x0 < 0 || x0 + 1 >= w || y0 < 0 || y0 + 1 >= h) {
      const Color32* r0 = t.row(WrapIndex(y0, h, wrap));
      const Color32* r1 = t.row(WrapIndex(y0 + 1, h, wrap));
      const int a = WrapIndex(x0, w, wrap), b = WrapIndex(x0 + 1, w, wrap);
      out[i] = Mix4(r0[a], r0[b], r1[a], r1[b], f, g);
      continue;
    }
    const Color32* r0 = t.row(y0) + x0;
    // Rows lie `w` texels apart without gaps, so `r0 + w` is the same column one row on. The
    // vertical weight changes with each pixel here, so it cannot be made once as on a level run.
    out[i] = Mix4Pairs(r0, r0 + w, f, PairWeights(g));
  }
#endif
  for (; i < count; ++i, X += SX, Y += SY) {
    int x0 = static_cast<int>(X >> 16), y0 = static_cast<int>(Y >> 16);
    uint32_t f = static_cast<uint32_t>((X >> 8) & 0xFF), g = static_cast<uint32_t>((Y >> 8) & 0xFF);
    const Color32* r0 = t.row(WrapIndex(y0, h, wrap));
    const Color32* r1 = t.row(WrapIndex(y0 + 1, h, wrap));
    int a = WrapIndex(x0, w, wrap), b = WrapIndex(x0 + 1, w, wrap);
    out[i] = Mix4(r0[a], r0[b], r1[a], r1[b], f, g);
  }
  return out;
}

}  // namespace cb
