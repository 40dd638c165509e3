/*
 * A scene change runs as a routine: the loading panel goes up, a short wait follows, then the load
 * is started and awaited. The panel is not lowered here when the load ends; it stays until
 * StopLoading is called.
 */
#include "app/shell/DisablePanel.h"

#include "app/shell/Persistent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void DisablePanel::Awake() {
  if (Loading)
    if (auto* rect = Loading->gameObject().GetComponent<cb::RectTransform>()) rect->SetSizeDelta(LoadingSize);
  ClaimPersistentInstance(instance, this);
}

void DisablePanel::Start() {
  if (LoadingPanel) LoadingPanel->SetActive(false);
}

void DisablePanel::LoadScene(const std::string& sceneName, bool showPanel) {
  SceneName = sceneName;
  StartRoutine(StarLoadingScene(showPanel));
}

cb::Routine DisablePanel::StarLoadingScene(bool showPanel) {
  if (LoadingPanel) LoadingPanel->SetActive(true);
  co_await cb::WaitForSeconds(0.9f);
  if (showPanel) ShowPanel();
  // The name is read now: a second request during the wait wins for both.
  co_await StartRoutine(waitLoadingScene(SceneName));
}

// Takes the name by value, so a later write to SceneName cannot alter a load already under way.
cb::Routine DisablePanel::waitLoadingScene(std::string sceneName) {
  auto load = engine().scenes.LoadSceneAsync(sceneName);
  if (!load) co_return;
  co_await load;
}

void DisablePanel::StopLoading() {
  if (LoadingPanel) LoadingPanel->SetActive(false);
}
