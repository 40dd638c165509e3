// A category toggle of the colouring book's selector: a tap shows its category's page (the
// toggle group keeps one toggle on); a tap on the category already shown only makes its sound.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace cb {
class Toggle;
}

class SetCategory final : public cb::Component, public cb::IPointerClickHandler {
 public:
  int CategoryID = 0;
  cb::Toggle* Toggle() const;

  void OnPointerClick(cb::PointerEventData& data) override;
  void OnTap();
};
