// Drawing of images: aspect fitting and the fill cut, then one quad through the renderer.
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace cb {

void Image::Draw(const UiDrawContext& context, const Rect* clip) {
  RectTransform* rt = rectTransform();
  if (!rt || color.a <= 0) return;
  Rect r = rt->rect();
  if (preserveAspect && texture && texture->height() > 0 && r.width > 0 && r.height > 0) {
    float aspect = static_cast<float>(texture->width()) / texture->height();
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * rt->pivot().x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * rt->pivot().y;
      r.height = h;
    }
  }
  // Fractions of the rectangle to draw, in local space before mapping to the target.
  Vector2 lo{0, 0}, hi{1, 1};
  if (type == ImageType::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 0) hi.x = f; else lo.x = 1 - f;
    } else {
      if (fillOrigin == 0) hi.y = f; else lo.y = 1 - f;
    }
  }
  const Transform& t = transform();
  Vector2 base{r.x, r.y}, extent{r.width, r.height};
  auto corner = [&](Vector2 frac) {
    Vector3 local{base.x + extent.x * frac.x, base.y + extent.y * frac.y, 0};
    return context.canvas.WorldToScreen(t.TransformPoint(local));
  };
  Quad quad;
  quad.corners[0] = corner({lo.x, lo.y});
  quad.corners[1] = corner({lo.x, hi.y});
  quad.corners[2] = corner({hi.x, hi.y});
  quad.corners[3] = corner({hi.x, lo.y});
  quad.uvs[0] = {lo.x, lo.y};
  quad.uvs[1] = {lo.x, hi.y};
  quad.uvs[2] = {hi.x, hi.y};
  quad.uvs[3] = {hi.x, lo.y};
  quad.tint = color;
  DrawTexturedQuad(context, quad, texture, material, clip);
}

}  // namespace cb
