/*
 * The picture is set from the stored preference at the start and by a listener on each later
 * change, both through Show.
 */
#include "app/shell/CustomToggle.h"

#include "app/shell/GameKeys.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

void CustomToggle::Start() {
  if (!toggle) return;
  // The listener can outlive this component, so it tests the reference first.
  cb::Ref<CustomToggle> self(this);
  toggle->onValueChanged.AddListener([self](bool muted) {
    if (self) self->Show(muted);
  });
  cb::PreferenceStore& prefs = engine().prefs;
  Show(prefs.HasKey(keys::SoundStatut) && prefs.GetString(keys::SoundStatut) == "True");
}

void CustomToggle::Show(bool muted) {
  if (cb::Graphic* picture = toggle ? toggle->targetGraphic.get() : nullptr) picture->SetEnabled(!muted);
}
