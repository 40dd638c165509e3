#include "app/catalogue/SetCategory.h"

#include "app/catalogue/BookHooks.h"
#include "app/shell/SoundManager.h"
#include "engine/ui/Toggle.h"

cb::Toggle* SetCategory::Toggle() const { return gameObject().GetComponent<cb::Toggle>(); }

void SetCategory::Awake() {
  if (cb::Toggle* toggle = Toggle())
    toggle->onValueChanged.AddListener([this](bool on) {
      if (on) OnTap();
    });
}

void SetCategory::OnTap() {
  PlaySound(SoundManager::Sound::Close);
  BookHooks* hooks = book::Get();
  if (!hooks || !hooks->LoadCategory) return;
  if (!hooks->SelectedCategoryID || hooks->SelectedCategoryID() != CategoryID) hooks->LoadCategory(CategoryID, true);
}
