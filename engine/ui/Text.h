// A text label: a UTF-8 string in a font at a size (canvas units), coloured and aligned inside
// its rectangle. Its preferred size is the measured text, for a content size fitter.
#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace cb {

class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  FontPtr font;
  float fontSize = 40;
  TextAlign alignment = TextAlign::MiddleCenter;

  void Draw(const UiDrawContext& context, const Rect* clip) override;
  Vector2 PreferredSize() const override;
};

}  // namespace cb
