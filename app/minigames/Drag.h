// One piece of a match-the-shadow level: pressed, it grows and follows the finger that pressed
// it; released, the game judges the drop. It remembers where it first lay in the tray.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace cb {
class RectTransform;
}

class Drag final : public cb::Component,
                   public cb::IPointerDownHandler,
                   public cb::IDragHandler,
                   public cb::IPointerUpHandler {
 public:
  cb::GameObject* image = nullptr;
  cb::Vector3 FirstPos;    // anchored position in the tray
  cb::Vector3 Firstscale;
  int id = 0;

  void Awake() override;
  void OnPointerDown(cb::PointerEventData& data) override;
  void OnDrag(cb::PointerEventData& data) override;
  void OnPointerUp(cb::PointerEventData& data) override;

  // Back to the tray at once, catching the pointer again (a level reset).
  void ResetPiece();
  // Catches presses (false while held and once placed).
  void CatchPointer(bool value);
  bool placed = false;

 private:
  cb::RectTransform* rect() const;
  bool recorded_ = false;
};

// The anchored position that puts `rect`'s pivot on a screen point.
cb::Vector2 AnchoredAtScreen(const cb::RectTransform& rect, cb::Vector2 screen);
