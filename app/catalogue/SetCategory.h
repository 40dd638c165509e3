// A category toggle of the colouring book's selector: switching it on shows its category's page.
#pragma once

#include "engine/core/Engine.h"

namespace cb {
class Toggle;
}

class SetCategory final : public cb::Component {
 public:
  int CategoryID = 0;
  cb::Toggle* Toggle() const;

  void Awake() override;
  // The toggle was switched on by a tap.
  void OnTap();
};
