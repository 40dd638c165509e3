// Turns a prepared picture into playable shapes: each child container of `parent` holds its
// number label (child 0, whose name starts with the number and "_") and its shape (child 1, a
// sprite with an outline collider). The shape gets a ShapeControlle of that number, a
// transparent white tint and a material of its own from `effect`.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

class InitialImages final : public cb::Component {
 public:
  cb::GameObject* parent = nullptr;
  bool StarNow = false;
  // Makes the shapes' material: each shape needs its own instance, since its highlight is its own.
  std::function<cb::MaterialPtr()> effect;

  void Update() override;
  // Prepares every container now.
  void Run();
};
