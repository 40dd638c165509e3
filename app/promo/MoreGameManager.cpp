#include "app/promo/MoreGameManager.h"

#include "app/shell/TracingUtilities.h"
#include "engine/ui/RawImage.h"

cb::Routine MoreGameManager::LoadGames() {
  // One read at a time, in list order; pictures not cached yet are skipped.
  for (size_t i = 0; i < FilesNames.size(); ++i) {
    isLoading = true;
    cb::TexturePtr picture;
    co_await StartRoutine(
        TracingUtilities::ReadCache(engine(), FilesNames[i], [&picture](cb::TexturePtr t) { picture = std::move(t); }));
    if (picture) Games.push_back(std::move(picture));
    isLoading = false;
    co_await cb::WaitUntil([this] { return !isLoading; });
  }
}

void MoreGameManager::Awake() {
  if (!icon || !icon->texture) transform().localScale = {0, 0, 1};
}

void MoreGameManager::OnEnable() { StartRoutine(Cycle()); }

cb::Routine MoreGameManager::Cycle() {
  for (;;) {
    co_await cb::NextFrame();
    // The count is read again at each step: a picture loaded during a pass shows in that pass.
    for (size_t i = 0; i < Games.size(); ++i) {
      co_await cb::WaitForSeconds(SecondsPerPicture);
      cb::Tweens& tweens = engine().tweens;
      cb::Transform& shown = icon ? icon->transform() : transform();
      tweens.ShakeScale(shown, 0.2f, 0.5f, 10, 90, true).OnComplete([this, i, &tweens, &shown] {
        tweens.Scale(shown, 0, 0.1f).OnComplete([this, i, &tweens, &shown] {
          tweens.Scale(shown, 1, 0.1f);
          if (icon && i < Games.size()) {
            icon->texture = Games[i];
            icon->color.a = 1;
            // The first picture: the button opens out and starts taking taps.
            if (transform().localScale.x == 0) tweens.Scale(transform(), 1, 0.2f);
          }
        });
      });
    }
  }
}
