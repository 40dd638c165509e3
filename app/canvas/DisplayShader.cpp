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

void DisplayShader::Bind(const cb::Material& m, const cb::DrawContext& context) {
  main_ = m.GetTexture("_MainTex");
  mask_ = m.GetTexture("_MaskTex");
  // The paint may have changed since the last draw: no row of it is kept across draws.
  combinedRows_.SetMinimumWith(mask_.get());
  shimmer_ = m.GetFloat("_Shimmer");
  for (int p = 0; p < kPhases; ++p) Lifts(PhaseStep(shimmer_, p), twinkle_[p]);
  intoPaint_ = context.target == main_.get();
  if (keepDrawnPage && main_) drawn_.Follow(*main_, mask_.get(), context.targetWidth, context.targetHeight);
}

void DisplayShader::Lifts(float step, int lift[9]) {
  lift[0] = 0;
  for (int g = 1; g <= 8; ++g) {
    // Each group lights up for a short part of the cycle, at its own moment.
    const float t = step - std::floor(step) + g / 8.0f;
    const float wave = std::sin(2 * cb::kPi * t);
    lift[g] = step > 0 && wave > 0.55f ? static_cast<int>((wave - 0.55f) / 0.45f * 150.0f) : 0;
  }
}

float DisplayShader::PhaseStep(float shimmer, int phase) {
  if (shimmer <= 0) return 0;
  // Half a phase on: where frames come a phase apart (sixty a second), each falls between two
  // bands' steps, not on one, so one band steps a frame.
  const float t = shimmer - std::floor(shimmer) + (static_cast<float>(phase) + 0.5f) / (kSteps * kPhases);
  return 1 + std::floor((t - std::floor(t)) * kSteps) / kSteps;
}

const int* DisplayShader::LiftsAt(const cb::Span& s) const {
  const int row = static_cast<int>(std::floor(s.v * static_cast<float>(main_->height())));
  return twinkle_[Phase(std::clamp(row, 0, main_->height() - 1), main_->height())];
}

void DisplayShader::Light(const Color32* colour, const Color32* other, const Color32* marks, Color32* out, int n,
                          const int* lifted) const {
  const bool lit = shimmer_ > 0;
  auto light = [lifted](Color32 mark, Color32& o) {
    const int m = 255 - mark.a;
    if (m <= 0) return;
    const int lift = lifted[std::min(m, 8)];
    if (!lift) return;
    auto up = [lift](uint8_t v) { return static_cast<uint8_t>(v + (((255 - v) * lift) >> 8)); };
    o = {up(o.r), up(o.g), up(o.b), 255};
  };
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time. Where glitter caught the light, each pixel's lift is found by its
  // group (255 - alpha, past 8 as 8) among the eight, and v + ((255 - v) · lift) >> 8 is worked
  // out in 16-bit lanes: the same values as one pixel at a time.
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), eight = _mm_set1_epi32(8);
  __m128i lifts[9];
  for (int g = 1; g <= 8; ++g) lifts[g] = _mm_set1_epi32(lifted[g]);
  for (; i + 4 <= n; i += 4) {
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
    if (other) c = _mm_min_epu8(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + i)));
    const __m128i m = lit ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + i)) : alpha;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(m, alpha), alpha)) != 0xFFFF) {
      // Groups 0..8 in 32-bit lanes (the high half of each lane is zero, so a 16-bit minimum does).
      const __m128i group = _mm_min_epi16(_mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(m, 24)), eight);
      __m128i lift = zero;
      for (int g = 1; g <= 8; ++g)
        lift = _mm_or_si128(lift, _mm_and_si128(_mm_cmpeq_epi32(group, _mm_set1_epi32(g)), lifts[g]));
      lift = _mm_or_si128(lift, _mm_slli_epi32(lift, 16));
      auto up = [&](__m128i v, __m128i l) {
        return _mm_add_epi16(v, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(full, v), l), 8));
      };
      const __m128i lo = up(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi32(lift, lift));
      const __m128i hi = up(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi32(lift, lift));
      c = _mm_packus_epi16(lo, hi);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(c, alpha));
  }
#endif
  for (; i < n; ++i) {
    Color32 c = colour[i];
    if (other) c = {std::min(c.r, other[i].r), std::min(c.g, other[i].g), std::min(c.b, other[i].b), 255};
    out[i] = {c.r, c.g, c.b, 255};
    if (lit) light(marks[i], out[i]);
  }
}

void DisplayShader::SampleStretched(const cb::Span& s, Color32* into) {
  const Color32* combined = combinedRows_.Sample(*main_, s.u, s.v, s.du, s.count, into);
  if (combined != into) std::memcpy(into, combined, static_cast<size_t>(s.count) * sizeof(Color32));
  // Over an opaque outline the combined alpha is the paint's, sampled as the paint alone would
  // be: the twinkle marks. Else the paint's own alpha is sampled for them.
  if (OutlineOpaque()) return;
  cb::SpanBuffer scratch;
  const Color32* paint = cb::SampleSpan(*main_, s, scratch);
  for (int i = 0; i < s.count; ++i) into[i].a = paint[i].a;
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
  // Replacing what is under it, the span is written straight into the target (unless that is
  // the paint it reads).
  Color32* out = s.out;
  if (s.target && s.blend == cb::BlendMode::Replace && !intoPaint_) {
    out = s.target;
    s.blended = true;
  }
  // A stretched page (a bigger screen, the zoom): paint and outline are combined a source row
  // at a time and the result stretched once, and kept at that size.
  const float sx = s.du * main_->width();
  if (mask_ && s.dv == 0 && std::fabs(sx - 1.0f) > 1e-5f && mask_->width() == main_->width() &&
      mask_->height() == main_->height()) {
    const Color32* page = keepDrawnPage ? drawn_.Find(s) : nullptr;
    cb::SpanBuffer scratch;
    if (!page) {
      Color32* into = keepDrawnPage ? drawn_.Keep(s, *main_) : nullptr;
      if (!into) into = scratch.data();
      SampleStretched(s, into);
      page = into;
    }
    Light(page, nullptr, page, out, n, LiftsAt(s));
    return;
  }
  // Drawn 1:1 again: nothing stretched is worth its memory.
  if (!drawn_.empty()) drawn_.Clear();
  cb::SpanBuffer paintScratch, maskScratch;
  const Color32* paint = cb::SampleSpan(*main_, s, paintScratch);
  const Color32* outline = mask_ ? cb::SampleSpan(*mask_, s, maskScratch) : nullptr;
  Light(paint, outline, paint, out, n, LiftsAt(s));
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
