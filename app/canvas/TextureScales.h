// Resampling of textures; the artwork thumbnail uses the box average.
#pragma once

#include "engine/render/Texture.h"

struct TextureScales {
  enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };
  // A new w×h texture from `pSource`; null when the source is missing or a size is not positive.
  static cb::TexturePtr ResizeTexture(const cb::Texture* pSource, ImageFilterMode pFilterMode, int w, int h);
};
