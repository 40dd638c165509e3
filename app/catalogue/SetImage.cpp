/*
 * Runs a category page's picture tile and the picture helpers it shares with the glow tile. A line
 * drawing comes through origine_, a finished picture through LoadManager's queue and
 * OnImageLoaded, and a promotion through FetchPromoPicture. The flags Ad, isloaded and
 * LockedByCoins record which case holds, and OnEnable and OnClick choose their path by them.
 * MyScroll calls OnScroll to switch the picture of a far tile off and on.
 */
#include "app/catalogue/SetImage.h"

#include "app/catalogue/BookHooks.h"
#include "app/catalogue/LoadManager.h"
#include "app/coins/CoinsManager.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/Globale.h"
#include "app/shell/SoundManager.h"
#include "app/shell/StoreLink.h"
#include "app/shell/TracingUtilities.h"
#include "app/shell/UnlockList.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace {
void Show(cb::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

void SetLoadingPlay(cb::GameObject* loading, bool play) {
  if (!loading || loading->childCount() == 0) return;
  if (auto* animator = loading->child(0)->GetComponent<cb::Animator>()) animator->SetBool("play", play);
}

// The ratio is taken before the texture is moved away: 1024 by 768 gives about 1.33. A null
// texture clears the picture and leaves the fitter's ratio as it was.
void ShowFitted(cb::RawImage* image, cb::TexturePtr texture) {
  if (!image) return;
  auto* fit = image->gameObject().GetComponent<cb::AspectRatioFitter>();
  if (fit && texture && texture->width() > 0 && texture->height() > 0)
    fit->aspectRatio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  image->texture = std::move(texture);
}

void FadeInPromoPicture(cb::RawImage* image, cb::GameObject* loading, cb::TexturePtr texture) {
  if (image) {
    image->color = {1, 1, 1, 0};
    ShowFitted(image, std::move(texture));
    cb::TweenFade(*image, 1, 0.1f);
  }
  SetLoadingPlay(loading, false);
  if (loading) loading->SetActive(false);
}

cb::AspectRatioFitter* SetImage::fitter() const {
  return image ? image->gameObject().GetComponent<cb::AspectRatioFitter>() : nullptr;
}

// The tile counts as loaded at once, even with a null texture, so OnEnable starts neither the
// spinner nor a promotion fetch. The path overload relies on this and lets origine_ bring the
// pixels later.
void SetImage::ChargeOrigineImage(cb::TexturePtr texture, bool lockedByCoins, int price) {
  origine_.Set(*this, image, {});
  ShowFitted(image, std::move(texture));
  Show(AdIcon, false);
  Show(CoinsIcon, lockedByCoins);
  if (CoinsText) CoinsText->text = std::to_string(price);
  Ad = false;
  isloaded = true;
  LockedByCoins = lockedByCoins;
  coins = price;
  if (Loading) Loading->SetActive(false);
}

void SetImage::ChargeOrigineImage(const std::string& contentPath, bool lockedByCoins, int price) {
  ChargeOrigineImage(cb::TexturePtr{}, lockedByCoins, price);
  // Set after the call above, which empties origine_; before it, the path would be lost.
  origine_.Set(*this, image, contentPath);
}

// CategoryID must be set before this call, since it chooses the queue. Nothing is read here: the
// spinner stays until a Loader working on that category delivers the file through OnImageLoaded.
void SetImage::ChargeImage(const std::string& fileName) {
  origine_.Set(*this, image, {});
  FileName = fileName;
  Show(AdIcon, false);
  Ad = false;
  isloaded = false;
  if (Loading) Loading->SetActive(true);
  if (LoadManager::instance) LoadManager::instance->AddImage(CategoryID, FileName, this);
}

void SetImage::ChargeImage(bool isAd, const std::string& URlGame, const std::string& fName) {
  if (!isAd) return;
  if (image) {
    image->color = {1, 1, 1, 0};
    // The promotion picture is shown whole (an app's icon and name), fitted when it arrives.
    if (cb::AspectRatioFitter* fit = fitter()) {
      fit->SetEnabled(true);
      fit->aspectMode = cb::AspectMode::FitInParent;
      fit->aspectRatio = 1;
    }
  }
  Ad = true;
  Show(AdIcon, true);
  Show(CoinsIcon, false);
  url = URlGame;
  FileName = fName;
  isloaded = false;
  if (Loading) Loading->SetActive(true);
  // An active tile gets no new enable event, so the fetch is started by hand.
  if (isActiveAndEnabled()) OnEnable();
}

// Each tile starts at a random tilt and turns upright while it pops in after a random delay, so a
// page's tiles do not move in step.
void SetImage::OnEnable() {
  cb::Engine& e = engine();
  cb::Transform& t = transform();
  t.localRotationZ = static_cast<float>(e.random.Range(-180, 180));
  e.tweens.RotateZ(t, 0, 0.3f);
  e.tweens.Scale(t, 1.0f, 0.2f).SetEase(cb::Ease::OutBack).SetDelay(e.random.Range(0.01f, 0.2f));
  if (!isloaded) SetLoadingPlay(Loading, true);
  // A finished picture has a FileName too, but LoadManager reads that one, so Ad must be set as
  // well.
  if (!FileName.empty() && Ad && !isLoading && !isloaded) StartRoutine(FetchPromoPicture());
  origine_.Want(*this, image);
}

void SetImage::OnDisable() {
  // The tweens are killed before scale and rotation are reset; one still running would write over
  // them.
  engine().tweens.Kill(gameObject());
  transform().localScale = {0, 0, 1};
  transform().localRotationZ = 0;
  StopAllRoutines();
  // A page put away keeps no pictures.
  origine_.Drop(*this, image);
}

cb::Routine SetImage::FetchPromoPicture() {
  BookHooks* hooks = book::Get();
  // The cached copy is used unless the book's hooks report newVersion; without hooks the cache is
  // used as well.
  const bool fromCache = !(hooks && hooks->newVersion);
  cb::TexturePtr downloaded;
  co_await StartRoutine(TracingUtilities::Fetch(
      *this, FileName, fromCache,
      [this] {
        engine().log.Info("Download Cross Promo");
        if (Loading) Loading->SetActive(true);
        SetLoadingPlay(Loading, true);
      },
      [&downloaded](cb::TexturePtr t) { downloaded = std::move(t); }));
  if (!downloaded) {
    // Stays waiting, transparent: the next enable tries again.
    isLoading = false;
    co_return;
  }
  ShowPromoPicture(downloaded);
}

void SetImage::ShowPromoPicture(cb::TexturePtr texture) {
  FadeInPromoPicture(image, Loading, std::move(texture));
  isLoading = true;
  isloaded = true;
}

void SetImage::OnImageLoaded(cb::TexturePtr texture) {
  ShowFitted(image, std::move(texture));
  SetLoadingPlay(Loading, false);
  if (Loading) Loading->SetActive(false);
  isloaded = true;
}

// Switches the picture's object and not the tile, so the tile keeps the place that MyScroll
// measures. Activation comes before Want, which does nothing while the image is inactive.
// Promotion tiles are left alone, as origine_ does not hold their picture.
void SetImage::OnScroll(bool visible) {
  if (Ad || !image) return;
  if (image->gameObject().activeSelf() != visible) image->gameObject().SetActive(visible);
  if (visible) origine_.Want(*this, image);
  else origine_.Drop(*this, image);
}

void SetImage::Shake() {
  cb::Transform& t = transform();
  // The scale is set to exactly 1 at the end, whatever the shake left.
  engine().tweens.ShakeScale(t, 0.3f, 0.4f, 10, 90, true).OnComplete([&t] { t.localScale = {1, 1, 1}; });
}

// The coin lock is tested first, then the promotion, and what remains opens the picture. A locked
// tile returns after offering the purchase, so the drawing opens on a later tap.
void SetImage::OnClick() {
  Shake();
  if (LockedByCoins) {
    PlaySound(SoundManager::Sound::ClickButton);
    // The callback may come after the tile is destroyed, so it holds a Ref and checks it.
    cb::Ref<SetImage> self(this);
    if (CoinsManager::instance) CoinsManager::instance->Show(coins, [self] {
        if (self) self->UnlockByCoins();
      });
    return;
  }
  if (Ad) {
    PlaySound(SoundManager::Sound::Click);
    cb::Engine& e = engine();
    DisablePanel::AfterGrownUp(e, [&e, url = url] {
      cb::Platform& platform = cb::GetPlatform(e);
      platform.links().Open(StoreLink(url));
      platform.analytics().Log("CrossPromo_ListImage_Clicks", "Cross_Promo", url);
    });
    return;
  }
  PlaySound(SoundManager::Sound::Click3);
  BookHooks* hooks = book::Get();
  if (hooks && hooks->SetSelectedCategoryID) hooks->SetSelectedCategoryID(CategoryID);
  // The selection is written before Play is called, so that the hook finds the new ids.
  Globale::SelectedImageID = ImageID;
  Globale::SelectedCategoryID = CategoryID;
  if (hooks && hooks->Play) hooks->Play();
}

// Stores the unlock under the category the book reports as selected, or the tile's own when no
// hook answers. Clearing LockedByCoins lets the next tap open the picture.
void SetImage::UnlockByCoins() {
  BookHooks* hooks = book::Get();
  int category = hooks && hooks->SelectedCategoryID ? hooks->SelectedCategoryID() : CategoryID;
  UnlockList::Append(engine().prefs, UnlockList::ImageToken(category, ImageID));
  Show(AdIcon, false);
  Show(CoinsIcon, false);
  LockedByCoins = false;
  Ad = false;
  cb::Ref<SetImage> self(this);
  engine().tweens.DelayedCall(gameObject(), 0.2f, [self] {
    if (self) self->Shake();
  });
}
