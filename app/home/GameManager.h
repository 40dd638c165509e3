// The home scene's coordinator. For now it restores the sound switch and hides the loading
// panel once the scene is up; the menu and the books come with the home pages.
#pragma once

#include "app/shell/AnimatedButton.h"
#include "engine/core/Engine.h"

namespace cb {
class Toggle;
}

class GameManager final : public cb::Component {
 public:
  static inline cb::Ref<GameManager> instance;

  cb::Toggle* SoundButton = nullptr;
  // The tap effect animated buttons make; a template, so it stays usable after the home scene.
  static inline cb::ObjectTemplate& EffectOnClick = AnimatedButton::tapEffect;

  void Awake() override { instance = this; }
  void Start() override;
};
