#include "app/promo/MoreGame.h"

#include "app/catalogue/SetImage.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/SoundManager.h"
#include "app/shell/StoreLink.h"
#include "app/shell/TracingUtilities.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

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
    platform.links().Open(StoreLink(url));
    platform.analytics().Log("Cross_Promo_Clicks", "Cross_Promo", url);
  });
}

void MoreGame::OnEnable() {
  if (FileName.empty()) return;
  SetLoadingPlay(Loading, true);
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
  FadeInPromoPicture(icon, Loading, std::move(picture));
  isLoading = true;
}
