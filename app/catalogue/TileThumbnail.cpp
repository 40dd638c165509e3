/*
 * Averages square blocks of pixels into single ones to make a smaller copy of a texture.
 */
#include "app/catalogue/TileThumbnail.h"

cb::TexturePtr ShrinkForTile(const cb::TexturePtr& source, int factor) {
  // Returns the same shared texture, not a copy, so changing the result could change the source.
  if (!source || factor <= 1 || source->width() < factor || source->height() < factor) return source;
  // Division rounds down: a width of 103 with factor 4 gives 25, and the last three columns are
  // dropped.
  const int w = source->width() / factor, h = source->height() / factor;
  auto out = std::make_shared<cb::Texture>(w, h, source->name);
  const int area = factor * factor;
  for (int y = 0; y < h; ++y) {
    cb::Color32* dst = out->row(y);
    for (int x = 0; x < w; ++x) {
      // Straight alpha: colours are weighted by their alpha so clear pixels add no dark fringe.
      uint32_t r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const cb::Color32* src = source->row(y * factor + dy) + x * factor;
        for (int dx = 0; dx < factor; ++dx) {
          r += src[dx].r * src[dx].a;
          g += src[dx].g * src[dx].a;
          b += src[dx].b * src[dx].a;
          a += src[dx].a;
        }
      }
      // With factor 2, one opaque pixel of red 200 and three clear ones give red 51000 / 255 = 200
      // and alpha 255 / 4 = 63. A fully clear block would divide by zero.
      dst[x] = a ? cb::Color32{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                               static_cast<uint8_t>(a / area)}
                 : cb::Color32{0, 0, 0, 0};
    }
  }
  return out;
}
