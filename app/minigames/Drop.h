// The drop area of one shadow: tells the game when the finger holding a piece comes over it or
// leaves it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

class Drop final : public cb::Component, public cb::IPointerEnterHandler, public cb::IPointerExitHandler {
 public:
  cb::GameObject* target = nullptr;
  int id = 0;

  void OnPointerEnter(cb::PointerEventData& data) override;
  void OnPointerExit(cb::PointerEventData& data) override;
};
