// A sticker swatch: a tap chooses the sticker and lifts its swatch above the others.
#pragma once

#include "app/canvas/Swatch.h"
#include "engine/render/Texture.h"

namespace cb {
class Image;
}

class SelectSticker final : public Swatch {
 public:
  cb::TexturePtr StickerTex;
  bool Selected = false;
  cb::RectTransform* rectTransform = nullptr;
  bool Locked() const { return locked_; }

  void OnClick(bool withSound);
  void SetSticker(const cb::TexturePtr& sprite, bool islocked, int id, bool isLockedbycoins, int coins);
  void UnlockByCoins() override;
  cb::Image* image() const;

 protected:
  void Choose() override { OnClick(true); }
};
