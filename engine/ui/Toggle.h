// A toggle: on or off, flipped by a click when interactable, set from code with or without its
// value-changed listeners. In a toggle group, switching one on switches the others off.
// `graphic` (the check mark) is shown while the toggle is on.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cb {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Runs the listeners when the value changes. Inside a group that does not allow all off,
  // switching off the one toggle that is on leaves it on.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace cb
