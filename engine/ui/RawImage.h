// A texture shown through a rectangle of its texture coordinates (a tile's thumbnail, a render
// target shown on the canvas).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace cb {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  MaterialPtr material;
  Rect uvRect{0, 0, 1, 1};

  void Draw(const UiDrawContext& context, const Rect* clip) override;
};

}  // namespace cb
