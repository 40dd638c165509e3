// One tile of the more-games list: the promoted app's picture, read from the download cache or
// fetched from the promotion server, and a tap that opens its store page (behind the grown-ups'
// gate).
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace cb {
class Button;
class RawImage;
}  // namespace cb

class MoreGame final : public cb::Component {
 public:
  cb::RawImage* icon = nullptr;
  cb::Button* Download = nullptr;
  std::string FileName;
  // True once the picture is shown.
  bool isLoading = false;
  // Its first child's animator has the bool "play".
  cb::GameObject* Loading = nullptr;

  void SetGame(const std::string& fName, const std::string& url);
  void Onclick(const std::string& url);
  void OnEnable() override;

 private:
  cb::Routine LoadPicture();
};
