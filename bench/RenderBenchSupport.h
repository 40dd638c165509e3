// What the renderer's benchmarks share: the options of a quiet engine, and brush dabs drawn as
// the canvas draws them, queued for a paint camera that renders on demand into its target.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/core/TestEngine.h"

namespace cb::bench {

// An engine with its preferences in memory, no log on the terminal and a fixed random seed.
inline EngineOptions QuietOptions() { return test::QuietEngineOptions(1); }

// The paint camera: layer 9 into `target`, `orthographicSize` world units up from its centre,
// nothing cleared, rendered only when asked.
inline Camera* DabCamera(Engine& engine, std::shared_ptr<RenderTexture> target, float orthographicSize) {
  GameObject* camObject = engine.CreateObject("cam2");
  camObject->transform().localPosition = {0, 0, -10};
  auto* camera = camObject->AddComponent<Camera>();
  camera->targetTexture = std::move(target);
  camera->orthographicSize = orthographicSize;
  camera->clearFlags = CameraClear::None;
  camera->cullingMask = 1u << 9;
  camera->SetEnabled(false);  // rendered on demand
  return camera;
}

// One dab: a white square `side` units across, as two triangles with uv 0..1.
inline Mesh DabQuad(float side) {
  const float half = side / 2;
  Mesh quad;
  quad.vertices = {{-half, -half}, {-half, half}, {half, -half}, {half, -half}, {half, half}, {-half, half}};
  quad.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.colors.assign(6, Color::White());
  quad.triangles = {0, 1, 2, 3, 4, 5};
  return quad;
}

// A stroke of 60 dabs along a wave, then the camera's render that draws them.
inline void DrawDabs60(Renderer& renderer, const Mesh& dab, const MaterialPtr& material, Camera& camera) {
  for (int i = 0; i < 60; ++i) {
    const float x = -400 + i * 13.5f, y = -300 + 250 * std::sin(i * 0.1f);
    renderer.DrawMesh(dab, {x, y, 0}, 0, {1, 1, 1}, material, 9, &camera);
  }
  camera.Render();
  benchmark::DoNotOptimize(camera.targetTexture->pixels());
}

}  // namespace cb::bench
