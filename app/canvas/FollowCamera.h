// Keeps a camera looking exactly where another one looks (position and size). The colouring
// page's sparkles are drawn by such a camera so they show above the picture at any zoom.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

class FollowCamera final : public cb::Component {
 public:
  cb::Camera* source = nullptr;

  void LateUpdate() override {
    auto* self = gameObject().GetComponent<cb::Camera>();
    if (!source || !self) return;
    self->orthographicSize = source->orthographicSize;
    cb::Vector3 p = source->transform().position();
    transform().SetPosition({p.x, p.y, p.z});
  }
};
