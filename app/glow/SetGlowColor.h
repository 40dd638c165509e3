// One swatch of the glow palette: tapping it picks its colour (or the gradient) and raises it
// above the others.
#pragma once

#include "engine/core/Engine.h"

namespace cb {
class Image;
class RectTransform;
}  // namespace cb

class SetGlowColor final : public cb::Component {
 public:
  static constexpr float Raise = 15, MoveTime = 0.2f;

  cb::Color m_color;
  bool isGradiant = false;
  cb::Vector2 currentPos;
  cb::Image* TopPen = nullptr;

  void Start() override;
  // The swatch's button.
  void OnClick();
  void Set_Color();

 private:
  cb::RectTransform* rect() const;
  void ReadResting();
  bool started_ = false;
};
