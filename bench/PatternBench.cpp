// The pattern brush's dabs at each brush size: the tile drawn at its own size (70) and scaled to
// the brush (25, 40), so a small dab shows whole motifs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/canvas/PaintShader.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace cb {
namespace {

void BM_PatternDabs60(benchmark::State& state) {
  EngineOptions options;
  options.prefsPath = ":memory:";
  options.logToStderr = false;
  Engine engine(std::move(options));
  Renderer& renderer = engine.AddService<Renderer>(engine);
  auto target = std::make_shared<RenderTexture>(1080, 1500);
  target->Fill({255, 255, 255, 255});
  GameObject* camObject = engine.CreateObject("cam2");
  camObject->transform().localPosition = {0, 0, -10};
  auto* camera = camObject->AddComponent<Camera>();
  camera->targetTexture = target;
  camera->orthographicSize = 750;
  camera->clearFlags = CameraClear::None;
  camera->cullingMask = 1u << 9;
  camera->SetEnabled(false);

  const float half = static_cast<float>(state.range(0)) / 2;
  Mesh quad;
  quad.vertices = {{-half, -half}, {-half, half}, {half, -half}, {half, -half}, {half, half}, {-half, half}};
  quad.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.colors.assign(6, Color::White());
  quad.triangles = {0, 1, 2, 3, 4, 5};
  auto tile = std::make_shared<Texture>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) tile->SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255});
  auto material = Material::Create<PaintShader>();
  material->blend = BlendMode::Replace;
  material->SetTexture("_MaskTex", WhiteTexture());
  material->SetTexture("_PatterneTex", tile);
  material->SetFloat("_PaintMode", 0);
  material->SetFloat("_PlayMode", 4);
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      const float x = -400 + i * 13.5f, y = -300 + 250 * std::sin(i * 0.1f);
      renderer.DrawMesh(quad, {x, y, 0}, 0, {1, 1, 1}, material, 9, camera);
    }
    camera->Render();
    benchmark::DoNotOptimize(target->pixels());
  }
}
BENCHMARK(BM_PatternDabs60)->Arg(25)->Arg(40)->Arg(70)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
