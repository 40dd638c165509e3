// Button clicks.
#include "engine/ui/Button.h"

namespace cb {

void Button::OnPointerClick(PointerEventData& data) {
  // Interactability is tested at the click, not at the press.
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace cb
