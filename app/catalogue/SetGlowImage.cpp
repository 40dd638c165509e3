/*
 * Runs a glow book tile, filled by one of the ChargeImage overloads with a texture, a content path
 * or a promotion picture. OnEnable pops the tile in and starts whichever read is still needed;
 * OnDisable stops the work and lets a content picture go. OnClick either calls the Glow hook or
 * opens the promotion's link.
 */
#include "app/catalogue/SetGlowImage.h"

#include "app/catalogue/BookHooks.h"
#include "app/catalogue/SetImage.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/Globale.h"
#include "app/shell/SoundManager.h"
#include "app/shell/StoreLink.h"
#include "app/shell/TracingUtilities.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void SetGlowImage::ChargeImage(const std::string& contentPath, int id) {
  // The path has to be set after this call: the texture overload clears picture_, so the other
  // order would drop the new picture at once.
  ChargeImage(cb::TexturePtr{}, id);
  picture_.Set(*this, image, contentPath);
}

void SetGlowImage::ChargeImage(cb::TexturePtr texture, int id) {
  picture_.Set(*this, image, {});
  ShowFitted(image, std::move(texture));
  ImageID = id;
  Ad = false;
  if (AdIcon) AdIcon->gameObject().SetActive(false);
  if (Loading) Loading->SetActive(false);
}

void SetGlowImage::ChargeImage(bool isAd, const std::string& URlGame, const std::string& fName) {
  if (!isAd) return;
  if (image) {
    image->color = {1, 1, 1, 0};
    if (cb::GameObject* parent = image->gameObject().parent())
      if (auto* back = parent->GetComponent<cb::Image>()) back->color = {1, 1, 1, 1};
    // The promotion picture is shown whole, fitted when it arrives (FadeInPromoPicture).
    auto* fit = image->gameObject().GetComponent<cb::AspectRatioFitter>();
    if (!fit) fit = image->gameObject().AddComponent<cb::AspectRatioFitter>();
    fit->aspectMode = cb::AspectMode::FitInParent;
    fit->aspectRatio = 1;
  }
  Ad = true;
  if (AdIcon) AdIcon->gameObject().SetActive(true);
  url = URlGame;
  FileName = fName;
  if (Loading) Loading->SetActive(true);
  SetLoadingPlay(Loading, true);
  // A tile already enabled gets no further OnEnable from the engine, so it is called here to start
  // the fetch. An inactive tile starts its fetch when it is enabled.
  if (isActiveAndEnabled()) OnEnable();
}

void SetGlowImage::OnEnable() {
  cb::Engine& e = engine();
  e.tweens.Scale(transform(), 1.0f, 0.2f).SetEase(cb::Ease::OutBack).SetDelay(e.random.Range(0.01f, 0.2f));
  // Here isLoading means that the promotion picture has been shown, so later enables do not fetch
  // it again.
  if (!FileName.empty() && Ad && !isLoading) {
    if (Loading) Loading->SetActive(true);
    SetLoadingPlay(Loading, true);
    StartRoutine(FetchPromoPicture());
  }
  picture_.Want(*this, image);
}

void SetGlowImage::OnDisable() {
  engine().tweens.Kill(gameObject());
  // The next OnEnable scales up from this zero, which makes the pop-in.
  transform().localScale = {0, 0, 1};
  if (Loading) Loading->SetActive(false);
  // A fetch cut off here leaves isLoading false, so the next enable starts it again.
  StopAllRoutines();
  picture_.Drop(*this, image);
}

cb::Routine SetGlowImage::FetchPromoPicture() {
  cb::TexturePtr picture;
  co_await StartRoutine(TracingUtilities::Fetch(*this, FileName, true, nullptr,
                                                [&picture](cb::TexturePtr t) { picture = std::move(t); }));
  if (!picture) {
    isLoading = false;
    co_return;
  }
  ShowPromoPicture(std::move(picture));
}

void SetGlowImage::ShowPromoPicture(cb::TexturePtr texture) {
  FadeInPromoPicture(image, Loading, std::move(texture));
  isLoading = true;
}

void SetGlowImage::OnClick() {
  Globale::GlowImageSelected = ImageID;
  if (!Ad) {
    if (BookHooks* hooks = book::Get(); hooks && hooks->Glow) hooks->Glow();
    return;
  }
  PlaySound(SoundManager::Sound::Click);
  cb::Engine& e = engine();
  // The address is copied into the callback, which therefore does not need the tile to exist when
  // it runs.
  DisablePanel::AfterGrownUp(e, [&e, url = url] { cb::GetPlatform(e).links().Open(StoreLink(url)); });
}
