// The parental gate as the floors below it (the overlay, the home scene) see it: a component that
// runs an action once a grown-up has answered. The gate itself, ParentalGate, is in app/promo.
#pragma once

#include <functional>

#include "engine/core/Engine.h"

class GrownUpGate : public cb::Component {
 public:
  // Shows the question; `guarded` runs only after a right answer.
  virtual void Ask(std::function<void()> guarded) = 0;
};
