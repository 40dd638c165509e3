/*
 * Asks for a year of birth and runs a stored action when the age it gives is in range. Showing the
 * object resets the boxes and grows the dialog; digits then collect both in the boxes and in
 * InputYear, and filling the last box starts the check. From then on isLoading blocks digits, undo
 * and closing until the answer's animation has ended and the gate hides itself. Hiding drops the
 * action, so it has to be set before the object is shown.
 */
#include "app/promo/ParentalGate.h"

#include <charconv>

#include "app/shell/SoundManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

cb::Image* ParentalGate::backdrop() const { return gameObject().GetComponent<cb::Image>(); }

cb::GameObject* ParentalGate::dialog() const {
  return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
}

void ParentalGate::Ask(OnButtonClickDelegate guarded) {
  // Asked again while open: the question starts over for the newest action. The hide clears the
  // old action, so the new one is set only after it.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  action = std::move(guarded);
  gameObject().SetActive(true);
}

void ParentalGate::OnEnable() {
  if (DisbaleParentGate) {
    if (cb::Image* back = backdrop()) back->SetEnabled(false);
    // Run from a copy: the action may itself hide the gate, which clears the member while the call
    // is still running.
    OnButtonClickDelegate run = action;
    if (run) run();
    gameObject().SetActive(false);
    return;
  }
  if (cb::Image* back = backdrop()) back->SetEnabled(true);
  PlaySound(SoundManager::Sound::AskYourParent);
  ClearInput();
  if (cb::GameObject* d = dialog()) {
    d->transform().localScale = {0, 0, 1};
    engine().tweens.Scale(d->transform(), 1.0f, 0.3f).SetDelay(0.1f).SetEase(cb::Ease::OutBack);
  }
}

void ParentalGate::OnDisable() {
  action = nullptr;
  if (cb::GameObject* d = dialog()) {
    // A grow tween still running would otherwise enlarge the dialog again after the reset to zero.
    engine().tweens.Kill(*d);
    d->transform().localScale = {0, 0, 1};
  }
}

void ParentalGate::ClearInput() {
  for (cb::Text* box : FieldYear)
    if (box) box->text.clear();
  isLoading = false;
  InputYear.clear();
}

void ParentalGate::FillFieldYear(int num) {
  if (isLoading) return;
  PlaySound(SoundManager::Sound::Click);
  for (size_t i = 0; i < FieldYear.size(); ++i) {
    cb::Text* box = FieldYear[i];
    if (!box || !box->text.empty()) continue;
    box->text = std::to_string(num);
    InputYear += box->text;
    // Digits fill from the left, so the check waits until the last box is taken.
    if (i + 1 < FieldYear.size()) return;
    break;
  }
  isLoading = true;
  StartRoutine(Answer(VerifyInput()));
}

void ParentalGate::Undo() {
  if (isLoading) return;
  PlaySound(SoundManager::Sound::Undo);
  const size_t last = std::min<size_t>(FieldYear.size(), 4);
  for (size_t i = last; i-- > 0;) {
    cb::Text* box = FieldYear[i];
    if (!box || box->text.empty()) continue;
    box->text.clear();
    // With "198" typed, box 2 is emptied and the text is cut to its first two characters, "19".
    if (InputYear.size() > i) InputYear.resize(i);
    return;
  }
}

void ParentalGate::Close() {
  if (isLoading) return;
  PlaySound(SoundManager::Sound::Close);
  gameObject().SetActive(false);
}

bool ParentalGate::VerifyInput() const {
  int year = 0;
  const char* first = InputYear.data();
  const char* last = first + InputYear.size();
  auto [end, ec] = std::from_chars(first, last, year);
  if (InputYear.empty() || ec != std::errc() || end != last) return false;
  // Months are ignored: in 2024, 2006 gives 18 and passes, while 1936 gives 88 and fails.
  const int age = engine().wallClock.Local().year - year;
  return age >= 18 && age < 88;
}

cb::Routine ParentalGate::Answer(bool pass) {
  cb::Engine& e = engine();
  for (cb::Text* box : FieldYear) {
    if (!box) continue;
    if (pass) {
      e.tweens.ShakeScale(box->transform(), 0.3f, 0.5f, 1, 0.2f, true);
      co_await cb::EndOfFrame();
    } else {
      e.tweens.ShakeScale(box->transform(), 0.2f, 0.5f, 1, 0, true);
      co_await cb::WaitForSeconds(0.1f);
    }
  }
  PlaySound(pass ? SoundManager::Sound::RightAnswer : SoundManager::Sound::WroungAnswer);
  co_await cb::WaitForSeconds(0.6f);
  if (pass) {
    OnButtonClickDelegate run = action;
    if (run) run();
  } else {
    ClearInput();
  }
  // A wrong answer closes the gate too, without running the action.
  gameObject().SetActive(false);
}
