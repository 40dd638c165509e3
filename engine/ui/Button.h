// A button: runs its click listeners when a press is released over it, unless the press turned
// into a drag (a scroll view took it) or the button is not interactable.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cb {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace cb
