// The persistent overlay: its loading panel covers every change of scene, and its scene loader
// is the one way scenes are changed after start-up. Also carries the parental gate and the
// promotion panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell/GrownUpGate.h"
#include "engine/core/Engine.h"

namespace cb {
class Image;
}

class DisablePanel final : public cb::Component {
 public:
  static inline cb::Ref<DisablePanel> instance;

  cb::GameObject* LoadingPanel = nullptr;
  GrownUpGate* parental = nullptr;  // the overlay's ParentalGate
  std::vector<cb::GameObject*> AdPanels;
  cb::GameObject* AdPanel = nullptr;
  cb::GameObject* RateUsPanel = nullptr;
  int ShowingCount = 0;
  cb::Image* Loading = nullptr;
  cb::Vector2 LoadingSize{400, 400};
  std::string SceneName;

  void Awake() override;
  void Start() override;

  // Shows the loading panel, waits 0.9 s, optionally offers a promotion panel, then loads the
  // scene named by SceneName at that moment.
  void LoadScene(const std::string& sceneName, bool showPanel);
  cb::Routine StarLoadingScene(bool showPanel);
  cb::Routine waitLoadingScene(std::string sceneName);
  // Called by each scene once it is ready to be seen.
  void StopLoading();
  // Every third call of a cycle of nine offers a promotion panel or the rate-us panel, each
  // only until the user has followed it once.
  void ShowPanel();
  // Handlers of the promotion panels (the argument is the promoted package id) and the rate-us panel.
  void OpenLink(const std::string& identifier);
  void HideAdPanel();
  void RateUs();
  // The rate-us card's close button.
  void HideRateUsPanel();

  // Store, rating and promotion links leave the app, so a grown-up answers the parental gate
  // first. The overlay's layout wires this to the gate; unwired, no link is opened.
  std::function<void(std::function<void()> action)> AskGrownUp;
  void AfterGrownUp(std::function<void()> action);
  // The same from anywhere: nothing opens while there is no overlay.
  static void AfterGrownUp(cb::Engine& engine, std::function<void()> action);

 private:
  cb::GameObject* ChooseAdPanel();
  void ShowAdPanelUnlessFollowed();
  void ShowRateUsUnlessRated();
  void ShowPopUp(cb::GameObject* panel);
};
