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
  // The tap flipped this swatch's own toggle: the ring goes back to the chosen sticker.
  void OnPricedTap() override { RingOnChosen(); }

 private:
  // One ring, on the chosen sticker: a tap flips a toggle of its own (the stickers share no
  // group), so each is set here.
  static void RingOnChosen();
};
