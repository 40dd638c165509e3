// Glow stroke benchmarks at the glow page's real size (1080x1920, strokes about 30 px wide with
// the page's neon styles), one core:
//   build/release/crayonbox_bench --benchmark_filter='BM_Glow'
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "app/glow/Line.h"
#include "app/glow/LineCreator.h"
#include "bench/RenderBenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace {

using cb::Vector3;

constexpr int kGlowLayer = 8, kWhiteLayer = 10;
constexpr float kWidth = 0.16f;  // world units: about 30 px at 1920 with a half-height of 5

using cb::bench::QuietOptions;

// A finger's wandering path across the page: `n` points `stepPixels` apart, turning smoothly.
std::vector<Vector3> Wander(std::mt19937& rng, int n, float stepPixels = 10) {
  std::uniform_real_distribution<float> u(-1, 1);
  const float step = stepPixels / 192.0f;
  Vector3 p{u(rng) * 2.2f, u(rng) * 4.0f, 0};
  float heading = u(rng) * 3.14f, turn = 0;
  std::vector<Vector3> points;
  for (int i = 0; i < n; ++i) {
    points.push_back(p);
    turn = 0.9f * turn + 0.02f * u(rng);
    heading += turn;
    p = p + Vector3{std::cos(heading), std::sin(heading), 0} * step;
    // Stay on the page.
    if (std::fabs(p.x) > 2.6f || std::fabs(p.y) > 4.6f) heading += 3.14159f;
  }
  return points;
}

struct GlowFrame {
  cb::Engine engine{QuietOptions()};
  cb::Renderer& renderer = engine.AddService<cb::Renderer>(engine);
  cb::Camera* camera = nullptr;
  cb::GameObject* root = nullptr;
  cb::LineLayer* layer = nullptr;
  std::mt19937 rng{5};

  GlowFrame() {
    renderer.SetScreenSize(1080, 1920);
    cb::GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->transform().localPosition = {0, 0, -10};
    camera = cameraObject->AddComponent<cb::Camera>();
    camera->orthographicSize = 5;
    camera->cullingMask = 1u;
    camera->backgroundColor = {0.05f, 0.05f, 0.11f, 1};
    root = engine.CreateObject("LineCreator");
    layer = engine.CreateObject("GlowLines")->AddComponent<cb::LineLayer>();
    layer->root = root;
    layer->styles = {{kGlowLayer, {cb::LineProfile::Glow, 3.0f, 0.0f, 0.95f}},
                     {kWhiteLayer, {cb::LineProfile::Glow, 0.42f, 0.55f, 1.0f}}};
  }
  // A stroke: a glow line and its white core over the same points.
  std::pair<cb::LineRenderer*, cb::LineRenderer*> Stroke(const std::vector<Vector3>& points, cb::Color colour) {
    cb::GameObject* glow = engine.CreateObject("Glow line", root);
    glow->layer = kGlowLayer;
    cb::GameObject* white = engine.CreateObject("White line", glow);
    white->layer = kWhiteLayer;
    auto* g = glow->AddComponent<cb::LineRenderer>();
    auto* w = white->AddComponent<cb::LineRenderer>();
    for (auto* r : {g, w}) {
      r->positions = points;
      r->startWidth = r->endWidth = kWidth;
    }
    g->SetColors(colour, colour);
    return {g, w};
  }
};

// A frame of the page with 30 finished strokes of 200 points and one stroke being drawn (it
// grows by a point every frame).
// Frames over `finished` strokes of `points` points while one more is being drawn: the live
// stroke keeps 200 points as it moves, so every frame costs the same.
void LiveStrokeFrames(benchmark::State& state, int finished, int points) {
  GlowFrame f;
  for (int i = 0; i < finished; ++i) f.Stroke(Wander(f.rng, points), cb::Color(1, 0.3f + 0.5f * i / finished, 0.6f, 1));
  std::vector<Vector3> live = Wander(f.rng, 400);
  std::vector<Vector3> drawn(live.begin(), live.begin() + 200);
  auto [g, w] = f.Stroke(drawn, cb::Color(0.2f, 0.9f, 1, 1));
  // The finished strokes settle into the kept pixels (a band of rows a frame).
  for (int i = 0; i < 100000 && f.layer->keptCount() < 2u * static_cast<size_t>(finished); ++i) f.engine.RunFrame();
  const int rebuilds = f.layer->rebuildCount();
  size_t next = 200;
  for (auto _ : state) {
    drawn.erase(drawn.begin());
    drawn.push_back(live[next]);
    next = next + 1 < live.size() ? next + 1 : 200;
    g->positions = drawn;
    w->positions = drawn;
    f.engine.RunFrame();
    benchmark::DoNotOptimize(f.renderer.screen().pixels());
  }
  state.counters["kept"] = static_cast<double>(f.layer->keptCount());
  // Should stay 0: a live stroke that moves again is taken out of the kept pixels on its own.
  state.counters["rebuilds"] = f.layer->rebuildCount() - rebuilds;
}

void BM_GlowFrame30(benchmark::State& state) { LiveStrokeFrames(state, 30, 200); }
BENCHMARK(BM_GlowFrame30)->Unit(benchmark::kMillisecond);

// The same frame on a page scribbled full: 3000 finished strokes of 60 points.
void BM_GlowFrame3000(benchmark::State& state) { LiveStrokeFrames(state, 3000, 60); }
BENCHMARK(BM_GlowFrame3000)->Unit(benchmark::kMillisecond);

// A frame whose live stroke is as long as a stroke gets (LineCreator::MaxStrokePoints raw points
// a finger apart, smoothed), over 30 finished strokes.
void BM_GlowFrameLongStroke(benchmark::State& state) {
  GlowFrame f;
  for (int i = 0; i < 30; ++i) f.Stroke(Wander(f.rng, 200), cb::Color(1, 0.3f + 0.02f * i, 0.6f, 1));
  auto [g, w] = f.Stroke({}, cb::Color(0.2f, 0.9f, 1, 1));
  Line* glow = g->gameObject().AddComponent<Line>();
  Line* white = w->gameObject().AddComponent<Line>();
  glow->lineRenderer = g;
  white->lineRenderer = w;
  // Raw points about 0.12 apart, as a quick finger leaves them.
  std::vector<Vector3> path = Wander(f.rng, static_cast<int>(LineCreator::MaxStrokePoints), 23);
  for (const Vector3& p : path) {
    glow->UpdateLine(p, true, true, 0.3f);
    white->UpdateLine(p, true, true, 0.3f);
  }
  for (int i = 0; i < 100000 && f.layer->keptCount() < 2u * 30; ++i) f.engine.RunFrame();
  state.counters["points"] = static_cast<double>(g->positions.size());
  float nudge = 0.001f;
  for (auto _ : state) {
    // The finger wobbles at the end: the whole stroke is drawn again.
    g->positions.back().x += nudge;
    w->positions.back().x += nudge;
    nudge = -nudge;
    f.engine.RunFrame();
    benchmark::DoNotOptimize(f.renderer.screen().pixels());
  }
}
BENCHMARK(BM_GlowFrameLongStroke)->Unit(benchmark::kMillisecond);

// One frame's worth of finger movement added to a stroke of 200 raw points: both lines of the
// stroke take the point and rebuild their smoothed curves.
void BM_GlowStrokeSegment(benchmark::State& state) {
  GlowFrame f;
  auto [g, w] = f.Stroke({}, cb::Color(1, 0, 0, 1));
  Line* glow = g->gameObject().AddComponent<Line>();
  Line* white = w->gameObject().AddComponent<Line>();
  glow->lineRenderer = g;
  white->lineRenderer = w;
  // Raw points 0.12 apart: each step adds one (a fast finger moves about that far a frame).
  std::vector<Vector3> path = Wander(f.rng, 4000, 23);
  size_t i = 0;
  auto add = [&] {
    const Vector3 p = path[i++ % path.size()];
    glow->UpdateLine(p, true, true, 0.3f);
    white->UpdateLine(p, true, true, 0.3f);
  };
  for (int k = 0; k < 200; ++k) add();
  for (auto _ : state) {
    state.PauseTiming();
    if (glow->points.size() > 400) {
      // Start again from a stroke of 200 points, so every step measures the same length.
      glow->hasPoints = white->hasPoints = false;
      for (int k = 0; k < 200; ++k) add();
    }
    state.ResumeTiming();
    add();
    benchmark::DoNotOptimize(g->positions.data());
  }
}
BENCHMARK(BM_GlowStrokeSegment)->Unit(benchmark::kMicrosecond);

}  // namespace
