// A colour swatch, plain or glitter: a tap chooses the colour and the brush, and switches the
// page back to drawing even while the swatch is locked.
#pragma once

#include "app/canvas/Swatch.h"

namespace cb {
class Image;
}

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
  void OnTap(DrawManager& painter) override;
  void Choose() override { OnClick(); }
};
