// For a scene with nothing to prepare: hides the loading panel as soon as the scene starts.
#pragma once

#include "app/shell/DisablePanel.h"
#include "engine/core/Engine.h"

class SceneReady final : public cb::Component {
 public:
  void Start() override {
    if (DisablePanel::instance) DisablePanel::instance->StopLoading();
  }
};
