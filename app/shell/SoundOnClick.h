// A button's sound: plays one of the app's sounds when the layout wires MakeSound to a click.
#pragma once

#include "app/shell/SoundManager.h"
#include "engine/core/Object.h"

class SoundOnClick final : public cb::Component {
 public:
  SoundManager::Sound sound = SoundManager::Sound::Click;
  void MakeSound() { PlaySound(sound); }
};
