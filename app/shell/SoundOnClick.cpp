/*
 * Runs two tap widgets: a toggle whose picture is hidden while its value is on, and a button that
 * answers a left press with an effect, a sound and an animation. A press goes from OnPointerDown
 * through Press, which starts ClickSoon, so the click handlers run a tenth of a second after the
 * feedback.
 */
#include "app/shell/SoundOnClick.h"

#include "app/canvas/DrawManager.h"
#include "app/shell/GameKeys.h"
#include "app/home/GameManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

void CustomToggle::Start() {
  if (!toggle) return;
  cb::Ref<CustomToggle> self(this);
  // The listener tests its Ref on every call, because the toggle can raise the event after this
  // component is gone.
  toggle->onValueChanged.AddListener([self](bool muted) {
    if (self) self->Show(muted);
  });
  cb::PreferenceStore& prefs = engine().prefs;
  // Only the exact text "True" counts as muted; an absent key shows the picture.
  Show(prefs.HasKey(keys::SoundStatut) && prefs.GetString(keys::SoundStatut) == "True");
}

void CustomToggle::Show(bool muted) {
  if (cb::Graphic* picture = toggle ? toggle->targetGraphic.get() : nullptr) picture->SetEnabled(!muted);
}

void AnimatedButton::Start() {
  m_animator = gameObject().GetComponent<cb::Animator>();
  if (Idle && m_animator) m_animator->SetBool("Idle", true);
}

void AnimatedButton::OnEnable() {
  // Does nothing until an animator has been found; Start sets Idle itself, and later enables set
  // it again here.
  if (Idle && m_animator) m_animator->SetBool("Idle", true);
}

void AnimatedButton::OnDisable() { transform().localScale = {1, 1, 1}; }

void AnimatedButton::OnPointerDown(cb::PointerEventData& data) {
  if (data.button != cb::PointerButton::Left || !interactable) return;
  pointer_ = data.position;
  Press();
}

void AnimatedButton::Press() {
  if (!isActiveAndEnabled()) return;
  // The tap effect comes from the home scene; until one has supplied it there is none.
  if (GameManager::EffectOnClick) {
    // Without a main camera the raw screen position is used as the world position.
    cb::Vector3 at{pointer_.x, pointer_.y, 0};
    if (cb::GameObject* main = engine().Find("Main Camera"))
      if (auto* camera = main->GetComponent<cb::Camera>()) at = camera->ScreenToWorldPoint({pointer_.x, pointer_.y, 0});
    if (cb::GameObject* effect = engine().Instantiate(GameManager::EffectOnClick)) {
      effect->transform().SetPosition({at.x, at.y, 0});
      engine().Destroy(effect, 2.0f);
    }
  }
  if (!DisableSound) PlaySound(isCloseButton ? SoundManager::Sound::Close : SoundManager::Sound::Click);
  CallAnimation();
  StartRoutine(ClickSoon());
}

cb::Routine AnimatedButton::ClickSoon() {
  co_await cb::WaitForSeconds(0.1f);
  m_OnClick.Invoke();
}

void AnimatedButton::CallAnimation() {
  if (!m_animator) m_animator = gameObject().GetComponent<cb::Animator>();
  if (!m_animator) return;
  if (DrawManager::instance) m_animator->SetTrigger("Pressed");
  if (selectable) m_animator->SetTrigger("Selected");
}
