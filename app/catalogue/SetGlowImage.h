// A tile of the glow book: a glow picture that opens the glow scene, or a promotion tile.
#pragma once

#include <string>

#include "app/catalogue/ShownPicture.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace cb {
class Image;
class RawImage;
}  // namespace cb

class SetGlowImage final : public cb::Component {
 public:
  cb::RawImage* image = nullptr;
  int ImageID = 0;
  bool Ad = false;
  cb::Image* AdIcon = nullptr;
  cb::GameObject* Loading = nullptr;
  std::string FileName;
  bool isLoading = false;
  std::string url;

  void ChargeImage(cb::TexturePtr texture, int id);
  // A glow picture of the content (a path under content/), read while the tile is shown at the
  // size it shows it (see ShownPicture.h).
  void ChargeImage(const std::string& contentPath, int id);
  void ChargeImage(bool isAd, const std::string& URlGame, const std::string& fName);
  void OnClick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  cb::Routine FetchPromoPicture();
  void ShowPromoPicture(cb::TexturePtr texture);
  ShownPicture picture_;
};
