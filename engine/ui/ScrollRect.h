// A scroll view: a content rectangle moved inside a viewport by dragging (with inertia and
// elastic edges), by the wheel and from code. Normalized positions run 0 to 1 over the hidden
// part of the content, 0 = left / bottom, 1 = right / top. onValueChanged runs (in LateUpdate)
// whenever the content moved, whoever moved it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiKinds.h"

namespace cb {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() { AddKind(ui_kind::ScrollRect); }
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: the scroll view's own rectangle; clipped by a RectMask
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;     // canvas units per wheel step
  Vector2 velocity;                 // canvas units per second
  UiEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
  void StopMovement() { velocity = {}; }
  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  // How far the content must move so that it covers the view, were it moved by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalized(float value, int axis);

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Bounds prevContent_, prevView_;
  const RectTransform* prevContentRect_ = nullptr;
};

}  // namespace cb
