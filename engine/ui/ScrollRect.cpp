// Scroll view movement: bounds of the content in the viewport's space, drag with rubber-band
// edges, the spring back, inertia and the normalized positions.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace cb {

namespace {

// Moves the content by its anchored position, with all limits worked out from two boxes in the
// view's local space. A drag records where pointer and content started, and each drag event places
// the content relative to that start. LateUpdate then applies the spring or inertia while no drag
// runs, samples the speed while one does, and compares the result with the previous frame to raise
// onValueChanged. Drag, wheel and LateUpdate write through SetContentAnchoredPosition, which
// leaves a disabled axis alone; SetNormalized writes directly.
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overstretched edge appears to move: less and less as it is pulled further.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but stays below it. With a view of 100, a pull of 100 gives 1 -
  // 1/1.55, about 0.355, so the edge moves about 35.5.
  float s = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return s * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step has passed the target, whichever side it came from; landing exactly there
  // with no speed prevents oscillation.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
  RectTransform* view = viewRect();
  if (view && !view->gameObject().GetComponent<RectMask>()) view->gameObject().AddComponent<RectMask>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = viewRect();
  if (!view) return {};
  Rect r = view->rect();
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* view = viewRect();
  if (!c || !view) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  // Starts inside out, so the first corner replaces both ends.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& w : corners) {
    // Going through world space brings the content's own scale and rotation into the box, and
    // makes it comparable with ViewBounds.
    Vector2 p = view->transform().InverseTransformPoint(w).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Bounds v = ViewBounds();
  Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Axis(v.size(), axis) - Axis(b.size(), axis);
    if (excess > 0) {
      // With a view of 100 and content of 60 the excess is 40: a pivot of 0.5 adds 20 at each end,
      // a pivot of 1 adds all 40 at the lower end.
      Axis(b.min, axis) -= excess * Axis(pivot, axis);
      Axis(b.max, axis) += excess * (1 - Axis(pivot, axis));
    }
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds c = ContentBounds(), v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float lo = Axis(c.min, axis) + Axis(delta, axis), hi = Axis(c.max, axis) + Axis(delta, axis);
    // For a view of 0..100 and content of -20..180, a delta of 50 gives 30..230 and a minOffset of
    // -30, which pulls it back to the edge. A delta of -100 gives -120..80 and a maxOffset of 20.
    // Both gaps cannot open at once, because ContentBounds is at least as large as the view.
    float minOffset = Axis(v.min, axis) - lo, maxOffset = Axis(v.max, axis) - hi;
    if (minOffset < -0.001f) Axis(offset, axis) = minOffset;
    else if (maxOffset > 0.001f) Axis(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const {
  Bounds c = ContentBounds(), v = ViewBounds();
  // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
  // just one end or the other.
  if (c.size().x <= v.size().x + 0.001f) return v.min.x > c.min.x ? 1.0f : 0.0f;
  return (v.min.x - c.min.x) / (c.size().x - v.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds c = ContentBounds(), v = ViewBounds();
  if (c.size().y <= v.size().y + 0.001f) return v.min.y > c.min.y ? 1.0f : 0.0f;
  return (v.min.y - c.min.y) / (c.size().y - v.size().y);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds cb = ContentBounds(), v = ViewBounds();
  float hidden = Axis(cb.size(), axis) - Axis(v.size(), axis);
  // At 0 the lower edges meet, at 1 the upper ones. With a view of 0..100 and content 300 long,
  // hidden is 200, and a value of 0.25 wants the content's lower edge at -50.
  float wantMin = Axis(v.min, axis) - value * hidden;
  Vector2 position = c->anchoredPosition();
  float next = Axis(position, axis) + wantMin - Axis(cb.min, axis);
  if (std::fabs(Axis(position, axis) - next) > 0.01f) {
    Axis(position, axis) = next;
    c->SetAnchoredPosition(position);
    // Without this, leftover inertia would carry the content away from the position just set.
    Axis(velocity, axis) = 0;
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = viewRect();
  if (data.button != PointerButton::Left || !content || !view) return;
  // If the pointer cannot be converted, dragging_ stays false and OnDrag ignores the gesture.
  if (!view->ScreenPointToLocalPoint(data.position, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = viewRect();
  Vector2 local;
  if (!dragging_ || data.button != PointerButton::Left || !content || !view ||
      !view->ScreenPointToLocalPoint(data.position, local))
    return;
  // Measured from the start of the drag, not from the previous event, so the rubber-band reduction
  // does not pile up from one event to the next.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // CalculateOffset works from where the content is now, so it needs the step from there and not
  // the whole drag.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds v = ViewBounds();
    // The full offset has already put the content at the edge; this lets it out again by the
    // damped amount. In a view of 100, a pull 30 too far ends about 14 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content.get();
  if (!c) return;
  // Away from the user shows what lies above (or to the left): the content moves down (right).
  float step = data.scrollDelta.y * scrollSensitivity;
  Vector2 position = c->anchoredPosition();
  if (vertical) position.y -= step;
  else if (horizontal) position.x += step;
  // Elastic content may be scrolled past its edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = engine().time.deltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = Axis(velocity, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float now = Axis(position, axis);
        Axis(position, axis) = SmoothDamp(now, now + Axis(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at 0.135, two frames of half a
        // second each keep about 0.367 of the speed, together 0.135.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < 1) speed = 0;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // prevPosition_ still holds the value from an earlier LateUpdate, so this must run before it
    // is refreshed below. Blending smooths uneven pointer movement: a frame of 0.02 s takes over
    // 0.2 of the new speed.
    Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
    velocity = Vector2::Lerp(velocity, now, dt * 10);
  }
  Bounds cb = ContentBounds(), v = ViewBounds();
  Vector2 position = c->anchoredPosition();
  if (cb != prevContent_ || v != prevView_ || position != prevPosition_ || c != prevContentRect_) {
    // The first pass only records the starting state; no listener hears of it.
    bool first = prevContentRect_ == nullptr;
    // Everything is stored before the listeners run, so content moved by a listener counts as a
    // change in the next LateUpdate.
    prevContent_ = cb;
    prevView_ = v;
    prevPosition_ = position;
    prevContentRect_ = c;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace cb
