// The undo ring of page copies, the trash, and the ways the finished picture leaves the canvas.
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

using Sound = SoundManager::Sound;

cb::Routine DrawManager::InitScreenShots() {
  co_await cb::NextFrame();
  UndoElement.clear();
  for (int i = 0; i < historySize; ++i) {
    UndoElement.push_back({std::make_shared<cb::RenderTexture>(TextureDimensions.x, TextureDimensions.y, "UndoPage")});
    // Written once now, behind the loading panel, so that no snapshot waits for fresh pages.
    UndoElement.back().Page->Fill({0, 0, 0, 0});
  }
}

cb::Routine DrawManager::TakeScreenShots(bool first) {
  // What the change queued for the paint camera is drawn at the end of this frame.
  co_await cb::NextFrame();
  if (UndoElement.empty() || !DrawRenderer) co_return;
  ScreenShotsInProgress = true;
  CurrentOrder = Mathfx::IncrementIntLoop(CurrentOrder, 0, historySize);
  cb::RenderTexture& slot = *UndoElement[CurrentOrder].Page;
  slot.DiscardContents();
  cb::GetRenderer(engine()).Blit(*DrawRenderer, slot);
  if (Undocount < historySize - 1) ++Undocount;
  if (!first) SetUndoInteractable(true);
  ScreenShotsInProgress = false;
}

void DrawManager::Undo() {
  // The button is off when there is nothing to go back to; a stray call changes nothing.
  if (Undocount <= 0 || UndoElement.empty()) return;
  PlaySound(Sound::Undo);
  CurrentOrder = Mathfx::DecrementIntLoop(CurrentOrder, 0, historySize);
  cb::GetRenderer(engine()).Blit(*UndoElement[CurrentOrder].Page, *DrawRenderer);
  if (--Undocount <= 0) SetUndoInteractable(false);
}

void DrawManager::Clear() {
  if (_MaskTex && DrawRenderer) cb::GetRenderer(engine()).Blit(*_MaskTex, *DrawRenderer);
  CurrentOrder = -1;
  Undocount = -1;
  SetUndoInteractable(false);
  PlaySound(Sound::TrashBin);
  StartRoutine(TakeScreenShots(true));
}

cb::TexturePtr DrawManager::RenderFinishedPicture() {
  if (!_FinalMaterial || !DrawRenderer) return nullptr;
  cb::Renderer& renderer = cb::GetRenderer(engine());
  cb::TexturePtr picture = renderer.RenderToNewTexture(
      TextureDimensions.x, TextureDimensions.y,
      [&](cb::RenderTexture& target) { renderer.MaterialPass(nullptr, target, *_FinalMaterial); });
  picture->name = "FinishedPicture";
  return picture;
}

void DrawManager::Valide() {
  PlaySound(Sound::Valide);
  SaveCashe();
}

void DrawManager::SaveCashe() {
  cb::TexturePtr picture = RenderFinishedPicture();
  if (ShareDisplay) ShareDisplay->texture = picture;
  if (ShareManager::instance) ShareManager::instance->SharedTexture = picture;
  if (SharePanel) SharePanel->SetActive(true);
}

void DrawManager::BackToGamePlay() {
  if (ShareDisplay) ShareDisplay->texture.reset();
  if (SharePanel) SharePanel->SetActive(false);
}

void DrawManager::SaveToGallery() {
  if (ShareManager::instance) ShareManager::instance->SaveToGallery();
}

void DrawManager::ShareMyArt() {
  if (ShareManager::instance) ShareManager::instance->ShareYourArt(true);
}

void DrawManager::RenderYourArt() {
  CanvasManager* canvas = CanvasManager::instance.get();
  if (!canvas) return;
  const std::string c = std::to_string(canvas->SelectedCategoryID), i = std::to_string(canvas->SelectedImageID);
  ShareTexture = RenderFinishedPicture();
  TextureStore::WriteArtwork(engine(), c + "_image_" + i, c + "_display_" + i, ShareTexture.get());
  ShareTexture.reset();
}

void DrawManager::LeaveFor(const char* scene, bool withSound) {
  if (withSound) PlaySound(Sound::Close);
  // A pending undo snapshot is dropped with the rest.
  StopAllRoutines();
  if (CanvasManager::instance) CanvasManager::instance->StopAllRoutines();
  RenderYourArt();
  ResetAllSettings();
  if (CanvasManager::instance) CanvasManager::instance->LoadWithReturnFlag(scene);
}

void DrawManager::BackWithoutSave() { LeaveFor(scenes::Game, true); }
void DrawManager::BackToMiniGame1() { LeaveFor(scenes::ColoringByNumbers, false); }
void DrawManager::BackToMiniGame2() { LeaveFor(scenes::Shadow, false); }
