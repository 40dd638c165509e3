// Base of everything a canvas draws: a colour (with alpha), whether it takes pointer hits, and
// the draw and hit-test calls the canvas and the event system make while walking the tree.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

class Canvas;
class Renderer;
class RenderTexture;
class RectTransform;

// What a graphic draws into, handed down the canvas walk: the canvas's target, or a picture of
// a subtree of its own whose pixel (0, 0) lies at `origin` of the canvas's target.
struct UiDrawContext {
  Renderer& renderer;
  RenderTexture& target;
  const Canvas& canvas;
  Vector2 origin{};
  bool composing = false;  // drawing into such a picture
  // A world point (canvas units), and a rectangle of the canvas's target, in the target's pixels.
  Vector2 ToTarget(Vector3 world) const;
  Rect ToTarget(Rect onCanvasTarget) const {
    return {onCanvasTarget.x - origin.x, onCanvasTarget.y - origin.y, onCanvasTarget.width, onCanvasTarget.height};
  }
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  // Draws into the context's target, clipped to `clip` (target pixels) when given.
  virtual void Draw(const UiDrawContext& context, const Rect* clip) = 0;
  // Does a world point (canvas units) fall on this graphic?
  virtual bool HitTest(Vector3 world) const;

 protected:
  // The rectangle's world corners mapped to the context's target pixels (lower-left, upper-left, upper-right,
  // lower-right); false without a layout rectangle.
  bool ScreenCorners(const UiDrawContext& context, Vector2 out[4]) const;
  // Draws `quad` with the texture (white when none) through the material (the default when none).
  static void DrawTexturedQuad(const UiDrawContext& context, const Quad& quad, const TexturePtr& texture,
                               const MaterialPtr& material, const Rect* clip);
};

}  // namespace cb
