// Orthographic cameras: the mapping between world units and target pixels, and registration
// with the renderer while enabled.
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace cb {

int Camera::pixelWidth() const {
  return targetTexture ? targetTexture->width() : GetRenderer(engine()).screenWidth();
}

int Camera::pixelHeight() const {
  return targetTexture ? targetTexture->height() : GetRenderer(engine()).screenHeight();
}

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Pixels per world unit: vertically the target's height spans 2·size; horizontally its width
// spans aspect times that (a set aspect that differs from the target's stretches the view).
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 c = transform().position();
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const float sy = h / (2 * orthographicSize), sx = w / (2 * orthographicSize * aspect());
  return {(world.x - c.x) * sx + w * 0.5f, (world.y - c.y) * sy + h * 0.5f, world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 c = transform().position();
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const float sy = h / (2 * orthographicSize), sx = w / (2 * orthographicSize * aspect());
  return {(screen.x - w * 0.5f) / sx + c.x, (screen.y - h * 0.5f) / sy + c.y, c.z + screen.z};
}

Rect Camera::WorldRect() const {
  const Vector3 c = transform().position();
  const float hh = orthographicSize, hw = orthographicSize * aspect();
  return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

void Camera::Render() { GetRenderer(engine()).RenderCamera(*this); }
void Camera::OnEnable() { GetRenderer(engine()).AddCamera(this); }
void Camera::OnDisable() { GetRenderer(engine()).RemoveCamera(this); }
void Camera::OnDestroy() { GetRenderer(engine()).ForgetCamera(this); }

}  // namespace cb
