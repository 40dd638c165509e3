// The press point: the middle first, then points spread over the rectangle, nearest the middle
// first, each checked with the event system's own raycast and collider pick.
#include "engine/ui/PressPoint.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"

namespace cb {

namespace {

// Does anything in the object's active tree take pointer hits of its own?
bool HasRaycastTarget(const GameObject& o) {
  if (!o.activeSelf()) return false;
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && c->enabled() && g->raycastTarget) return true;
  for (const auto& child : o.children())
    if (HasRaycastTarget(*child)) return true;
  return false;
}

// The nearest mask around the object that leaves the point out, or null.
const GameObject* ClippingMask(const GameObject& object, Vector3 world) {
  for (const GameObject* a = object.parent(); a; a = a->parent()) {
    bool masks = false;
    for (const auto& c : a->components()) masks |= c->enabled() && dynamic_cast<const RectMask*>(c.get());
    if (!masks) continue;
    auto* rt = a->GetComponent<RectTransform>();
    if (!rt || !rt->rect().Contains(a->transform().InverseTransformPoint(world).xy())) return a;
  }
  return nullptr;
}

std::string Covered(const GameObject& by) { return "covered by \"" + by.Path() + "\""; }

// A collider drawn over `collider` at the point, switched on or not: a shape drawn over another
// hides it from a finger even while it takes no presses itself.
const PolygonCollider2D* DrawnOver(const PolygonCollider2D& collider, Vector2 screen) {
  const Engine& engine = collider.engine();
  std::vector<PolygonCollider2D*> all;
  for (auto* roots : {&engine.sceneRoots(), &engine.persistentRoots()})
    for (auto& root : *roots)
      if (root->activeSelf()) root->GetComponentsInChildren<PolygonCollider2D>(all);
  auto depth = [](const PolygonCollider2D& c) {
    const Camera* camera = CameraFor(c.gameObject());
    return camera ? camera->depth : 0.0f;
  };
  const float ownDepth = depth(collider);
  for (const PolygonCollider2D* other : all) {
    if (other == &collider) continue;
    const Camera* camera = CameraFor(other->gameObject());
    if (!camera) continue;
    const float d = camera->depth;
    if (d < ownDepth || (d == ownDepth && other->SortingOrder() <= collider.SortingOrder())) continue;
    if (other->OverlapPoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy())) return other;
  }
  return nullptr;
}

// Empty when a press at the point reaches the object; otherwise what it meets instead.
std::string Blocker(EventSystem& events, const GameObject& object, Vector2 screen, bool hasTargets) {
  auto* collider = object.GetComponent<PolygonCollider2D>();
  if (collider && !object.GetComponent<RectTransform>()) {
    if (!collider->isActiveAndEnabled()) return "switched off: it takes no presses";
    PolygonCollider2D* taker = events.ColliderUnder(screen);
    if (taker && taker != collider) return Covered(taker->gameObject());
    if (!taker) {
      if (GameObject* ui = events.Raycast(screen); ui && collider->blockedByUi) return Covered(*ui);
      return "outside its outline";
    }
    if (const PolygonCollider2D* over = DrawnOver(*collider, screen)) return Covered(over->gameObject());
    return {};
  }
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas) return "on no canvas";
  if (const GameObject* mask = ClippingMask(object, canvas->ScreenToWorld(screen)))
    return "clipped by \"" + mask->Path() + "\"";
  GameObject* hit = events.Raycast(screen);
  if (hit && (hit == &object || hit->IsChildOf(&object))) return {};
  // A label or picture that takes no hits of its own is pressed through what holds it, as long
  // as nothing lies over it.
  if (hit && !hasTargets && object.IsChildOf(hit)) return {};
  return hit ? Covered(*hit) : "over nothing that takes a press";
}

}  // namespace

PressPoint FindPressPoint(EventSystem& events, const GameObject& object, const Rect& rect) {
  const bool hasTargets = HasRaycastTarget(object);
  const Vector2 middle = rect.center();
  PressPoint out;
  out.blocked = Blocker(events, object, middle, hasTargets);
  if (out.blocked.empty()) {
    out.point = middle;
    return out;
  }
  // A grid over the rectangle (no finer than a pixel), tried nearest the middle first.
  constexpr int kMostPerSide = 24;
  const int nx = std::clamp(static_cast<int>(rect.width), 1, kMostPerSide);
  const int ny = std::clamp(static_cast<int>(rect.height), 1, kMostPerSide);
  std::vector<Vector2> points;
  points.reserve(static_cast<size_t>(nx) * ny);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      points.push_back({rect.x + (i + 0.5f) * rect.width / nx, rect.y + (j + 0.5f) * rect.height / ny});
  std::stable_sort(points.begin(), points.end(), [middle](Vector2 a, Vector2 b) {
    return Vector2::Distance(a, middle) < Vector2::Distance(b, middle);
  });
  for (Vector2 p : points)
    if (Blocker(events, object, p, hasTargets).empty()) {
      out.point = p;
      out.blocked.clear();
      return out;
    }
  return out;
}

}  // namespace cb
