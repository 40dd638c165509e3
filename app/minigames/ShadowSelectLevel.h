// A level button of match the shadow.
#pragma once

#include "engine/core/Engine.h"

class ShadowSelectLevel final : public cb::Component {
 public:
  int IdLevel = 1;
  void OnClick();
};
