// The pattern brush's dabs at each brush size: the tile drawn at its own size (70) and scaled to
// the brush (25, 40), so a small dab shows whole motifs.
#include <benchmark/benchmark.h>

#include "app/canvas/PaintShader.h"
#include "bench/RenderBenchSupport.h"

namespace cb {
namespace {

void BM_PatternDabs60(benchmark::State& state) {
  Engine engine(bench::QuietOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  auto target = std::make_shared<RenderTexture>(1080, 1500);
  target->Fill({255, 255, 255, 255});
  Camera* camera = bench::DabCamera(engine, target, 750);
  const Mesh dab = bench::DabQuad(static_cast<float>(state.range(0)));
  auto tile = std::make_shared<Texture>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) tile->SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255});
  auto material = Material::Create<PaintShader>();
  material->blend = BlendMode::Replace;
  material->SetTexture("_MaskTex", WhiteTexture());
  material->SetTexture("_PatterneTex", tile);
  material->SetFloat("_PaintMode", 0);
  material->SetFloat("_PlayMode", 4);
  for (auto _ : state) bench::DrawDabs60(renderer, dab, material, *camera);
}
BENCHMARK(BM_PatternDabs60)->Arg(25)->Arg(40)->Arg(70)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
