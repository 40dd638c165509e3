// Small sound helpers the layouts put on buttons and toggles: a button that plays one sound, the
// sound switch's picture, and the animated button with its sound, tap effect and press bounce.
#pragma once

#include "app/shell/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace cb {
class Animator;
class Toggle;
}  // namespace cb

class SoundOnClick final : public cb::Component {
 public:
  SoundManager::Sound sound = SoundManager::Sound::Click;
  void MakeSound() { PlaySound(sound); }
};

// Shows the toggle's own picture while sound is on and hides it while muted.
class CustomToggle final : public cb::Component {
 public:
  cb::Toggle* toggle = nullptr;
  void Start() override;

 private:
  void Show(bool muted);
};

class AnimatedButton final : public cb::Component, public cb::IPointerDownHandler {
 public:
  bool interactable = true;
  bool selectable = false;
  bool Idle = false;
  bool isCloseButton = false;
  bool DisableSound = false;
  cb::UiEvent<> m_OnClick;
  cb::Animator* m_animator = nullptr;

  cb::UiEvent<>& onClick() { return m_OnClick; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(cb::PointerEventData& data) override;
  void Press();
  void CallAnimation();

 private:
  cb::Routine ClickSoon();
  cb::Vector2 pointer_;
};
