// Which activity's coordinator is running, for the floors below it (the wallet's panels) that
// must call into it. Each coordinator sets its hooks when it starts and clears them on destroy,
// so a lower floor never includes the folder of an activity.
#pragma once

#include <functional>

struct ActivityHooks {
  std::function<void()> backToList;          // CBManager::BackToListeImage, MatchShadowManager::BackToLeveles
  std::function<void()> replay;              // CBManager::Replay, MatchShadowManager::Replay
  std::function<void()> backToMiniGame1;     // canvas: DrawManager::BackToMiniGame1 (stores the artwork)
  std::function<void()> backToMiniGame2;     // canvas: DrawManager::BackToMiniGame2
  std::function<void(bool)> showScorePanel;  // canvas: DrawManager::ShowScorePanel
};

enum class Activity { Canvas, ColoringByNumbers, Shadow, Count };

namespace activity {
// nullptr when that coordinator is not running.
ActivityHooks* Get(Activity which);
// nullptr clears.
void Set(Activity which, ActivityHooks* hooks);
}  // namespace activity
