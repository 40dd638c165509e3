// A group of toggles of which at most one is on (exactly one unless allowSwitchOff).
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace cb {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  void Start() override;

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool notify);
  void EnsureValidState();
  std::vector<Toggle*> toggles_;
};

}  // namespace cb
