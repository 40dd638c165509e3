// One numbered swatch of the colour-by-numbers strip: the number's colour, the number itself,
// and a check mark once every shape of the number is coloured.
#pragma once

#include "engine/core/Engine.h"

namespace cb {
class Image;
class Text;
}  // namespace cb

class SetNumber final : public cb::Component {
 public:
  cb::Image* image = nullptr;
  cb::Text* text = nullptr;
  cb::GameObject* CheckMark = nullptr;
  int id = 0;
  bool Complete = false;

  void Set(int _id, cb::Color _color);
  void SetComplete();
  void SelectEffect(bool value);
  // The swatch's button: chooses the number unless it is finished.
  void OnClick();
};
