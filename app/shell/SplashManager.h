// The start-up scene's coordinator: shows the progress bar, creates the catalogue, refreshes the
// promotion list, then hands over to the home scene (or to the scene asked for on the command
// line) once it has loaded.
#pragma once

#include <memory>
#include <string>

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
  cb::Routine CheckCrossPromoVersion();
  cb::Routine GetCrossPromoData();
  // The cached list when its file exists, else the built-in one.
  std::string GetAdInfo() const;

  // Where the version, the list and the promotion pictures are.
  static std::string PromoFileUrl(const std::string& base, const std::string& file);
  static constexpr float RequestTimeout = 3.0f;

 private:
  std::string CachedListPath() const;
};
