// The undo ring of page copies (undo and redo), the trash, and the ways the finished picture
// leaves the canvas.
#include <cstring>

#include "app/canvas/ArtworkWriter.h"
#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/Mathfx.h"
#include "app/canvas/TextureStore.h"
#include "app/share/ShareManager.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/SoundManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

using Sound = SoundManager::Sound;

cb::Routine DrawManager::InitScreenShots() {
  co_await cb::NextFrame();
  UndoElement = PageSnapshots(TextureDimensions.x, TextureDimensions.y, historySize);
}

cb::Routine DrawManager::TakeScreenShots(bool first) {
  // A new change ends the way forward: the pages undone are overwritten from here on.
  Redocount = 0;
  SetRedoInteractable(false);
  ++snapshotsWaiting_;
  // What the change queued for the paint camera is drawn at the end of this frame.
  co_await cb::NextFrame();
  --snapshotsWaiting_;
  if (UndoElement.empty() || !DrawRenderer) co_return;
  ScreenShotsInProgress = true;
  CurrentOrder = Mathfx::IncrementIntLoop(CurrentOrder, 0, historySize);
  if (Undocount < historySize - 1) ++Undocount;
  // Room is made before the copy for all it could add, so the ring never holds more than its
  // bound, not even while a change of the whole page is copied.
  UndoElement.Forget(CurrentOrder);
  KeepHistoryInBounds(UndoElement.MostAddedByTake(*DrawRenderer));
  UndoElement.Take(CurrentOrder, *DrawRenderer);
  KeepHistoryInBounds();
  if (!first) SetUndoInteractable(true);
  ScreenShotsInProgress = false;
}

void DrawManager::KeepHistoryInBounds(size_t incoming) {
  // Steps that share most tiles (strokes, stickers, small fills) fit ten in a fraction of a
  // page each; ten changes of the whole page (glitter over the background, again and again)
  // would hold ten pages. Past the bound, the steps no undo can reach go first (pages undone,
  // then overwritten by a new change), then the oldest ones: the last steps always stay.
  const size_t page = static_cast<size_t>(TextureDimensions.x) * TextureDimensions.y * sizeof(cb::Color32);
  const size_t bound = kHistoryPages * page > incoming ? kHistoryPages * page - incoming : 0;
  if (UndoElement.BytesHeld() <= bound) return;
  // The slot `k` steps back from the page now.
  auto back = [this](int k) { return ((CurrentOrder - k) % historySize + historySize) % historySize; };
  for (int k = Undocount + 1; k < historySize; ++k) UndoElement.Forget(back(k));
  while (Undocount > 1 && UndoElement.BytesHeld() > bound) {
    UndoElement.Forget(back(Undocount));
    --Undocount;
  }
}

void DrawManager::Undo() {
  // The button is off when there is nothing to go back to; a stray call changes nothing.
  if (Undocount <= 0 || UndoElement.empty() || snapshotsWaiting_ > 0) return;
  PlaySound(Sound::Undo);
  CurrentOrder = Mathfx::DecrementIntLoop(CurrentOrder, 0, historySize);
  UndoElement.Restore(CurrentOrder, *DrawRenderer);
  if (--Undocount <= 0) SetUndoInteractable(false);
  // The page just left stays in the slot after this one until a new change takes it.
  ++Redocount;
  SetRedoInteractable(true);
}

void DrawManager::Redo() {
  if (Redocount <= 0 || UndoElement.empty() || snapshotsWaiting_ > 0) return;
  PlaySound(Sound::Undo);
  CurrentOrder = Mathfx::IncrementIntLoop(CurrentOrder, 0, historySize);
  UndoElement.Restore(CurrentOrder, *DrawRenderer);
  ++Undocount;
  SetUndoInteractable(true);
  if (--Redocount <= 0) SetRedoInteractable(false);
}

void DrawManager::AskClear() {
  // One tap never wipes a child's work: the page goes only when the tick is pressed too.
  if (!StarDrawing) return;
  CancelGesture();
  if (!ClearPanel) return;
  PlaySound(Sound::ClickButton);
  ClearPanel->SetActive(true);
}

void DrawManager::CancelClear() {
  if (ClearPanel) ClearPanel->SetActive(false);
  PlaySound(Sound::Click2);
}

void DrawManager::Clear() {
  if (ClearPanel) ClearPanel->SetActive(false);
  if (_MaskTex && DrawRenderer) cb::GetRenderer(engine()).Blit(*_MaskTex, *DrawRenderer);
  CurrentOrder = -1;
  Undocount = -1;
  Redocount = 0;
  SetUndoInteractable(false);
  SetRedoInteractable(false);
  PlaySound(Sound::TrashBin);
  StartRoutine(TakeScreenShots(true));
}

cb::TexturePtr DrawManager::RenderFinishedPicture() {
  if (!_FinalMaterial || !DrawRenderer) return nullptr;
  cb::Renderer& renderer = cb::GetRenderer(engine());
  cb::TexturePtr picture = renderer.RenderToNewTexture(
      TextureDimensions.x, TextureDimensions.y,
      [&](cb::RenderTexture& target) { renderer.MaterialPass(nullptr, target, *_FinalMaterial); });
  // Kept as a still picture rather than a target: the panel shows it smaller than its size, and
  // only a picture that cannot change under the renderer is sampled once at that size instead
  // of every time the page behind the panel twinkles.
  auto still = std::make_shared<cb::Texture>(picture->width(), picture->height(), "FinishedPicture");
  still->TakePixels(*picture);
  return still;
}

void DrawManager::Valide() {
  PlaySound(Sound::Valide);
  SaveCashe();
}

void DrawManager::SaveCashe() {
  cb::TexturePtr picture = RenderFinishedPicture();
  if (ShareDisplay) {
    ShareDisplay->texture = picture;
    ShareDisplay->color.a = 1;
  }
  if (ShareManager::instance) ShareManager::instance->SharedTexture = picture;
  if (SharePanel) SharePanel->SetActive(true);
}

void DrawManager::BackToGamePlay() {
  if (ShareDisplay) ShareDisplay->texture.reset();
  if (SharePanel) SharePanel->SetActive(false);
}

void DrawManager::SaveToGallery() {
  ShareManager* share = ShareManager::instance.get();
  if (!share) return;
  cb::Ref<DrawManager> self(this);
  share->onSaved = [self](bool saved) {
    if (!self) return;
    if (saved) self->FlyToGallery();
    else self->ShowShareFailed();
  };
  share->SaveToGallery();
}

void DrawManager::ShareMyArt() {
  ShareManager* share = ShareManager::instance.get();
  if (!share) return;
  cb::Ref<DrawManager> self(this);
  share->onShareFailed = [self] {
    if (self) self->ShowShareFailed();
  };
  share->ShareYourArt(true);
}

void DrawManager::FlyToGallery() {
  if (!SavedFlight || !GalleryIcon || !ShareDisplay) return;
  cb::GameObject& flight = SavedFlight->gameObject();
  cb::Tweens& tweens = engine().tweens;
  tweens.Kill(flight);
  SavedFlight->texture = ShareDisplay->texture;
  flight.transform().SetPosition(ShareDisplay->transform().position());
  flight.transform().localScale = ShareDisplay->transform().localScale;
  flight.SetActive(true);
  // The picture itself goes: the card is empty until it has landed, then it is back.
  ShareDisplay->color.a = 0;
  cb::Ref<DrawManager> self(this);
  tweens.Move(flight.transform(), GalleryIcon->transform().position(), 0.6f).SetEase(cb::Ease::InOutQuad);
  tweens.Scale(flight.transform(), 0.08f, 0.6f).SetEase(cb::Ease::InOutQuad).OnComplete([self] {
    if (!self || !self->SavedFlight) return;
    self->SavedFlight->gameObject().SetActive(false);
    self->SavedFlight->texture.reset();
    if (self->ShareDisplay) cb::TweenFade(*self->ShareDisplay, 1, 0.3f);
    if (self->GalleryIcon) self->engine().tweens.ShakeScale(self->GalleryIcon->transform(), 0.4f, 0.25f);
  });
}

void DrawManager::ShowShareFailed() {
  if (!ShareFailedSign) return;
  ShareFailedSign->SetActive(true);
  PlaySound(Sound::WroungAnswer);
  cb::Ref<cb::GameObject> sign(ShareFailedSign);
  engine().tweens.DelayedCall(*ShareFailedSign, 2.0f, [sign] {
    if (sign) sign->SetActive(false);
  });
}

bool DrawManager::StoreYourArt(std::function<void(bool kept)> done) {
  CanvasManager* canvas = CanvasManager::instance.get();
  if (!canvas || !DrawRenderer) return false;
  const std::string c = std::to_string(canvas->SelectedCategoryID), i = std::to_string(canvas->SelectedImageID);
  // The page as it is now goes to the writer's thread; this frame only copies the paint (the
  // outline target is drawn only as the page opens, so it goes as it is).
  ArtworkWriter::Page page;
  page.paint = std::make_shared<cb::RenderTexture>(DrawRenderer->width(), DrawRenderer->height(), "StoredPage");
  std::memcpy(page.paint->pixels(), DrawRenderer->pixels(),
              static_cast<size_t>(DrawRenderer->width()) * DrawRenderer->height() * sizeof(cb::Color32));
  page.outline = CanvasRenderer;
  page.folder = TextureStore::filePath(engine());
  page.imageTag = c + "_image_" + i;
  page.displayTag = c + "_display_" + i;
  page.outlineDigest = canvas->OutlineDigest();
  ArtworkWriter::Of(engine()).Store(std::move(page), std::move(done));
  return true;
}

bool DrawManager::RenderYourArt() {
  bool kept = false;
  if (!StoreYourArt([&kept](bool k) { kept = k; })) return false;
  ArtworkWriter::Of(engine()).Finish();
  return kept;
}

void DrawManager::KeepOnQuit() {
  // Before the page is ready the paint target holds no work of the child's (and storing it
  // would replace the stored picture with a clean page).
  if (!StarDrawing) return;
  StopAllRoutines();
  snapshotsWaiting_ = 0;
  // The process is about to end: the picture is on disk before it does.
  RenderYourArt();
  ResetAllSettings();
}

void DrawManager::KeepOnBackground() {
  // The platform may end an app in the background without a word: stored before it goes.
  if (StarDrawing) RenderYourArt();
}

void DrawManager::LeaveFor(const char* scene, bool withSound) {
  if (leaving_) return;  // a second tap while the picture is being stored
  if (withSound) PlaySound(Sound::Close);
  const bool ready = StarDrawing;
  // A pending undo snapshot is dropped with the rest.
  StopAllRoutines();
  snapshotsWaiting_ = 0;
  if (CanvasManager::instance) CanvasManager::instance->StopAllRoutines();
  // Only a page that was open for painting is stored: a page still loading, or one too small
  // to colour, leaves the stored picture as it is. The scene changes once the picture is stored
  // (a few frames on), so the book finds its new thumbnail.
  leaving_ = true;
  cb::Ref<DrawManager> self(this);
  auto stored = [self, scene](bool kept) {
    if (self) self->LeftFor(scene, kept);
  };
  const bool storing = ready && StoreYourArt(stored);
  ResetAllSettings();
  if (!storing) LeftFor(scene, !ready);
}

void DrawManager::LeftFor(const char* scene, bool kept) {
  if (!kept && NotKeptSign) {
    StartRoutine(ShowNotKeptThenLoad(scene));
    return;
  }
  if (CanvasManager::instance) CanvasManager::instance->LoadWithReturnFlag(scene);
}

cb::Routine DrawManager::ShowNotKeptThenLoad(std::string scene) {
  // The child sees the picture could not be kept before the book shows the old one.
  NotKeptSign->SetActive(true);
  PlaySound(Sound::WroungAnswer);
  co_await cb::WaitForSeconds(2);
  if (CanvasManager::instance) CanvasManager::instance->LoadWithReturnFlag(scene);
}

void DrawManager::BackWithoutSave() { LeaveFor(scenes::Game, true); }
void DrawManager::BackToMiniGame1() { LeaveFor(scenes::ColoringByNumbers, false); }
void DrawManager::BackToMiniGame2() { LeaveFor(scenes::Shadow, false); }
