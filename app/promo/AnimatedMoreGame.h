// The animated more-games button: a sunburst turning behind an icon that changes now and then
// among the catalogue's built-in more-games pictures.
#pragma once

#include "engine/core/Engine.h"

namespace cb {
class Image;
}

class AnimatedMoreGame final : public cb::Component {
 public:
  // Empty: the icon never changes.
  cb::Image* icon = nullptr;
  cb::Image* Sol = nullptr;
  float Speed = 0.01f;
  float TimeBetween = 3.0f;
  float CurrentTime = 0;
  float Rotation = 0;

  void Start() override;
  void Update() override;

 private:
  void ShowRandomIcon();
};
