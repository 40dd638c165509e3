#include "app/catalogue/SetCategory.h"

#include "app/catalogue/BookHooks.h"
#include "app/shell/SoundManager.h"
#include "engine/ui/Toggle.h"

cb::Toggle* SetCategory::Toggle() const { return gameObject().GetComponent<cb::Toggle>(); }

void SetCategory::OnPointerClick(cb::PointerEventData& data) {
  // The tap, not the toggle's change: switching the toggle from code (a return from the canvas)
  // must not reload or sound, and a tap on the toggle already on still sounds.
  if (data.button != cb::PointerButton::Left) return;
  cb::Toggle* toggle = Toggle();
  if (toggle && !toggle->interactable) return;
  OnTap();
}

void SetCategory::OnTap() {
  PlaySound(SoundManager::Sound::Close);
  BookHooks* hooks = book::Get();
  if (!hooks || !hooks->LoadCategory) return;
  if (!hooks->SelectedCategoryID || hooks->SelectedCategoryID() != CategoryID) hooks->LoadCategory(CategoryID, true);
}
