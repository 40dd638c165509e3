// The swatches of the canvas's palette strip: a colour (plain or glitter), a pattern or a
// sticker. A tap reaches the swatch itself, also while its toggle does not react; coin-priced
// swatches ask the wallet first.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"

namespace cb {
class Image;
class Text;
class Toggle;
class RectTransform;
}  // namespace cb

// What every swatch has: its locks, icons and price, and its toggle.
class Swatch : public cb::Component, public cb::IPointerClickHandler {
 public:
  bool LockedByCoin = false;
  cb::GameObject* LockedIcon = nullptr;
  int Price = 0;
  cb::GameObject* CoinsIcon = nullptr;
  cb::Text* PriceText = nullptr;
  int ID = 0;

  cb::Toggle* toggle() const;
  cb::RectTransform* rect() const;
  void OnPointerClick(cb::PointerEventData& data) override;

 protected:
  // Clears both locks and hides both icons.
  void ClearLocks();
  virtual void Choose() = 0;
  virtual void UnlockByCoins() = 0;
  bool locked_ = false;
};

class SelectColor final : public Swatch {
 public:
  cb::Image* _image = nullptr;
  cb::Color _color = cb::Color::White();
  bool isGlitter = false;
  bool Locked = false;

  void OnClick();
  // Chooses the colour without a sound and without switching the tool's toggle.
  void Set();
  void UnlockByCoins() override;
  void Unlock();

 protected:
  void Choose() override { OnClick(); }
};

class SelectPattern final : public Swatch {
 public:
  cb::TexturePtr PatternTex;
  bool Locked() const { return locked_; }

  void OnClick(bool withSound);
  void SetPatterne(const cb::TexturePtr& sprite, bool islocked, int id, bool isLockedbycoins, int coins);
  void UnlockByCoins() override;
  cb::Image* image() const;

 protected:
  void Choose() override { OnClick(true); }
};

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
