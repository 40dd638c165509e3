// Layout rectangle arithmetic: sizes from anchors and the parent's size, the pivot's place in the
// parent, offsets, corners and the screen rectangle.
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace cb {

// parentRect() keeps a plain pointer and compares this count before using it, so a destroyed
// rectangle makes every kept parent be looked up again instead of being followed.
RectTransform::~RectTransform() { ++engine().changes.rectsRemoved; }

void RectTransform::NoteChange() { ++engine().changes.rects; }

// The lookup is repeated when the object has a new parent or the removal count has moved. The kept
// count starts at the largest 64-bit value, so the first call looks the parent up.
RectTransform* RectTransform::parentRect() const {
  const GameObject* p = gameObject().parent();
  const uint64_t removed = engine().changes.rectsRemoved;
  if (p != parentObject_ || parentEpoch_ != removed) {
    parentObject_ = p;
    parentRect_ = p ? p->GetComponent<RectTransform>() : nullptr;
    parentEpoch_ = removed;
  }
  return parentRect_;
}

Canvas* RectTransform::RootCanvasHere() const { return ownCanvas_ && ownCanvas_->isRootCached() ? ownCanvas_ : nullptr; }

// The walk starts at this object and goes on to the root without stopping at the first canvas, so
// the outermost one wins over nested ones.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

// Recurses up through the parents until a root canvas or an object without a parent rectangle.
// With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 800 * 0.5 -
// 20 = 380.
Vector2 RectTransform::size() const {
  if (Canvas* c = RootCanvasHere()) return c->canvasSize();
  RectTransform* parent = parentRect();
  Vector2 parentSize = parent ? parent->size() : Vector2{};
  return Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Compares with the exact values last written, so only a foreign write counts. Placed at x 10 and
// tweened to 25, the anchored x grows by 15; placedAt_ then takes 25, so the same move is not
// added twice.
void RectTransform::KeepOutsideMove() const {
  if (!placed_) return;
  const Vector3& local = transform().localPosition;
  if (local.x == placedAt_.x && local.y == placedAt_.y) return;
  anchoredPosition_ += Vector2{local.x - placedAt_.x, local.y - placedAt_.y};
  placedAt_ = {local.x, local.y};
}

void RectTransform::Apply() {
  if (Canvas* c = RootCanvasHere()) {
    // The canvas places a root, so a later difference in localPosition must not be folded in as an
    // outside move.
    placed_ = false;
    c->PlaceRoot(*this);
    return;
  }
  // Must run before localPosition is written below, or a move made from outside would be lost.
  KeepOutsideMove();
  Transform& t = transform();
  RectTransform* parent = parentRect();
  if (!parent) {
    t.localPosition.x = anchoredPosition_.x;
    t.localPosition.y = anchoredPosition_.y;
  } else {
    Rect pr = parent->rect();
    // Everything here is in the parent's pivot-relative space. Parent 400 wide with pivot 0.5,
    // anchors 0 to 1, size delta -40, anchored x 0, own pivot 0.5: -200 + 20 + 360 * 0.5 = 0, the
    // parent's middle.
    Vector2 refMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    // The lower-left corner sits offsetMin from the lower-left anchor; the pivot is its fraction
    // of the size from there.
    Vector2 p = refMin + (anchoredPosition_ - Scale(sizeDelta_, pivot_)) + Scale(size(), pivot_);
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
  }
  placed_ = true;
  placedAt_ = {t.localPosition.x, t.localPosition.y};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  KeepOutsideMove();
  // Read before sizeDelta_ changes, because it is derived from it. With offsets 10 and 50, setting
  // the lower one to 20 gives size delta 30 and, at pivot 0.5, position 35.
  Vector2 max = offsetMax();
  Assign(sizeDelta_, max - v);
  Assign(anchoredPosition_, v + Scale(sizeDelta_, pivot_));
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  KeepOutsideMove();
  Vector2 min = offsetMin();
  Assign(sizeDelta_, v - min);
  Assign(anchoredPosition_, min + Scale(sizeDelta_, pivot_));
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float s) {
  // The size delta makes up for what the anchors already give: 300 wanted under a parent 800 wide
  // with anchors 0 to 1 stores -500.
  RectTransform* parent = parentRect();
  Vector2 parentSize = parent ? parent->size() : Vector2{};
  if (axis == RectAxis::Horizontal)
    Assign(sizeDelta_.x, s - parentSize.x * (anchorMax_.x - anchorMin_.x));
  else
    Assign(sizeDelta_.y, s - parentSize.y * (anchorMax_.y - anchorMin_.y));
  Apply();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
  // Folded in first so that the new position replaces the outside move; left to Apply(), the move
  // would be added on top of it.
  KeepOutsideMove();
  Assign(anchorMin_, anchorMin);
  Assign(anchorMax_, anchorMax);
  Assign(pivot_, pivot);
  Assign(anchoredPosition_, anchoredPosition);
  Assign(sizeDelta_, sizeDelta);
  Apply();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  const Transform& t = transform();
  out[0] = t.TransformPoint({r.x, r.y, 0});
  out[1] = t.TransformPoint({r.x, r.yMax(), 0});
  out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

bool RectTransform::GetScreenRect(Rect& out) const {
  Canvas* c = canvas();
  if (!c) return false;
  Vector3 corners[4];
  GetWorldCorners(corners);
  // Starts inside out so that the first corner sets both bounds.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    Vector2 s = c->WorldToScreen(w);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  Canvas* c = canvas();
  if (!c) return false;
  Vector3 world = c->ScreenToWorld(screen);
  local = transform().InverseTransformPoint(world).xy();
  // A result that is not finite, as a scale of zero can give, counts as no point.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace cb
