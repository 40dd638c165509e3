// The screen rectangle of an object: through its canvas for a UI element, through a camera that
// draws its layer for a world-space collider.
#include "engine/ui/ScreenRect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/RectTransform.h"

namespace cb {

// Between cameras of equal depth the first one found stays, and the scene's roots are searched
// before the persistent ones.
Camera* CameraFor(const GameObject& object) {
  std::vector<Camera*> cameras;
  const Engine& engine = object.engine();
  for (auto* roots : {&engine.sceneRoots(), &engine.persistentRoots()})
    for (auto& root : *roots)
      if (root->activeSelf()) root->GetComponentsInChildren<Camera>(cameras);
  // The mask keeps the shift within 32 bits, so layer 33 would test bit 1.
  uint32_t bit = 1u << (object.layer & 31);
  Camera* best = nullptr;
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled() && (c->cullingMask & bit) && (!best || c->depth > best->depth)) best = c;
  return best;
}

bool GetScreenRect(const GameObject& object, Rect& out) {
  // A RectTransform settles the answer even when it fails: the collider is not tried after it.
  if (auto* rt = object.GetComponent<RectTransform>()) return rt->GetScreenRect(out);
  auto* collider = object.GetComponent<PolygonCollider2D>();
  if (!collider || collider->points.empty()) return false;
  Camera* camera = CameraFor(object);
  if (!camera) return false;
  Rect w = collider->WorldBounds();
  Vector2 a = camera->WorldToScreenPoint({w.x, w.y, 0}).xy();
  Vector2 b = camera->WorldToScreenPoint({w.xMax(), w.yMax(), 0}).xy();
  // The corners may swap sides on the way to the screen: x values 300 and 100 still give x 100 and
  // width 200.
  out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  return true;
}

bool IsShownOnScreen(const GameObject& object, Rect* rect) {
  Rect r;
  bool measured = GetScreenRect(object, r);
  // An inactive object still hands its measured rectangle to the caller; only a failed measurement
  // hands out zeros.
  if (!measured) r = {};
  if (rect) *rect = r;
  if (!measured || !object.activeInHierarchy()) return false;
  // The scale includes the parents', so one closed panel above hides everything in it. A negative
  // scale counts as not shown too.
  Vector3 scale = object.transform().lossyScale();
  return r.width > 0 && r.height > 0 && scale.x > 0 && scale.y > 0;
}

}  // namespace cb
