// Writing shaded pixels into a target row: replace, straight-alpha "over" and additive, in
// integer math. Shared by every drawing path of the renderer (quads, passes, lines, text).
#pragma once

#include <cstring>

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

inline void BlendRow(Color32* dst, const Color32* src, int n, BlendMode mode) {
  switch (mode) {
    case BlendMode::Replace:
      std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(Color32));
      break;
    case BlendMode::Alpha:
      for (int i = 0; i < n; ++i) dst[i] = BlendOver(dst[i], src[i]);
      break;
    case BlendMode::Additive:
      for (int i = 0; i < n; ++i) dst[i] = BlendAdd(dst[i], src[i]);
      break;
  }
}

}  // namespace cb
