// The cycling more-games icon: every 4 s it shakes, shrinks away and comes back as the next of
// the promotion pictures found in the download cache. It never downloads. Until its first
// picture shows, the button is folded to nothing: a control that shows nothing takes no taps.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace cb {
class RawImage;
}

class MoreGameManager final : public cb::Component {
 public:
  std::vector<cb::TexturePtr> Games;
  cb::RawImage* icon = nullptr;
  std::vector<std::string> FilesNames;
  bool isLoading = false;

  void SetGame(const std::string& fName) { FilesNames.push_back(fName); }
  cb::Routine LoadGames();
  void InitGames() { StartRoutine(LoadGames()); }
  void Awake() override;
  void OnEnable() override;

  static constexpr float SecondsPerPicture = 4.0f;

 private:
  cb::Routine Cycle();
};
