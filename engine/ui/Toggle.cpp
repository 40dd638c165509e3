// Toggle state, its listeners and its group membership.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace cb {

// Set holds the rules for a change: it may refuse, then it stores the state, has the group switch
// the others off, updates the graphic and last runs the listeners. Registration follows the
// component's life: OnEnable joins the group, OnDisable and OnDestroy leave it.
void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->Register(this);
    // Joining a group that already has a toggle on: the group keeps its choice.
    if (isOn_ && group->ActiveToggle() != this && group->AnyTogglesOn()) Set(false, false);
  }
}

void Toggle::Set(bool value, bool notify) {
  ToggleGroup* g = group_.get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (grouped && !value && isOn_ && !g->allowSwitchOff) {
    bool otherOn = false;
    for (Toggle* t : g->toggles_) otherOn |= t != this && t->isOn_;
    // This is the last toggle on in a group that needs one, so the call ends with no change and no
    // event.
    if (!otherOn) return;
  }
  if (isOn_ == value) return;
  // Stored before the group and the listeners are told, so they read the new state and a nested
  // Set to the same value stops at the check above.
  isOn_ = value;
  if (grouped && value) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic.get()) check->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace cb
