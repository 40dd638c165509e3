/*
 * A left press gives its feedback at once (tap effect, sound, animation), while the listeners of
 * m_OnClick hear of it 0.1 s later through a routine. OnPointerDown filters the press and records
 * its position before calling Press, so code that calls Press directly skips the interactable
 * check and reuses the last recorded position.
 */
#include "app/shell/AnimatedButton.h"

#include "app/shell/ActiveActivity.h"
#include "app/shell/SoundManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"

void AnimatedButton::Start() {
  m_animator = gameObject().GetComponent<cb::Animator>();
  if (Idle && m_animator) m_animator->SetBool("Idle", true);
}

// m_animator may still be null on the first enable, which is why Start sets the same flag; this
// one serves later enables.
void AnimatedButton::OnEnable() {
  if (Idle && m_animator) m_animator->SetBool("Idle", true);
}

// An animation cut short by disabling could leave the button scaled, so full size is restored.
void AnimatedButton::OnDisable() { transform().localScale = {1, 1, 1}; }

void AnimatedButton::OnPointerDown(cb::PointerEventData& data) {
  if (data.button != cb::PointerButton::Left || !interactable) return;
  pointer_ = data.position;
  Press();
}

void AnimatedButton::Press() {
  if (!isActiveAndEnabled()) return;
  // The tap effect comes from the home scene; until one has supplied it there is none.
  if (tapEffect) {
    cb::Vector3 at{pointer_.x, pointer_.y, 0};
    if (cb::GameObject* main = engine().Find("Main Camera"))
      if (auto* camera = main->GetComponent<cb::Camera>()) at = camera->ScreenToWorldPoint({pointer_.x, pointer_.y, 0});
    if (cb::GameObject* effect = engine().Instantiate(tapEffect)) {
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
  // Press can arrive before Start has looked the animator up.
  if (!m_animator) m_animator = gameObject().GetComponent<cb::Animator>();
  if (!m_animator) return;
  // The press bounce belongs to the colouring page's buttons.
  if (activity::Get(Activity::Canvas)) m_animator->SetTrigger("Pressed");
  if (selectable) m_animator->SetTrigger("Selected");
}
