// Shared parts of drawn UI elements: corners on the target and the rectangle hit test.
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace cb {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector3 world) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  // Scaled to nothing (a closed panel) there is nothing to hit; the inverse transform would take
  // a zero scale for one and find the point inside.
  Vector3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vector2 local = transform().InverseTransformPoint(world).xy();
  return rt->rect().Contains(local);
}

Vector2 UiDrawContext::ToTarget(Vector3 world) const { return canvas.WorldToScreen(world) - origin; }

bool Graphic::ScreenCorners(const UiDrawContext& context, Vector2 out[4]) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  for (int i = 0; i < 4; ++i) out[i] = context.ToTarget(corners[i]);
  return true;
}

void Graphic::DrawTexturedQuad(const UiDrawContext& context, const Quad& quad, const TexturePtr& texture,
                               const MaterialPtr& material, const Rect* clip) {
  DrawOptions options;
  TexturePtr white = texture ? nullptr : WhiteTexture();
  options.texture = texture ? texture.get() : white.get();
  options.material = material.get();
  options.clip = clip;
  context.renderer.DrawQuad(context.target, quad, options);
}

}  // namespace cb
