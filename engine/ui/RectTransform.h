// The layout rectangle of a user-interface object: anchors (fractions of the parent's rectangle),
// a pivot, an anchored position and a size difference, or the same as two offsets. It writes the
// object's Transform.localPosition from the parent's rectangle, so world positions of UI objects
// are canvas units; scale and z rotation stay on the Transform.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const {
    KeepOutsideMove();
    return anchoredPosition_;
  }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
  // upper-right anchor.
  Vector2 offsetMin() const { return anchoredPosition() - Scale(sizeDelta_, pivot_); }
  Vector2 offsetMax() const { return anchoredPosition() + Scale(sizeDelta_, Vector2{1, 1} - pivot_); }

  // Every setter moves the object at once (its Transform follows). A move of the Transform made
  // from outside (a tween, a drag) is kept as a move of the anchored position, which the
  // position setters replace and the others keep.
  void SetAnchors(Vector2 min, Vector2 max) { Assign(anchorMin_, min); Assign(anchorMax_, max); Apply(); }
  void SetAnchoredPosition(Vector2 v) { KeepOutsideMove(); Assign(anchoredPosition_, v); Apply(); }
  void SetAnchoredPositionX(float x) { KeepOutsideMove(); Assign(anchoredPosition_.x, x); Apply(); }
  void SetAnchoredPositionY(float y) { KeepOutsideMove(); Assign(anchoredPosition_.y, y); Apply(); }
  void SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); Apply(); }
  // Keeps the other corner where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the rectangle `size` long on one axis with the anchors it has.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors, pivot, position and size in one go (templates and layouts).
  void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
  // Stretch over the whole parent, no offsets.
  void Stretch() { Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

  // The rectangle in the object's own space, relative to the pivot.
  Rect rect() const;
  Vector2 size() const;
  // Corners in world space (canvas units): lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // Axis-aligned bounds of the world corners in screen pixels; false outside a canvas.
  bool GetScreenRect(Rect& out) const;
  // A screen point in this rectangle's local space (relative to the pivot); false outside a canvas.
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRect() const;
  // The root canvas this object is drawn by, or null.
  Canvas* canvas() const;

  // Writes Transform.localPosition (x, y) from the parent's rectangle.
  void Apply();

  void Awake() override { Apply(); }
  // Counted in Engine::changes.rectsRemoved.
  ~RectTransform() override;

  // The canvas on this same object, kept by that canvas (so the layout need not look it up).
  void SetOwnCanvas(Canvas* canvas) { ownCanvas_ = canvas; }

 private:
  // The canvas on this object when it is a root canvas, else null.
  Canvas* RootCanvasHere() const;
  // Folds a move of the Transform since this rectangle last placed it into the anchored position.
  void KeepOutsideMove() const;
  mutable bool placed_ = false;
  mutable Vector2 placedAt_;  // the local x, y this rectangle last wrote
  // Layout runs every frame and asks every rectangle for its parent's many times: the answer is
  // kept while the object keeps its parent and no rectangle of the engine has gone.
  mutable const GameObject* parentObject_ = nullptr;
  mutable RectTransform* parentRect_ = nullptr;
  mutable uint64_t parentEpoch_ = ~uint64_t{0};
  Canvas* ownCanvas_ = nullptr;

  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // A change of anchors, pivot, position or size, counted in Engine::changes.rects: a canvas
  // whose trees have kept their shape and whose rectangles have not changed keeps its layout.
  template <class T>
  void Assign(T& field, T value) {
    if (field == value) return;
    field = value;
    NoteChange();
  }
  void NoteChange();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

// The rectangle of an object, or null when it has none.
inline RectTransform* GetRect(const GameObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

}  // namespace cb
