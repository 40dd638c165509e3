// Toggle group bookkeeping: one toggle on at a time.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace cb {

// Keeps the registered toggles in order of joining, without duplicates, as toggles add and remove
// themselves. That order decides ties: ActiveToggle returns the first one on, and
// EnsureValidState, run from Start, keeps that one and switches the rest off.
void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn_) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Copy: a listener may move toggles in or out of the group.
  std::vector<Toggle*> others = toggles_;
  for (Toggle* t : others) {
    if (t == toggle || !t->isOn_) continue;
    // Written directly, not through Set, so the rule against switching off the last toggle is not
    // consulted.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
  Toggle* first = ActiveToggle();
  if (first) NotifyToggleOn(first, true);
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace cb
