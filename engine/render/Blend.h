// Writing shaded pixels into a target row: replace, straight-alpha "over" and additive, in
// integer math. Shared by every drawing path of the renderer (quads, passes, lines, text).
#pragma once

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace cb {

// x / 255 for x in [0, 255·255], exact.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Straight-alpha "over" of one pixel.
inline Color32 BlendOver(Color32 d, Color32 s) {
  const uint32_t sa = s.a;
  if (sa == 255 || d.a == 0) return s;
  if (sa == 0) return d;
  if (d.a == 255) {
    const uint32_t ia = 255 - sa;
    return {static_cast<uint8_t>(Div255(s.r * sa + d.r * ia)), static_cast<uint8_t>(Div255(s.g * sa + d.g * ia)),
            static_cast<uint8_t>(Div255(s.b * sa + d.b * ia)), 255};
  }
  // Both partly transparent: the colours weigh by their share of the result's alpha.
  const uint32_t dw = Div255(d.a * (255 - sa));  // destination's weight, 0..255
  const uint32_t oa = sa + dw;
  const uint32_t half = oa / 2;
  return {static_cast<uint8_t>((s.r * sa + d.r * dw + half) / oa), static_cast<uint8_t>((s.g * sa + d.g * dw + half) / oa),
          static_cast<uint8_t>((s.b * sa + d.b * dw + half) / oa), static_cast<uint8_t>(oa)};
}

// rgb·a added to the target; the target's alpha grows as for "over".
inline Color32 BlendAdd(Color32 d, Color32 s) {
  const uint32_t sa = s.a;
  auto add = [sa](uint32_t dc, uint32_t sc) {
    uint32_t v = dc + Div255(sc * sa);
    return static_cast<uint8_t>(v > 255 ? 255 : v);
  };
  return {add(d.r, s.r), add(d.g, s.g), add(d.b, s.b), static_cast<uint8_t>(d.a + Div255((255 - d.a) * sa))};
}

// "Over" onto pixels that are all opaque: out = s·a + d·(1 − a), alpha stays 255.
inline void BlendOverOpaqueRow(Color32* dst, const Color32* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes; SSE2 is part of every x86-64.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), c255 = _mm_set1_epi16(255);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t sa = src[i].a, ia = 255 - sa;
    dst[i] = {static_cast<uint8_t>(Div255(src[i].r * sa + dst[i].r * ia)),
              static_cast<uint8_t>(Div255(src[i].g * sa + dst[i].g * ia)),
              static_cast<uint8_t>(Div255(src[i].b * sa + dst[i].b * ia)), 255};
  }
}

// Straight-alpha "over" for a row. Groups of four whose source is fully clear or fully opaque
// are skipped or copied; opaque destinations (the usual case) take the vector blend; anything
// else the exact general path.
inline void BlendOverRow(Color32* dst, const Color32* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i sa = _mm_and_si128(sv, alpha);
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero));
    if (clear == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), sv);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dv, alpha), alpha)) == 0xFFFF) {
      BlendOverOpaqueRow(dst + i, src + i, 4);
    } else {
      for (int k = 0; k < 4; ++k) dst[i + k] = BlendOver(dst[i + k], src[i + k]);
    }
  }
#endif
  for (; i < n; ++i) dst[i] = BlendOver(dst[i], src[i]);
}

inline void BlendRow(Color32* dst, const Color32* src, int n, BlendMode mode) {
  switch (mode) {
    case BlendMode::Replace:
      std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(Color32));
      break;
    case BlendMode::Alpha:
      BlendOverRow(dst, src, n);
      break;
    case BlendMode::Additive:
      for (int i = 0; i < n; ++i) dst[i] = BlendAdd(dst[i], src[i]);
      break;
  }
}

}  // namespace cb
