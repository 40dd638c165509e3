// Sprite drawing: the four corners go through the transform and the camera; an unrotated
// sprite ends up on the renderer's axis-aligned quad path.
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"

namespace cb {

Vector2 SpriteRenderer::size() const {
  if (!sprite || pixelsPerUnit <= 0) return {};
  return {sprite->width() / pixelsPerUnit, sprite->height() / pixelsPerUnit};
}

void SpriteRenderer::Draw(Camera& camera, RenderTexture& target) {
  if (!sprite) return;
  const Vector2 s = size();
  const float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y, x1 = x0 + s.x, y1 = y0 + s.y;
  const Vector2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  Quad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = camera.WorldToScreenPoint(transform().TransformPoint(local[i])).xy();
  if (flipX)
    for (auto& uv : q.uvs) uv.x = 1 - uv.x;
  if (flipY)
    for (auto& uv : q.uvs) uv.y = 1 - uv.y;
  q.tint = color;
  DrawOptions options;
  options.texture = sprite.get();
  options.material = material.get();
  GetRenderer(engine()).DrawQuad(target, q, options);
}

}  // namespace cb
