// Canvas benchmarks on a real full-size page of the content pack. The painter's benchmarks run
// on the real colouring scene (1080x1920 screen, a 1080x1500 drawing area), one core:
//   build/release/crayonbox_bench --benchmark_filter='BM_(TouchDown|FillPass|StrokeFrame|UndoSnapshot|FloodFill)'
// Peak memory of a run that opens a page and colours it (fill, strokes, a sticker, undo):
//   /usr/bin/time -v build/release/crayonbox --headless --data-dir /tmp/mem --scene Coloring --category 0
//   --picture 5 --script bench/colouring.txt   (its "Maximum resident set size")
#include <benchmark/benchmark.h>

#include "app/canvas/DrawPoints.h"
#include "app/canvas/FloodFill.h"
#include "bench/PaintBand.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "tests/canvas/ColoringPage.h"

#ifdef CRAYONBOX_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

const cb::Texture& Page() {
  static cb::TexturePtr page = [] {
    auto result = cb::LoadPng(std::string(CRAYONBOX_SOURCE_DIR) + "/content/Origine/Animals/cat.png");
    return result.texture ? result.texture : std::make_shared<cb::Texture>(1080, 1500);
  }();
  return *page;
}

constexpr float kTollerance = 100;

void BM_FloodFillBackground(benchmark::State& state) {
  const cb::Texture& page = Page();
  FloodFill fill(page.GetPixels32(), {page.width(), page.height()}, kTollerance, cb::Color::White());
  for (auto _ : state) {
    auto mask = fill.FillMask({1, 1});
    benchmark::DoNotOptimize(mask.data());
  }
}
BENCHMARK(BM_FloodFillBackground)->Unit(benchmark::kMillisecond);

#ifdef CRAYONBOX_HAVE_OPENCV
// The same search with OpenCV's floodFill, 4-connected, writing only the mask.
void BM_OpenCvFloodFill(benchmark::State& state) {
  const cb::Texture& page = Page();
  const int w = page.width(), h = page.height();
  cv::Mat light(h, w, CV_8UC1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      cb::Color32 c = page.GetPixel(x, y);
      light.at<uint8_t>(y, x) = (c.r >= kTollerance || c.g >= kTollerance || c.b >= kTollerance) ? 255 : 0;
    }
  for (auto _ : state) {
    cv::Mat mask = cv::Mat::zeros(h + 2, w + 2, CV_8UC1);
    cv::floodFill(light, mask, cv::Point(1, 1), cv::Scalar(0), nullptr, cv::Scalar(0), cv::Scalar(0),
                  4 | cv::FLOODFILL_MASK_ONLY | (255 << 8) | cv::FLOODFILL_FIXED_RANGE);
    benchmark::DoNotOptimize(mask.data);
  }
}
BENCHMARK(BM_OpenCvFloodFill)->Unit(benchmark::kMillisecond);
#endif

// The cow of the first category, opened once for all the painter's benchmarks.
cb::test::ColoringPage& Scene() {
  static cb::test::ColoringPage* page = [] {
    auto* p = new cb::test::ColoringPage(0, 5);
    if (!p->Open()) std::fprintf(stderr, "the colouring page did not open\n");
    return p;
  }();
  return *page;
}

// A page pixel of the picture's surroundings: the largest region, the costliest search.
constexpr int kBackgroundX = 5, kBackgroundY = 5;

// A first touch on the background: search, upload, and the background cache made.
void BM_TouchDown(benchmark::State& state) {
  cb::test::ColoringPage& page = Scene();
  DrawManager& dm = page.painter();
  const cb::Vector2 at = page.ScreenOf(kBackgroundX, kBackgroundY);
  for (auto _ : state) {
    dm._MaskPixels.reset();
    dm._TestTex.reset();
    dm.MouseDown(at);
    benchmark::DoNotOptimize(dm._MaskPixels->data());
  }
}
BENCHMARK(BM_TouchDown)->Unit(benchmark::kMillisecond);

// The fill tool's pass over the whole paint target, with the background's mask.
void BM_FillPass(benchmark::State& state) {
  cb::test::ColoringPage& page = Scene();
  DrawManager& dm = page.painter();
  dm.Fill(true);
  dm.MouseDown(page.ScreenOf(kBackgroundX, kBackgroundY));
  cb::Renderer& renderer = page.renderer();
  for (auto _ : state) {
    renderer.MaterialPass(dm.DrawRenderer.get(), *dm.DrawRenderer, *dm._blitMaterial);
    benchmark::DoNotOptimize(dm.DrawRenderer->pixels());
  }
}
BENCHMARK(BM_FillPass)->Unit(benchmark::kMillisecond);

// One frame of a fast stroke with the 70 px brush: a 200 px curve segment, its dabs spaced, and
// the dabs drawn into the paint target by the paint camera.
void BM_StrokeFrame(benchmark::State& state) {
  cb::test::ColoringPage& page = Scene();
  DrawManager& dm = page.painter();
  dm.Brush(true);
  dm._BrushSize = 70;
  dm.MouseDown(page.ScreenOf(kBackgroundX, kBackgroundY));
  cb::Renderer& renderer = page.renderer();
  renderer.RenderCamera(*dm.cam2);
  const cb::Vector3 start = page.WorldOf(100, 200);
  size_t dabs = 0;
  for (auto _ : state) {
    dm.Positions = {start + cb::Vector3{-200, 0, 0}, start, start + cb::Vector3{200, 0, 0}};
    dm.LastPoint = dm.LastDraw = start;
    dm.ContinueLine(start + cb::Vector3{400, 0, 0});
    dabs = renderer.QueuedMeshCount();
    renderer.RenderCamera(*dm.cam2);
  }
  dm.Positions.clear();
  state.counters["dabs"] = static_cast<double>(dabs);
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMillisecond);

// Undo snapshots into the next slot of the ring, each after `paint(k)` changed the page outside
// the timing. `k` is carried over from run to run, so that every snapshot follows a real change.
template <class Paint>
void TimeSnapshots(benchmark::State& state, DrawManager& dm, int& k, Paint paint) {
  for (auto _ : state) {
    state.PauseTiming();
    paint(k);
    state.ResumeTiming();
    dm.UndoElement.Take(k++ % dm.UndoElement.slots(), *dm.DrawRenderer);
  }
}

// One undo snapshot after a stroke: a 70-row band across the page painted, then the paint
// target taken.
void BM_UndoSnapshot(benchmark::State& state) {
  DrawManager& dm = Scene().painter();
  static int k = 0;
  TimeSnapshots(state, dm, k, [&](int at) {
    cb::bench::PaintBand(*dm.DrawRenderer, 200 + (at * 90) % 1100, 70, 100, 980,
                         {static_cast<uint8_t>(at * 37), 120, 200, 255});
  });
  state.counters["ring_MB"] = dm.UndoElement.BytesHeld() / 1048576.0;
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

// The same after a change of the whole page (a fill of the background).
void BM_UndoSnapshotWholePage(benchmark::State& state) {
  DrawManager& dm = Scene().painter();
  static int k = 0;
  TimeSnapshots(state, dm, k, [&](int at) {
    cb::bench::PaintBand(*dm.DrawRenderer, 0, dm.DrawRenderer->height(), 0, dm.DrawRenderer->width(),
                         {static_cast<uint8_t>(at * 37), 120, 200, 255});
    dm.DrawRenderer->row(at % dm.DrawRenderer->height())[at % dm.DrawRenderer->width()] = {1, 2, 3, 4};
  });
}
BENCHMARK(BM_UndoSnapshotWholePage)->Unit(benchmark::kMillisecond);

// One undo: the slot before copied back into the paint target, where it differs.
void BM_Undo(benchmark::State& state) {
  cb::test::ColoringPage& page = Scene();
  DrawManager& dm = page.painter();
  const int slots = dm.UndoElement.slots();
  // Each run of the benchmark paints its own colours, so that its steps differ from the last run's.
  static uint8_t run = 0;
  ++run;
  for (int k = 0; k < slots; ++k) {
    cb::bench::PaintBand(*dm.DrawRenderer, 200 + k * 100, 70, 100, 980, {static_cast<uint8_t>(k * 37), run, 200, 255});
    dm.UndoElement.Take(k, *dm.DrawRenderer);
  }
  int k = slots - 1;
  for (auto _ : state) {
    k = (k + slots - 1) % slots;
    dm.UndoElement.Restore(k, *dm.DrawRenderer);
  }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

}  // namespace
