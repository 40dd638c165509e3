// The animated button: its sound, the tap effect where it was pressed, the press bounce, and its
// click a tenth of a second later.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace cb {
class Animator;
}

class AnimatedButton final : public cb::Component, public cb::IPointerDownHandler {
 public:
  bool interactable = true;
  bool selectable = false;
  bool Idle = false;
  bool isCloseButton = false;
  bool DisableSound = false;
  cb::UiEvent<> m_OnClick;
  cb::Animator* m_animator = nullptr;
  // The tap effect; the home scene supplies it (GameManager::EffectOnClick names the same one).
  // A template, so it stays usable after the home scene.
  static inline cb::ObjectTemplate tapEffect;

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
