// Meshes: triangle lists with positions, texture coordinates and colours, changed in place.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;  // three indexes a triangle
  bool markedDynamic = false;       // a hint that the mesh changes often
};

}  // namespace cb
