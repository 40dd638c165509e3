/*
 * Builds a rectangle from six unshared corners and resizes it in place; CreateMesh fills in what
 * stays fixed and leaves the positions to ChangeMeshSize.
 */
#include "app/canvas/MeshGenerator.h"

std::shared_ptr<cb::Mesh> MeshGenerator::CreateMesh(float width, float height) {
  auto mesh = std::make_shared<cb::Mesh>();
  mesh->vertices.resize(6);
  mesh->uv = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->colors.assign(6, cb::Color::White());
  mesh->triangles = {0, 1, 2, 3, 4, 5};
  mesh->markedDynamic = true;
  ChangeMeshSize(*mesh, width, height);
  return mesh;
}

void MeshGenerator::ChangeMeshSize(cb::Mesh& mesh, float width, float height) {
  float hw = width / 2, hh = height / 2;
  // The corner order must match the uv list in CreateMesh, or the texture is scrambled.
  mesh.vertices = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
}
