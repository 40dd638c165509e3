// The overlay's promotion and rate-us panels: when one pops up on a change of scene, which
// promotion is chosen, and what following or closing one does.
#include <algorithm>

#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/SoundManager.h"
#include "app/shell/StoreLink.h"
#include "engine/platform/Platform.h"

namespace {

std::string AdKey(const cb::GameObject& panel) { return std::string(keys::AdPrefix) + panel.name; }

constexpr const char* kNoGate = "No parental gate: the link stays closed";

}  // namespace

void DisablePanel::ShowPanel() {
  const int call = ShowingCount;
  ShowingCount = call + 1;
  if (call == 2 || call == 5) {
    if (AdPanels.empty())
      ShowRateUsUnlessRated();
    else
      ShowAdPanelUnlessFollowed();
  } else if (call == 8) {
    if (!engine().prefs.HasKey(keys::RateUs))
      ShowRateUsUnlessRated();
    else if (!AdPanels.empty())
      ShowAdPanelUnlessFollowed();
    ShowingCount = 0;
  }
}

cb::GameObject* DisablePanel::ChooseAdPanel() {
  cb::Random& random = engine().random;
  auto pick = [&] { return AdPanels[random.Range(0, static_cast<int>(AdPanels.size()))]; };
  cb::GameObject* chosen = pick();
  if (!engine().prefs.HasKey(AdKey(*chosen))) return chosen;
  // Panels already followed drop out for this run; the last one picked is returned even when
  // followed, and the caller then shows nothing.
  while (!AdPanels.empty()) {
    chosen = pick();
    if (!engine().prefs.HasKey(AdKey(*chosen))) return chosen;
    AdPanels.erase(std::find(AdPanels.begin(), AdPanels.end(), chosen));
  }
  return chosen;
}

void DisablePanel::ShowAdPanelUnlessFollowed() {
  AdPanel = ChooseAdPanel();
  if (AdPanel && !engine().prefs.HasKey(AdKey(*AdPanel))) ShowPopUp(AdPanel);
}

void DisablePanel::ShowRateUsUnlessRated() {
  if (RateUsPanel && !engine().prefs.HasKey(keys::RateUs)) ShowPopUp(RateUsPanel);
}

void DisablePanel::ShowPopUp(cb::GameObject* panel) {
  panel->SetActive(true);
  // The card grows out of the middle of the screen, so the child sees where it came from.
  if (cb::GameObject* card = panel->childCount() > 0 ? panel->child(0) : nullptr) {
    card->transform().localScale = {0, 0, 1};
    engine().tweens.Scale(card->transform(), 1.0f, 0.3f).SetEase(cb::Ease::OutBack);
  }
}

void DisablePanel::OpenLink(const std::string& identifier) {
  cb::GameObject* panel = AdPanel;
  AfterGrownUp([this, panel, identifier] {
    if (panel) {
      engine().prefs.SetInt(AdKey(*panel), 0);
      AdPanels.erase(std::remove(AdPanels.begin(), AdPanels.end(), panel), AdPanels.end());
      panel->SetActive(false);
    }
    cb::Platform& platform = cb::GetPlatform(engine());
    platform.links().Open(StoreLink(identifier));
    platform.analytics().Log("Ad_Panel_Clicks", "Ad_Panel", identifier);
  });
}

void DisablePanel::HideAdPanel() {
  PlaySound(SoundManager::Sound::Close);
  if (AdPanel) AdPanel->SetActive(false);
}

void DisablePanel::HideRateUsPanel() {
  PlaySound(SoundManager::Sound::Close);
  if (RateUsPanel) RateUsPanel->SetActive(false);
}

void DisablePanel::RateUs() {
  AfterGrownUp([this] {
    RateThisApp(engine());
    if (RateUsPanel) RateUsPanel->SetActive(false);
  });
}

void DisablePanel::AfterGrownUp(cb::Engine& engine, std::function<void()> action) {
  if (instance)
    instance->AfterGrownUp(std::move(action));
  else
    engine.log.Info(kNoGate);
}

void DisablePanel::AfterGrownUp(std::function<void()> action) {
  if (AskGrownUp)
    AskGrownUp(std::move(action));
  else
    engine().log.Info(kNoGate);
}
