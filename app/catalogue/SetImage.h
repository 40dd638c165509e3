// A picture tile of a category page: the line drawing (free or with a coin price), the child's
// coloured thumbnail of a finished picture, or a promotion tile for another app.
#pragma once

#include <string>

#include "app/catalogue/ShownPicture.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace cb {
class AspectRatioFitter;
class Image;
class RawImage;
class Text;
}  // namespace cb

// The loading indicator's animation: its first child spins while "play" is on.
void SetLoadingPlay(cb::GameObject* loading, bool play);
// A promotion picture that has arrived: faded in over the transparent tile, the spinner gone.
void FadeInPromoPicture(cb::RawImage* image, cb::GameObject* loading, cb::TexturePtr texture);
// Shows `texture` in `image`, whose aspect-ratio fitter (if it has one) takes the texture's
// proportions: a tile's picture is fitted whole inside its area, never stretched or cropped.
void ShowFitted(cb::RawImage* image, cb::TexturePtr texture);

class SetImage final : public cb::Component {
 public:
  int ImageID = 0;
  cb::RawImage* image = nullptr;
  bool LockedByCoins = false;
  cb::GameObject* Loading = nullptr;
  bool Ad = false;
  cb::Image* AdIcon = nullptr;
  cb::Image* CoinsIcon = nullptr;
  cb::Text* CoinsText = nullptr;
  int coins = 0;
  std::string FileName;
  bool isLoading = false;
  std::string url;
  bool isloaded = false;
  int CategoryID = 0;
  // Shown on the blank page of a category until the child has drawn on it.
  cb::GameObject* FreeDrawing = nullptr;

  // Keeps `image` at its picture's proportions inside the tile.
  cb::AspectRatioFitter* fitter() const;

  void ChargeOrigineImage(cb::TexturePtr texture, bool lockedByCoins, int coins);
  // The same for a line drawing of the content (a path under content/): it is read on another
  // thread, at the size the tile shows it, whenever the tile's picture is shown, and let go when
  // it is not (a tile far from the view, a page put away), so the book holds only the pictures
  // near what the child sees and no frame waits for one.
  void ChargeOrigineImage(const std::string& contentPath, bool lockedByCoins, int coins);
  void ChargeImage(const std::string& fileName);
  void ChargeImage(bool isAd, const std::string& URlGame, const std::string& fName);
  void OnImageLoaded(cb::TexturePtr texture);
  void OnScroll(bool visible);
  void UnlockByCoins();
  void OnClick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  cb::Routine FetchPromoPicture();
  ShownPicture origine_;  // the line drawing shown, when it is one of the content
  void ShowPromoPicture(cb::TexturePtr texture);
  void Shake();
};
