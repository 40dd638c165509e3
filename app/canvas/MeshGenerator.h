// The quad every brush dab and sticker is drawn with: two triangles centred on the origin.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

struct MeshGenerator {
  static std::shared_ptr<cb::Mesh> CreateMesh(float width, float height);
  // Rewrites only the six positions.
  static void ChangeMeshSize(cb::Mesh& mesh, float width, float height);
};
