// Whole frames of the real scenes at the screen's real size, and the canvas's first-use, glitter
// and long-run costs, measured on the paths the app takes:
//   taskset -c N build/release/crayonbox_bench --benchmark_filter='BM_(Home|Splash|Idle|Coloring)'
// The long painting run reports the process's peak memory; run it on its own:
//   build/release/crayonbox_bench --benchmark_filter=BM_LongPaintingRun
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cmath>

#include "app/canvas/DrawManager.h"
#include "app/promo/SplashManager.h"
#include "bench/PaintBand.h"
#include "tests/support/AppRig.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "layouts/Scenes.h"

namespace {

using SceneRig = cb::test::AppRig;

// A title that bobs gently: the kind of animation a menu runs.
void Bob(cb::Engine& engine, int frame) {
  if (cb::GameObject* logo = engine.Find("Logo")) {
    const float k = 1 + 0.04f * std::sin(frame * 0.2f);
    logo->transform().localScale = {k, k, 1};
  }
}

void BM_SplashFrame(benchmark::State& state) {
  SceneRig rig("");
  rig.RunUntil([] { return SplashManager::instance && SplashManager::instance->ProgressBar &&
                           SplashManager::instance->ProgressBar->activeSelf(); });
  // Held on the start-up scene: the progress bar keeps filling, nothing moves on.
  SplashManager::instance->StopAllRoutines();
  rig.Frames(2);
  int frame = 0;
  for (auto _ : state) {
    if (SplashManager::instance->fill) SplashManager::instance->fill->fillAmount = std::fmod(frame * 0.004f, 1.0f);
    Bob(rig.engine(), frame++);
    rig.Frame();
  }
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMillisecond);

// Wall time from an engine made to the home scene shown with its loading panel down, offline.
void BM_StartUpToHome(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    SceneRig rig("");
    if (!rig.Reach("Game")) {
      state.SkipWithError("the home scene did not open");
      return;
    }
    frames = static_cast<int>(rig.engine().time.frameCount());
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_HomeFrame(benchmark::State& state) {
  SceneRig rig("Game");
  if (!rig.Reach("Game")) {
    state.SkipWithError("the home scene did not open");
    return;
  }
  // The welcome panel of a first start, closed as every later start finds it.
  rig.RunScript("wait 0.5\ntap ValiderPrivacyPolicy\nwait 0.5\n");
  rig.Frames(30);
  int frame = 0;
  for (auto _ : state) {
    Bob(rig.engine(), frame++);
    rig.Frame();
  }
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

bool PageReady() {
  return DrawManager::instance && DrawManager::instance->StarDrawing && DrawManager::instance->CurrentOrder >= 0;
}

// The cow of the first category at a screen size, opened and settled.
std::unique_ptr<SceneRig> OpenPage(int w, int h) {
  auto rig = std::make_unique<SceneRig>("Coloring", w, h, 0, 5);
  if (!rig->Reach("Coloring") || !rig->RunUntil(PageReady)) return nullptr;
  rig->Frames(30);
  return rig;
}

// The same for a benchmark: null, with the benchmark marked as skipped, when the page did not open.
std::unique_ptr<SceneRig> OpenPageOrSkip(benchmark::State& state, int w = 1080, int h = 1920) {
  auto rig = OpenPage(w, h);
  if (!rig) state.SkipWithError("the page did not open");
  return rig;
}

constexpr int kBackgroundX = 5, kBackgroundY = 5;

// The screen point over page pixel (x, y).
cb::Vector2 ScreenOf(int x, int y) {
  const DrawManager& dm = *DrawManager::instance;
  cb::Vector3 local{x + 0.5f - dm.TextureDimensions.x / 2.0f, y + 0.5f - dm.TextureDimensions.y / 2.0f, 0};
  cb::Vector3 world = dm._CustomSize->transform().TransformPoint(local);
  cb::Vector3 screen = dm.cam->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

void BM_IdleFrame(benchmark::State& state) {
  auto rig = OpenPageOrSkip(state);
  if (!rig) return;
  for (auto _ : state) rig->Frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

// The same frame drawn in full (what every frame of the page cost before unchanged frames were
// left alone), on both screens.
void BM_FullPageFrame(benchmark::State& state) {
  auto rig = OpenPageOrSkip(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!rig) return;
  rig->renderer().skipUnchangedFrames = false;
  for (auto _ : state) rig->Frame();
}
BENCHMARK(BM_FullPageFrame)->Args({1080, 1920})->Args({1440, 2560})->Unit(benchmark::kMillisecond);

// Frames of a brush stroke going back and forth across the page, the finger held throughout.
void StrokeFrames(benchmark::State& state, int w, int h) {
  auto rig = OpenPageOrSkip(state, w, h);
  if (!rig) return;
  DrawManager& dm = *DrawManager::instance;
  dm.Brush(true);
  rig->Frames(2);
  const int pw = dm.TextureDimensions.x, ph = dm.TextureDimensions.y;
  rig->Down(ScreenOf(pw / 4, ph / 2));
  rig->Frame();
  int frame = 0;
  for (auto _ : state) {
    // About 20 px a frame, a fast child's finger.
    const float t = static_cast<float>(frame++);
    const int x = static_cast<int>(pw / 2 + pw * 0.35f * std::sin(t * 0.03f));
    const int y = static_cast<int>(ph / 2 + ph * 0.3f * std::sin(t * 0.017f));
    rig->Move(ScreenOf(x, y));
    rig->Frame();
  }
  state.counters["banded"] = static_cast<double>(rig->renderer().framesPartial());
  state.counters["skipped"] = static_cast<double>(rig->renderer().framesSkipped());
  rig->Up();
  rig->Frame();
}

void BM_ColoringFrame(benchmark::State& state) { StrokeFrames(state, 1080, 1920); }
BENCHMARK(BM_ColoringFrame)->Unit(benchmark::kMillisecond);

void BM_ColoringFrame1440(benchmark::State& state) { StrokeFrames(state, 1440, 2560); }
BENCHMARK(BM_ColoringFrame1440)->Unit(benchmark::kMillisecond);

// The same from a small phone to a large tablet: the cost should grow with the pixels, not faster.
void BM_ColoringFrameAt(benchmark::State& state) {
  StrokeFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_ColoringFrameAt)->Args({540, 960})->Args({1080, 1920})->Args({2160, 3840})->Unit(benchmark::kMillisecond);

// A page whose background is glitter, left alone: its frames as the child looks at it, the
// twinkle stepping every few frames (the frames between left as they are).
void BM_IdleGlitterFrame(benchmark::State& state) {
  auto rig = OpenPageOrSkip(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!rig) return;
  DrawManager& dm = *DrawManager::instance;
  dm.Fill(true);
  dm.colorsMode = ColorsMode::Glitter;
  dm._color = {1.0f, 0.78f, 0.2f, 1};
  dm.SetGlitter(dm._color, nullptr);
  rig->Down(ScreenOf(kBackgroundX, kBackgroundY));
  rig->Frame();
  rig->Up();
  rig->Frames(120);  // the fill's sparkle burst gone
  for (auto _ : state) rig->Frame();
  state.counters["skipped"] = static_cast<double>(rig->renderer().framesSkipped());
}
BENCHMARK(BM_IdleGlitterFrame)->Args({1080, 1920})->Args({1440, 2560})->Unit(benchmark::kMillisecond);

// A tap of the fill tool with a glitter colour, as the app runs it: the frame of the touch-down
// (the region search), the frame of the release (the fill pass) and the frame after (the undo
// snapshot), on a region that alternates so that every tap changes the page.
void BM_FillTap(benchmark::State& state) {
  auto rig = OpenPageOrSkip(state);
  if (!rig) return;
  DrawManager& dm = *DrawManager::instance;
  dm.Fill(true);
  int k = 0;
  for (auto _ : state) {
    dm.colorsMode = ColorsMode::Glitter;
    dm._color = k % 2 ? cb::Color{1.0f, 0.78f, 0.2f, 1} : cb::Color{0.2f, 0.4f, 0.95f, 1};
    dm.SetGlitter(dm._color, nullptr);
    ++k;
    rig->Down(ScreenOf(kBackgroundX, kBackgroundY));
    rig->Frame();
    rig->Up();
    rig->Frame();
    rig->Frame();
    state.PauseTiming();
    rig->Frames(100);  // the sparkle burst gone, the next tap on a settled page
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillTap)->Unit(benchmark::kMillisecond)->Iterations(12);

SceneRig& SharedPage() {
  static SceneRig* rig = OpenPage(1080, 1920).release();
  return *rig;
}


// A glitter colour chosen, then the fill pass of the background with it.
void BM_GlitterFill(benchmark::State& state) {
  SceneRig& rig = SharedPage();
  DrawManager& dm = *DrawManager::instance;
  dm.Fill(true);
  dm.colorsMode = ColorsMode::Glitter;
  dm._color = {0.85f, 0.3f, 0.6f, 1};
  dm.SetGlitter(dm._color, nullptr);
  dm.MouseDown(ScreenOf(kBackgroundX, kBackgroundY));
  for (auto _ : state) {
    rig.renderer().MaterialPass(dm.DrawRenderer.get(), *dm.DrawRenderer, *dm._blitMaterial);
    benchmark::DoNotOptimize(dm.DrawRenderer->pixels());
  }
  dm.isDraging = false;
}
BENCHMARK(BM_GlitterFill)->Unit(benchmark::kMillisecond);

// One frame's dabs of a fast glitter stroke with the 70 px brush: a 200 px curve segment.
void BM_GlitterStrokeFrame(benchmark::State& state) {
  SceneRig& rig = SharedPage();
  DrawManager& dm = *DrawManager::instance;
  dm.Brush(true);
  dm._BrushSize = 70;
  dm.colorsMode = ColorsMode::Glitter;
  dm._color = {0.3f, 0.5f, 0.9f, 1};
  dm.SetGlitter(dm._color, nullptr);
  dm.MouseDown(ScreenOf(kBackgroundX, kBackgroundY));
  cb::Renderer& renderer = rig.renderer();
  renderer.RenderCamera(*dm.cam2);
  cb::Vector3 start;
  {
    cb::Vector3 local{100 + 0.5f - dm.TextureDimensions.x / 2.0f, 200 + 0.5f - dm.TextureDimensions.y / 2.0f, 0};
    start = dm._CustomSize->transform().TransformPoint(local);
    start.z = 0;
  }
  for (auto _ : state) {
    dm.Positions = {start + cb::Vector3{-200, 0, 0}, start, start + cb::Vector3{200, 0, 0}};
    dm.LastPoint = dm.LastDraw = start;
    dm.ContinueLine(start + cb::Vector3{400, 0, 0});
    renderer.RenderCamera(*dm.cam2);
  }
  dm.Positions.clear();
  dm.isDraging = false;
}
BENCHMARK(BM_GlitterStrokeFrame)->Unit(benchmark::kMillisecond);

// Opens the page afresh (untimed): the canvas scene loaded again and run until ready.
bool ReopenPage(SceneRig& rig) {
  rig.engine().scenes.LoadScene("Coloring");
  // The old scene goes at the end of the next frame; the new page starts not ready.
  rig.Frames(2);
  return rig.RunUntil(PageReady) && (rig.Frames(2), true);
}

// Big blocks straight from the system and back to it when freed, as in the first page of a run:
// otherwise the allocator keeps the last page's buffers warm for the next one.
void ColdBigBlocks() {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
}

// The first touch-down of a freshly opened page, on its background.
void BM_FirstTouchDown(benchmark::State& state) {
  ColdBigBlocks();
  auto rig = OpenPageOrSkip(state);
  if (!rig) return;
  for (auto _ : state) {
    state.PauseTiming();
    const bool ok = ReopenPage(*rig);
    const cb::Vector2 at = ScreenOf(kBackgroundX, kBackgroundY);
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the page did not reopen");
      break;
    }
    DrawManager::instance->MouseDown(at);
    benchmark::DoNotOptimize(DrawManager::instance->_MaskPixels->data());
  }
}
BENCHMARK(BM_FirstTouchDown)->Unit(benchmark::kMillisecond)->Iterations(8);

// The first snapshot of a freshly opened page after a stroke, its tiles cold from the system.
void BM_FirstUndoSnapshot(benchmark::State& state) {
  ColdBigBlocks();
  auto rig = OpenPageOrSkip(state);
  if (!rig) return;
  for (auto _ : state) {
    state.PauseTiming();
    const bool ok = ReopenPage(*rig);
    DrawManager& dm = *DrawManager::instance;
    // A stroke across the fresh page; its snapshot is the one timed.
    if (ok) cb::bench::PaintBand(*dm.DrawRenderer, 600, 70, 100, 980, {200, 40, 90, 255});
    state.ResumeTiming();
    if (!ok || dm.UndoElement.slots() < 2) {
      state.SkipWithError("the page did not reopen");
      break;
    }
    dm.UndoElement.Take(1, *dm.DrawRenderer);
  }
}
BENCHMARK(BM_FirstUndoSnapshot)->Unit(benchmark::kMillisecond)->Iterations(8);

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// A long visit: 36 glitter fills, 24 strokes, 12 pattern strokes, 12 stickers and 36 undos, each
// through the painter's own handlers and a few frames, as a child's taps would run them.
void BM_LongPaintingRun(benchmark::State& state) {
  for (auto _ : state) {
    auto rig = OpenPageOrSkip(state);
    if (!rig) return;
    state.counters["open_MB"] = PeakMegabytes();
    DrawManager& dm = *DrawManager::instance;
    const int pw = dm.TextureDimensions.x, ph = dm.TextureDimensions.y;
    auto tap = [&](int x, int y) {
      rig->Down(ScreenOf(x, y));
      rig->Frame();
      rig->Up();
      rig->Frames(3);
    };
    auto stroke = [&](int k) {
      const int y = 100 + (k * 53) % (ph - 200);
      rig->Down(ScreenOf(100, y));
      rig->Frame();
      for (int i = 1; i <= 12; ++i) {
        rig->Move(ScreenOf(100 + i * (pw - 200) / 12, y + 40 * ((i % 3) - 1)));
        rig->Frame();
      }
      rig->Up();
      rig->Frames(3);
    };
    dm.Fill(true);
    for (int k = 0; k < 36; ++k) {
      dm.colorsMode = ColorsMode::Glitter;
      dm._color = {0.2f + 0.02f * k, 0.8f - 0.015f * k, 0.5f, 1};
      dm.SetGlitter(dm._color, nullptr);
      tap(20 + (k * 97) % (pw - 40), 20 + (k * 131) % (ph - 40));
    }
    dm.Brush(true);
    for (int k = 0; k < 24; ++k) stroke(k);
    dm.PatternMode(true);
    rig->Frames(2);
    for (int k = 0; k < 12; ++k) stroke(k + 24);
    dm.StickerMode(true);
    rig->Frames(2);
    for (int k = 0; k < 12; ++k) tap(100 + (k * 83) % (pw - 200), 100 + (k * 151) % (ph - 200));
    for (int k = 0; k < 36; ++k) {
      dm.Undo();
      rig->Frame();
    }
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LongPaintingRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
