// A pattern swatch: a tap chooses the pattern brush with this pattern.
#pragma once

#include "app/canvas/Swatch.h"
#include "engine/render/Texture.h"

namespace cb {
class Image;
}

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
