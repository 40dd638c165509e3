// The swatches of the canvas's palette strip: a colour (plain or glitter), a pattern or a
// sticker. A tap reaches the swatch itself, also while its toggle does not react; coin-priced
// swatches ask the wallet first. This is what every swatch has: its locks, icons and price, and
// its toggle.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace cb {
class Text;
class Toggle;
class RectTransform;
}  // namespace cb

class DrawManager;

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
  // A tap, before the locks are looked at.
  virtual void OnTap(DrawManager&) {}
  // A tap that goes to the wallet: nothing is chosen, so whatever the tap flipped is put back.
  virtual void OnPricedTap() {}
  virtual void Choose() = 0;
  virtual void UnlockByCoins() = 0;
  bool locked_ = false;
};
