/*
 * Takes a match-the-shadow round from the level page to its end and back. Setup picks a level and
 * OpenLevel slides its panel in and counts its pieces; Hold then records the pressed piece, and
 * Release has SetNewPosition judge the drop. That verdict rests on isMatch and target, which this
 * code reads and clears. Each right drop lowers CountToComplete, and at zero a routine brings up
 * the final panel. ResetLeveles must run while SelectedLevel still names the level being left,
 * since it finds the pieces and shadows through it.
 */
#include "app/minigames/MatchShadowManager.h"

#include "app/minigames/Drag.h"
#include "app/minigames/Wallet.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/Globale.h"
#include "app/shell/SafeArea.h"
#include "app/shell/SoundManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void MatchShadowManager::Awake() {
  instance = this;
  // Both hooks capture this, and activity holds a pointer to the hooks_ member, so OnDestroy has
  // to withdraw them before the manager is gone.
  hooks_.backToList = [this] { BackToLeveles(); };
  hooks_.replay = [this] { Replay(); };
  activity::Set(Activity::Shadow, &hooks_);
}

void MatchShadowManager::OnDestroy() {
  // Cleared only while they still point here, so a manager that has already taken over keeps its
  // registration.
  if (instance.get() == this) instance = nullptr;
  if (activity::Get(Activity::Shadow) == &hooks_) activity::Set(Activity::Shadow, nullptr);
}

void MatchShadowManager::Start() {
  safearea::Fit(cb::GetPlatform(engine()), mSafeArea);
  PopInLevels();
  minigames::ShowScorePanel(true);
  if (DisablePanel::instance) DisablePanel::instance->StopLoading();
}

std::vector<Drag*>* MatchShadowManager::DragObjects(int level) {
  std::array<std::vector<Drag*>*, 10> all{&DragObject1, &DragObject2, &DragObject3, &DragObject4, &DragObject5,
                                          &DragObject6, &DragObject7, &DragObject8, &DragObject9, &DragObject10};
  // Levels count from 1 here while SelectedLevel counts from 0: Setup(3) stores 2, and
  // DragObjects(SelectedLevel + 1) gives all[2], which is DragObject3. The pointer leads to the
  // member list itself, not to a copy.
  return level >= 1 && level <= 10 ? all[level - 1] : nullptr;
}

std::vector<cb::GameObject*>* MatchShadowManager::DropObjects(int level) {
  std::array<std::vector<cb::GameObject*>*, 10> all{&DropObject1, &DropObject2, &DropObject3, &DropObject4,
                                                    &DropObject5, &DropObject6, &DropObject7, &DropObject8,
                                                    &DropObject9, &DropObject10};
  return level >= 1 && level <= 10 ? all[level - 1] : nullptr;
}

void MatchShadowManager::PopInLevels() {
  for (cb::RectTransform* button : LevelesList) {
    if (!button) continue;
    button->transform().localScale = {0, 0, 0};
    // Each button draws its own delay, so they pop up unevenly; the slowest is full size after 0.4
    // + 0.15 = 0.55 seconds.
    const float delay = engine().random.Range(0.1f, 0.4f);
    engine().tweens.Scale(button->transform(), 1.0f, 0.15f).SetDelay(delay);
  }
}

void MatchShadowManager::OpenLevel() {
  if (HomePage) HomePage->gameObject().SetActive(false);
  SlideLevelIn();
  if (std::vector<Drag*>* pieces = DragObjects(SelectedLevel + 1)) CountToComplete = static_cast<int>(pieces->size());
}

void MatchShadowManager::SlideLevelIn() {
  if (SelectedLevel < 0 || SelectedLevel >= static_cast<int>(Leveles.size()) || !Leveles[SelectedLevel]) return;
  cb::GameObject* panel = Leveles[SelectedLevel];
  const float height = MainCanvas ? MainCanvas->rect().height : 1920;
  if (auto* rect = panel->GetComponent<cb::RectTransform>()) {
    // Moved one canvas height up before it is activated, so the panel does not first appear at its
    // resting place.
    rect->SetAnchoredPosition({0, height});
    panel->SetActive(true);
    cb::TweenAnchorPosY(*rect, 0, 0.2f);
  } else {
    panel->SetActive(true);
  }
  if (TopPanel) TopPanel->SetActive(true);
}

void MatchShadowManager::Setup(int level) {
  SelectedLevel = level - 1;
  OpenLevel();
  for (cb::RectTransform* button : LevelesList)
    if (button) {
      // A pop-in may still be waiting out its delay; left alive, it would grow the button again
      // after the zero below.
      engine().tweens.Kill(button->gameObject());
      button->transform().localScale = {0, 0, 0};
    }
}

void MatchShadowManager::Hold(Drag* piece, int pointerId) {
  isDraging = true;
  DragSelected = &piece->gameObject();
  idSelected = piece->id;
  holdingPointer = pointerId;
  isMatch = false;
  // Stays off after a right drop; only a wrong one turns it back on in Release.
  piece->CatchPointer(false);
  // Caught on its way back from a wrong drop: the finger leads from now on.
  if (auto* rect = piece->gameObject().GetComponent<cb::RectTransform>()) engine().tweens.Kill(*rect);
  engine().tweens.Scale(piece->transform(), 1.0f, 0.3f);
  piece->gameObject().SetAsLastSibling();
}

bool MatchShadowManager::IsHolding(const Drag* piece, int pointerId) const {
  return isDraging && DragSelected.get() == &piece->gameObject() && holdingPointer == pointerId;
}

void MatchShadowManager::Release(Drag* piece) {
  // Judged first, because SetNewPosition needs DragSelected and isMatch, which are cleared below.
  const bool right = SetNewPosition();
  if (!right) {
    if (auto* rect = piece->gameObject().GetComponent<cb::RectTransform>())
      cb::TweenAnchorPos(*rect, {piece->FirstPos.x, piece->FirstPos.y}, 0.3f);
    engine().tweens.Scale(piece->transform(), piece->Firstscale, 0.3f);
    // Turned on at once, not after the 0.3 second return, so the piece can be caught on its way;
    // Hold then stops that move.
    piece->CatchPointer(true);
  }
  isDraging = false;
  DragSelected = nullptr;
  isMatch = false;
}

bool MatchShadowManager::SetNewPosition() {
  cb::GameObject* held = DragSelected.get();
  cb::GameObject* shadow = target.get();
  // A match flag alone does not place the piece: the held piece and the shadow must both still be
  // there, otherwise the drop counts as wrong.
  if (isMatch && held && shadow) {
    PlaySound(SoundManager::Sound::RightAnswer);
    ShowEffect(*shadow);
    auto* pieceRect = held->GetComponent<cb::RectTransform>();
    auto* shadowRect = shadow->GetComponent<cb::RectTransform>();
    cb::Rect screen;
    if (pieceRect && shadowRect && shadowRect->GetScreenRect(screen)) {
      // Aims the piece's pivot at the middle of the shadow on screen: a shadow at x 300 and 200
      // wide gives 400.
      const cb::Vector2 at = AnchoredAtScreen(*pieceRect, {screen.x + screen.width / 2, screen.y + screen.height / 2});
      cb::TweenAnchorPos(*pieceRect, at, 0.3f);
    }
    // The growth started by Hold lasts 0.3 seconds, so after a quick drop it would overwrite the
    // shadow's scale set next.
    engine().tweens.Kill(*held);
    held->transform().localScale = shadow->transform().localScale;
    shadow->SetActive(false);
    if (auto* piece = held->GetComponent<Drag>()) piece->placed = true;
    CheckIfComplete();
    return true;
  }
  PlaySound(SoundManager::Sound::WroungAnswer);
  return false;
}

void MatchShadowManager::ShowEffect(cb::GameObject& at) {
  if (!effect) return;
  cb::Rect screen;
  auto* rect = at.GetComponent<cb::RectTransform>();
  // The burst is decoration: without a rect, a screen area or a camera it is skipped and the drop
  // still counts.
  if (!rect || !rect->GetScreenRect(screen) || !effectCamera) return;
  cb::Vector3 world = effectCamera->ScreenToWorldPoint({screen.x + screen.width / 2, screen.y + screen.height / 2, 0});
  cb::GameObject* burst = engine().Instantiate(effect);
  // Only x and y come from the camera; the depth is fixed at 10.
  burst->transform().SetPosition({world.x, world.y, 10});
  burst->SetActive(true);
  engine().Destroy(burst, 2);
}

void MatchShadowManager::CheckIfComplete() {
  minigames::AddCoins(2);
  CountToComplete -= 1;
  // With five pieces the count runs from 5 to 0 over five right drops, paying 10 coins in all, the
  // last drop included.
  if (CountToComplete <= 0) {
    PlaySound(SoundManager::Sound::Win);
    engine().log.Info("Completed");
    StartRoutine(LevelComplete());
  }
}

cb::Routine MatchShadowManager::LevelComplete() {
  co_await cb::EndOfFrame();
  co_await cb::WaitForSeconds(minigames::kFinishedSeconds);
  minigames::ShowFinalPanel();
}

void MatchShadowManager::ResetLeveles() {
  // Leaving a level just finished: its final panel does not follow.
  StopAllRoutines();
  isDraging = false;
  DragSelected = nullptr;
  // Release leaves target set, so the last shadow is forgotten here. CountToComplete is not
  // restored here; OpenLevel does that.
  target = nullptr;
  isMatch = false;
  if (std::vector<Drag*>* pieces = DragObjects(SelectedLevel + 1))
    for (Drag* piece : *pieces)
      if (piece) piece->ResetPiece();
  if (std::vector<cb::GameObject*>* shadows = DropObjects(SelectedLevel + 1))
    for (cb::GameObject* shadow : *shadows)
      if (shadow) shadow->SetActive(true);
}

void MatchShadowManager::BackToLeveles() {
  PlaySound(SoundManager::Sound::Close);
  if (SelectedLevel >= 0 && SelectedLevel < static_cast<int>(Leveles.size()) && Leveles[SelectedLevel])
    Leveles[SelectedLevel]->SetActive(false);
  ResetLeveles();
  if (HomePage) HomePage->gameObject().SetActive(true);
  if (TopPanel) TopPanel->SetActive(false);
  // Setup shrank the buttons to zero, so without this the level page would come back with none
  // visible.
  PopInLevels();
}

void MatchShadowManager::Replay() {
  ResetLeveles();
  // Has to follow the reset: it counts the pieces anew, as a finished level leaves the count at 0.
  OpenLevel();
  engine().log.Info(std::to_string(SelectedLevel));
}

void MatchShadowManager::BackToHome() {
  PlaySound(SoundManager::Sound::Close);
  // Undoes the panel shown in Start before the scene changes.
  minigames::ShowScorePanel(false);
  Globale::isColoring = false;
  if (DisablePanel::instance) DisablePanel::instance->LoadScene("Game", true);
}
