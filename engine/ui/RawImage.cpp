// Drawing of raw images: one quad with the uv rectangle.
#include "engine/ui/RawImage.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace cb {

void RawImage::Draw(const UiDrawContext& context, const Rect* clip) {
  Quad quad;
  if (color.a <= 0 || !ScreenCorners(context, quad.corners)) return;
  quad.uvs[0] = {uvRect.x, uvRect.y};
  quad.uvs[1] = {uvRect.x, uvRect.yMax()};
  quad.uvs[2] = {uvRect.xMax(), uvRect.yMax()};
  quad.uvs[3] = {uvRect.xMax(), uvRect.y};
  quad.tint = color;
  DrawTexturedQuad(context, quad, texture, material, clip);
}

}  // namespace cb
