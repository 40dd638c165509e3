// The sound switch's picture: shows the toggle's own picture while sound is on and hides it
// while muted.
#pragma once

#include "engine/core/Object.h"

namespace cb {
class Toggle;
}

class CustomToggle final : public cb::Component {
 public:
  cb::Toggle* toggle = nullptr;
  void Start() override;

 private:
  void Show(bool muted);
};
