// Folder app/promo, above coins: the start-up scene, the promotion list and its views, the
// parental gate, reminders. May include catalogue (the start-up builds it), coins, shell, engine/.
//
// The start-up scene's coordinator: shows the progress bar, creates the catalogue, refreshes the
// promotion list, waits up to 2 s for a preference store that another program holds, then hands
// over to the home scene (or to the scene asked for on the command line) once it has loaded.
#pragma once

#include <memory>
#include <string>

#include "app/promo/CrossPromo.h"
#include "engine/core/Engine.h"

namespace cb {
class Image;
class Tween;
}  // namespace cb

class SplashManager final : public cb::Component {
 public:
  static inline cb::Ref<SplashManager> instance;

  cb::Image* fill = nullptr;
  cb::GameObject* ProgressBar = nullptr;
  // The built-in promotion list.
  std::string adInfo;
  // The scene to hand over to; empty: build index 1, the home scene.
  std::string firstScene;

  void Awake() override;
  void Start() override;

  cb::Routine StartUp();
  // Leaves the list to use in Globale::adInfo, whatever happens.
  cb::Routine CheckCrossPromoVersion() { return crossPromo_.CheckCrossPromoVersion(); }
  cb::Routine GetCrossPromoData(float version) { return crossPromo_.GetCrossPromoData(version); }
  // The cached list when its file exists, else the built-in one.
  std::string GetAdInfo() const { return crossPromo_.GetAdInfo(); }

 private:
  CrossPromo crossPromo_{*this, adInfo};
};
