#include "app/promo/MoreGame.h"

#include "app/shell/DisablePanel.h"
#include "app/shell/SoundManager.h"
#include "app/shell/TracingUtilities.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTweens.h"

void MoreGame::SetGame(const std::string& fName, const std::string& url) {
  FileName = fName;
  if (Download) Download->onClick.AddListener([this, url] { Onclick(url); });
}

void MoreGame::Onclick(const std::string& url) {
  PlaySound(SoundManager::Sound::Close);
  engine().tweens.Scale(transform(), 0.8f, 0.1f).OnComplete([this] { transform().localScale = {1, 1, 1}; });
  cb::Engine& e = engine();
  DisablePanel::AfterGrownUp(e, [&e, url] {
    cb::Platform& platform = cb::GetPlatform(e);
    platform.links().Open("market://details?id=" + url);
    platform.analytics().Log("Cross_Promo_Clicks", "Cross_Promo", url);
  });
}

void MoreGame::OnEnable() {
  if (FileName.empty()) return;
  SetLoadingPlay(true);
  if (isLoading) return;
  // A read or download in flight when the tile was disabled is dropped; this starts over.
  StartRoutine(LoadPicture());
}

cb::Routine MoreGame::LoadPicture() {
  cb::TexturePtr picture;
  // A download keeps the picture in the cache for the next tile that shows it.
  co_await StartRoutine(TracingUtilities::Fetch(
      *this, FileName, true, [this] { if (Loading) Loading->SetActive(true); },
      [&picture](cb::TexturePtr t) { picture = std::move(t); }));
  if (!picture) {
    // The indicator stays; the next enable tries the cache and the server again.
    isLoading = false;
    co_return;
  }
  ShowPicture(picture);
}

void MoreGame::ShowPicture(cb::TexturePtr picture) {
  if (icon) {
    icon->color = {1, 1, 1, 0};
    icon->texture = std::move(picture);
    cb::TweenFade(*icon, 1, 0.1f);
  }
  SetLoadingPlay(false);
  if (Loading) Loading->SetActive(false);
  isLoading = true;
}

void MoreGame::SetLoadingPlay(bool play) {
  if (!Loading || Loading->childCount() == 0) return;
  if (auto* animator = Loading->child(0)->GetComponent<cb::Animator>()) animator->SetBool("play", play);
}
