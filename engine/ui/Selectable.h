// Base of the controls a child presses (buttons, toggles): whether it reacts, and the graphic
// that is the control's face. A control that does not react still takes the hit, so what lies
// beneath it is not pressed; other handlers on its object still get their events.
#pragma once

#include "engine/core/Object.h"

namespace cb {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace cb
