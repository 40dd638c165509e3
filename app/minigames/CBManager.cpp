/*
 * Runs the colouring-by-numbers activity, from the list of pictures to the final panel.
 * SelectImage opens a picture and its row of numbered swatches, addShape counts the shapes, and
 * SelectShape marks those of one number. Initial then takes one shape off the counts each time,
 * moves on to the next number and starts GameComplete when none is left. ClosePicture undoes all
 * of this and must run before another picture is shown, because the swatches and counts only ever
 * add up.
 */
#include "app/minigames/CBManager.h"

#include <algorithm>

#include "app/minigames/SetNumber.h"
#include "app/minigames/ShapeControlle.h"
#include "app/minigames/Wallet.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/Globale.h"
#include "app/shell/SafeArea.h"
#include "app/shell/SoundManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void CBManager::Awake() {
  instance = this;
  hooks_.backToList = [this] { BackToListeImage(); };
  hooks_.replay = [this] { Replay(); };
  activity::Set(Activity::ColoringByNumbers, &hooks_);
}

// Each registration is withdrawn only if it is still this object's, so one made since by another
// manager survives.
void CBManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  if (activity::Get(Activity::ColoringByNumbers) == &hooks_) activity::Set(Activity::ColoringByNumbers, nullptr);
}

void CBManager::Start() {
  ResizeArea();
  PlacePictures();
  minigames::ShowScorePanel(true);
  if (DisablePanel::instance) DisablePanel::instance->StopLoading();
}

void CBManager::ResizeArea() { safearea::Fit(cb::GetPlatform(engine()), mSafeArea); }

// Scales and centres the pictures' parent. It stops early without a camera, a parent or a real
// screen size, which also keeps the division by the height valid.
void CBManager::PlacePictures() {
  cb::GameObject* cameraObject = engine().Find("Main Camera");
  cb::Camera* camera = cameraObject ? cameraObject->GetComponent<cb::Camera>() : nullptr;
  mainCamera = camera;
  const cb::Platform& platform = cb::GetPlatform(engine());
  const float sw = static_cast<float>(platform.screenWidth()), sh = static_cast<float>(platform.screenHeight());
  if (!camera || !GamePlayParent || sw <= 0 || sh <= 0) return;
  const float worldHeight = 2 * camera->orthographicSize;
  // With orthographicSize 5 on a 1080 by 1920 screen the view is 10 units high and 10 / 1920 *
  // 1080 = 5.625 wide, so the fallback scale below is 0.5625.
  const float worldWidth = worldHeight / sh * sw;
  // Pictures are laid out for a view 10 units wide: each takes the largest square of the room
  // between the bars (SafePosition), centred in it, on a screen of any shape.
  float s = std::min(worldWidth, worldHeight * 1080.0f / 1920.0f) / 10;
  cb::Rect safe;
  if (SafePosition && SafePosition->GetScreenRect(safe)) {
    const cb::Vector3 lo = camera->ScreenToWorldPoint({safe.x, safe.y, 10});
    const cb::Vector3 hi = camera->ScreenToWorldPoint({safe.xMax(), safe.yMax(), 10});
    // An empty or inverted rectangle would give a scale of zero or less, so the fallback scale
    // stays.
    if (hi.x > lo.x && hi.y > lo.y) s = std::min(hi.x - lo.x, hi.y - lo.y) / 10;
    GamePlayParent->transform().SetPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
  }
  GamePlayParent->transform().localScale = {s, s, 0};
}

// Null when no valid picture is selected, so callers must check. The pointer leads into imageInfos
// and does not survive a change to that vector.
ImageInfo* CBManager::Current() {
  if (selectedImageID < 0 || selectedImageID >= static_cast<int>(imageInfos.size())) return nullptr;
  return &imageInfos[selectedImageID];
}

// Finds the k-th live swatch, counting from 1. Right after a replay with three colours the row may
// list three dying and three new ones, and Swatch(1) must give the fourth child.
SetNumber* CBManager::Swatch(int k) const {
  if (!listeOfNumber || k < 1) return nullptr;
  int index = 0;
  for (const auto& child : listeOfNumber->gameObject().children()) {
    if (child->destroyRequested()) continue;  // cleared this frame, still listed until it ends
    if (++index == k) return child->GetComponent<SetNumber>();
  }
  return nullptr;
}

void CBManager::ScrollNumbersToStart() {
  if (!BottomBanner) return;
  if (auto* scroll = BottomBanner->gameObject().GetComponentInChildren<cb::ScrollRect>(true)) {
    // A fling still under way would carry the row off its start again.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(0);
  }
}

void CBManager::BuildNumbers() {
  ImageInfo* info = Current();
  if (!info || !listeOfNumber || !number) return;
  for (size_t k = 1; k <= info->colors.size(); ++k) {
    cb::GameObject* o = engine().Instantiate(number, &listeOfNumber->gameObject());
    o->name = "Number_" + std::to_string(k);
    if (auto* swatch = o->GetComponent<SetNumber>()) {
      // Numbers start at 1 and the vector at 0, so number 1 takes colors[0]. Alpha is forced to 1
      // so that a colour stored as transparent still shows.
      cb::Color c = info->colors[k - 1];
      c.a = 1;
      swatch->Set(static_cast<int>(k), c);
    }
  }
}

void CBManager::SelectImage(int id) {
  if (id < 0 || id >= static_cast<int>(imageInfos.size())) return;
  PlaySound(SoundManager::Sound::Click3);
  selectedImageID = id;
  // 0 stands for no number chosen, as the swatches start at 1.
  selectedID = 0;
  ShowPicture();
}

void CBManager::ShowPicture() {
  if (ButtonBack) ButtonBack->SetActive(true);
  if (ButtonHome) ButtonHome->SetActive(false);
  if (listeImage) listeImage->gameObject().SetActive(false);
  ScrollNumbersToStart();
  BuildNumbers();
  if (ImageInfo* info = Current(); info && info->parent) info->parent->SetActive(true);
  if (BottomBanner) BottomBanner->gameObject().SetActive(true);
}

// Hides the current picture and empties everything counted for it. selectedImageID must still name
// that picture here, and it is kept, which is what lets Replay reopen it.
void CBManager::ClosePicture() {
  // Leaving a picture just finished: its final panel does not follow.
  StopAllRoutines();
  incoloredShape = 0;
  selectedID = 0;
  if (ImageInfo* info = Current(); info && info->parent) info->parent->SetActive(false);
  ClearAllShapes();
  ClearNumbers();
}

void CBManager::addShape(ShapeControlle* shape) {
  shapeControlles.push_back(shape);
  // Reset first, because the Colored test below has to see the state the shape starts in.
  shape->ResetShape();
  shapeInfos[shape->ID] += 1;
  if (!shape->Colored) incoloredShape += 1;
}

// An id without shapes gets a zero entry in the map here; Initial skips it when it looks for the
// next number.
void CBManager::SelectShape(int id) {
  if (shapeInfos[id] == 0) engine().log.Info(std::to_string(id) + " is Complete");
  for (ShapeControlle* shape : shapeControlles) shape->SelectShape(shape->ID == id);
  if (listeOfNumber) {
    for (const auto& child : listeOfNumber->gameObject().children()) {
      if (auto* swatch = child->GetComponent<SetNumber>()) swatch->SelectEffect(swatch->id == id);
    }
  }
  selectedID = id;
}

// Books one newly coloured shape. It is charged to selectedID, so the shape must belong to the
// selected number.
void CBManager::Initial() {
  incoloredShape -= 1;
  shapeInfos[selectedID] -= 1;
  minigames::AddCoins(2);
  const bool numberDone = shapeInfos[selectedID] == 0;
  if (numberDone) {
    engine().log.Info(std::to_string(selectedID) + " is Complete");
    if (SetNumber* swatch = Swatch(selectedID)) swatch->SetComplete();
  }
  // Tested before the move to the next number, since a finished picture has none to move to.
  if (incoloredShape == 0) {
    engine().log.Info("Game Over");
    StartRoutine(GameComplete());
    return;
  }
  if (!numberDone) return;
  // On to the lowest number with shapes left (the map keeps its numbers in order).
  for (const auto& [number, left] : shapeInfos) {
    // With 0 left for number 1, 0 for number 2 and 4 for number 3, the loop passes over the first
    // two and selects 3.
    if (left > 0) {
      SelectShape(number);
      break;
    }
  }
}

cb::Routine CBManager::GameComplete() {
  PlaySound(SoundManager::Sound::Win);
  if (ImageInfo* info = Current(); info && info->parent)
    engine().tweens.ShakeScale(info->parent->transform(), 0.6f, 0.06f, 6, 0, true);
  co_await cb::EndOfFrame();
  co_await cb::WaitForSeconds(minigames::kFinishedSeconds);
  minigames::ShowFinalPanel();
}

void CBManager::ClearAllShapes() {
  shapeControlles.clear();
  // Must be emptied with the list, or the next picture would add its shapes to the old counts and
  // never reach zero.
  shapeInfos.clear();
}

void CBManager::ClearNumbers() {
  if (!listeOfNumber) return;
  for (const auto& child : listeOfNumber->gameObject().children()) {
    // Destroyed objects stay listed until the frame ends, so the old swatches are hidden at once;
    // otherwise a replay would show them beside the new ones.
    child->SetActive(false);
    engine().Destroy(child.get());
  }
}

void CBManager::BackToListeImage() {
  PlaySound(SoundManager::Sound::Close);
  ClosePicture();
  if (ButtonHome) ButtonHome->SetActive(true);
  if (ButtonBack) ButtonBack->SetActive(false);
  if (BottomBanner) BottomBanner->gameObject().SetActive(false);
  if (listeImage) listeImage->gameObject().SetActive(true);
}

void CBManager::Replay() {
  ClosePicture();
  ShowPicture();
}

void CBManager::BackToHome() {
  PlaySound(SoundManager::Sound::Close);
  minigames::ShowScorePanel(false);
  // GameManager::Start reads this flag and would open the colouring book instead of the mode page
  // if it were still set.
  Globale::isColoring = false;
  if (DisablePanel::instance) DisablePanel::instance->LoadScene("Game", true);
}
