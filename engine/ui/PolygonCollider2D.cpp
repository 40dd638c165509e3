// Point-in-polygon tests and press reporting of world-space colliders.
#include "engine/ui/PolygonCollider2D.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"

namespace cb {

// Counts the edges crossed by a ray from the point towards positive x; an odd count means inside.
// Testing in local space lets the points stay untransformed.
bool PolygonCollider2D::OverlapPoint(Vector2 world) const {
  if (points.size() < 3) return false;
  Vector3 l = transform().InverseTransformPoint({world.x, world.y, 0});
  Vector2 p{l.x - offset.x, l.y - offset.y};
  // A transform that cannot be inverted, such as one with zero scale, can give infinities or NaN.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    Vector2 a = points[i], b = points[j];
    // The first test passes only edges whose ends lie on different sides of p.y, so a horizontal
    // edge never reaches the division. In a square from 0 to 2, the point (1, 1) crosses only the
    // edge at x = 2.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Rect PolygonCollider2D::WorldBounds() const {
  if (points.empty()) return {};
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vector2 pt : points) {
    Vector2 w = transform().TransformPoint({pt.x + offset.x, pt.y + offset.y, 0}).xy();
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

int PolygonCollider2D::SortingOrder() const {
  auto* r = gameObject().GetComponent<RendererComponent>();
  return r ? r->sortingOrder : 0;
}

// Handlers run in component order and onMouseDown comes last. The loop goes by index and rereads
// the count, so a handler may add components.
void PolygonCollider2D::Press() {
  GameObject& o = gameObject();
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (!c.isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IMouseDownHandler*>(&c)) h->OnMouseDown();
  }
  onMouseDown.Invoke();
}

void PolygonCollider2D::OnEnable() {
  if (EventSystem* es = GetEventSystem(engine())) es->AddCollider(this);
}

void PolygonCollider2D::OnDisable() {
  if (EventSystem* es = GetEventSystem(engine())) es->RemoveCollider(this);
}

}  // namespace cb
