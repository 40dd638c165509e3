// The display shader: a span at a time, the byte-wise minimum of paint and outline.
#include "app/canvas/DisplayShader.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/Blend.h"

using cb::Color32;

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
}
