// The display shader: a span at a time, the byte-wise minimum of paint and outline.
#include "app/canvas/DisplayShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/Blend.h"
#include "engine/render/Raster.h"

using cb::Color32;

void DisplayShader::Bind(const cb::Material& m, const cb::DrawContext&) {
  main_ = m.GetTexture("_MainTex");
  mask_ = m.GetTexture("_MaskTex");
  // The paint may have changed since the last draw: no row of it is kept across draws.
  combinedRows_.SetMinimumWith(mask_.get());
  if (main_) drawnPage_.Refresh(*main_, mask_.get());
  shimmer_ = m.GetFloat("_Shimmer");
  Lifts(shimmer_, twinkle_);
}

void DisplayShader::Lifts(float shimmer, int lift[9]) {
  lift[0] = 0;
  for (int g = 1; g <= 8; ++g) {
    // Each group lights up for a short part of the cycle, at its own moment.
    const float t = shimmer - std::floor(shimmer) + g / 8.0f;
    const float wave = std::sin(2 * cb::kPi * t);
    lift[g] = shimmer > 0 && wave > 0.55f ? static_cast<int>((wave - 0.55f) / 0.45f * 150.0f) : 0;
  }
}

namespace {

// Alpha forced to 255, four pixels at a time.
void Opaque(Color32* p, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    auto* q = reinterpret_cast<__m128i*>(p + i);
    _mm_storeu_si128(q, _mm_or_si128(_mm_loadu_si128(q), alpha));
  }
#endif
  for (; i < n; ++i) p[i].a = 255;
}

}  // namespace

void DisplayShader::Twinkle(const cb::Span& s, Color32* out, const Color32* marks) const {
  if (shimmer_ <= 0 || !main_) return;
  cb::SpanBuffer scratch;
  const Color32* paint = marks ? marks : cb::SampleSpan(*main_, s, scratch);
  for (int i = 0; i < s.count; ++i) {
#if defined(__SSE2__)
    // Most of the page holds no glitter: four pixels at a time while they are opaque.
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    while (i + 4 <= s.count &&
           _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(paint + i)), alpha),
                                             alpha)) == 0xFFFF)
      i += 4;
    if (i >= s.count) break;
#endif
    const int mark = 255 - paint[i].a;
    if (mark <= 0) continue;
    const int lift = twinkle_[std::min(mark, 8)];
    if (!lift) continue;
    auto up = [lift](uint8_t v) { return static_cast<uint8_t>(v + (((255 - v) * lift) >> 8)); };
    out[i] = {up(out[i].r), up(out[i].g), up(out[i].b), 255};
  }
}

bool DisplayShader::OutlineOpaque() const {
  if (!mask_) return false;
  if (mask_->serial() != opaqueSerial_ || mask_->version() != opaqueVersion_) {
    opaqueSerial_ = mask_->serial();
    opaqueVersion_ = mask_->version();
    uint8_t all = 255;
    if (mask_->format() != cb::TextureFormat::RGBA32) all = 0;
    for (int y = 0; y < mask_->height() && all == 255; ++y) {
      const Color32* row = mask_->row(y);
      for (int x = 0; x < mask_->width(); ++x) all &= row[x].a;
    }
    outlineOpaque_ = all == 255;
  }
  return outlineOpaque_;
}

void DisplayShader::ShadeSpan(const cb::Span& s) {
  const int n = s.count;
  if (!main_) {
    std::fill(s.out, s.out + n, Color32{});
    return;
  }
  cb::SpanBuffer paintScratch, maskScratch;
  // A stretched page (a bigger screen, the zoom): paint and outline are combined a source row
  // at a time and the result stretched once.
  const float sx = s.du * main_->width();
  if (mask_ && s.dv == 0 && std::fabs(sx - 1.0f) > 1e-5f && mask_->width() == main_->width() &&
      mask_->height() == main_->height()) {
    bool opaque = false;
    const Color32* combined = sx > 1 ? drawnPage_.Sample(combinedRows_, *main_, s.x, s.y, s.u, s.v, s.du, n, s.out, &opaque)
                                     : combinedRows_.Sample(*main_, s.u, s.v, s.du, n, s.out);
    if (opaque) {
      // Kept at the drawn size and holding no glitter: already the finished pixels.
      s.ready = combined;
      return;
    }
    if (combined != s.out) std::memcpy(s.out, combined, static_cast<size_t>(n) * sizeof(Color32));
    // Over an opaque outline the combined alpha is the paint's, sampled as the twinkle samples
    // it: its marks need not be sampled again.
    cb::SpanBuffer marks;
    const bool keepMarks = shimmer_ > 0 && OutlineOpaque();
    if (keepMarks) std::memcpy(marks.data(), s.out, static_cast<size_t>(n) * sizeof(Color32));
    Opaque(s.out, n);
    Twinkle(s, s.out, keepMarks ? marks.data() : nullptr);
    return;
  }
  const Color32* paint = cb::SampleSpan(*main_, s, paintScratch);
  if (!mask_) {
    for (int i = 0; i < n; ++i) s.out[i] = {paint[i].r, paint[i].g, paint[i].b, 255};
    Twinkle(s, s.out);
    return;
  }
  const Color32* outline = cb::SampleSpan(*mask_, s, maskScratch);
  int i = 0;
#ifdef __SSE2__
  // Four pixels at a time: the byte-wise minimum, then alpha forced opaque.
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(paint + i));
    __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(outline + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s.out + i), _mm_or_si128(_mm_min_epu8(p, o), opaque));
  }
#endif
  for (; i < n; ++i) {
    Color32 p = paint[i], o = outline[i];
    s.out[i] = {std::min(p.r, o.r), std::min(p.g, o.g), std::min(p.b, o.b), 255};
  }
  Twinkle(s, s.out);
}

void MakeFinishedPicture(const cb::TexturePtr& paint, const cb::TexturePtr& outline, cb::RenderTexture& into) {
  if (!paint || into.width() != paint->width() || into.height() != paint->height()) return;
  // One pass of the display's shader over the target, as the renderer's material pass would run
  // it; each span is shaded before it is written, so the paint may be the target.
  auto material = cb::Material::Create<DisplayShader>();
  material->blend = cb::BlendMode::Replace;
  material->SetTexture("_MainTex", paint);
  if (outline) material->SetTexture("_MaskTex", outline);
  cb::DrawContext context{&into, into.width(), into.height(), nullptr};
  material->shader().Bind(*material, context);
  cb::RasterTarget rt = cb::MakeRasterTarget(into, material->shader(), material->blend, nullptr);
  cb::RasterRect(rt, 0, 0, into.width(), into.height(), 0, 0, static_cast<float>(into.width()),
                 static_cast<float>(into.height()), {0, 0}, {1, 1}, cb::Color::White());
  into.Apply();
}

cb::TexturePtr FinishedPicture(const cb::TexturePtr& paint, const cb::TexturePtr& outline) {
  if (!paint) return nullptr;
  auto picture = std::make_shared<cb::RenderTexture>(paint->width(), paint->height(), "FinishedPicture");
  MakeFinishedPicture(paint, outline, *picture);
  return picture;
}
