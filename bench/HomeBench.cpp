// Home scene benchmarks on the real app at 1080x1920, one core:
//   build/release/crayonbox_bench --benchmark_filter='BM_(BuildCategoryPage|HomeFrame|StartUpToBook)'
// The book is open on the animals (25 pictures and 3 promotion tiles, pictures from the bundled
// promotion server), as a child sees it after the welcome panel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/catalogue/ImageManager.h"
#include "app/shell/DisablePanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/home/HomeRig.h"

namespace {

using cb::test::HomeRig;

HomeRig& OpenBook() {
  static HomeRig* rig = [] {
    auto* r = new HomeRig({}, 1080, 1920, "");
    r->OpenHome();
    r->Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 2");
    return r;
  }();
  return *rig;
}

// Runs before the others: the shared open book below must not exist yet (one overlay a process).
// Offline: no promotion server. Reports app seconds until the book can be tapped (the loading
// panel gone, the first page built); the seed's own waits are 0.5 s of the start-up scene and
// the 0.9 s of the loader.
void BM_StartUpToBook(benchmark::State& state) {
  double appSeconds = 0;
  for (auto _ : state) {
    HomeRig rig({}, 1080, 1920);
    rig.RunUntil([&] {
      return GameManager::instance && GameManager::instance->ImageParent && DisablePanel::instance &&
             !DisablePanel::instance->LoadingPanel->activeSelf();
    }, 2000);
    appSeconds = rig.engine().time.time();
  }
  state.counters["app_s"] = appSeconds;
}
BENCHMARK(BM_StartUpToBook)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildCategoryPage(benchmark::State& state) {
  HomeRig& rig = OpenBook();
  GameManager& gm = rig.home();
  const std::string name = ImageManager::instance->Categories[0].CategoryName;
  for (auto _ : state) {
    state.PauseTiming();
    cb::GameObject* old = gm.ImageParent;
    old->name = "Old";
    old->SetActive(false);
    rig.engine().Destroy(old);
    gm.ImageParent = nullptr;
    state.ResumeTiming();
    gm.LoadCategory(0, true);
    state.PauseTiming();
    // The old page goes at the end of the frame; its pictures stay with the new one.
    rig.Frames(1);
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(gm.ImageParent->childCount());
}
BENCHMARK(BM_BuildCategoryPage)->Unit(benchmark::kMillisecond);

// The book moved as a finger moves it: flicks that start fast and slow down, at positions that
// fall between pixels, back and forth over the page (never the same few positions again and again).
void BM_HomeFrameScrolling(benchmark::State& state) {
  HomeRig& rig = OpenBook();
  cb::RectTransform* content = rig.home().scrollImages->content.get();
  const float range = content->size().y - rig.home().CustomSize->rect().height;
  float y = 0, speed = 53.7f, direction = 1;
  for (auto _ : state) {
    y += direction * speed;
    speed *= 0.955f;
    if (speed < 2.3f || y > range || y < 0) {
      y = std::clamp(y, 0.0f, range);
      direction = y > range / 2 ? -1.0f : (speed < 2.3f ? -direction : 1.0f);
      speed = 47.9f + 9.1f * std::fmod(y, 3.7f);
    }
    content->SetAnchoredPositionY(y);
    rig.Frames(1);
  }
  state.counters["moved"] = static_cast<double>(rig.renderer().framesPartial());
}
BENCHMARK(BM_HomeFrameScrolling)->Unit(benchmark::kMillisecond);

void BM_HomeFrameIdle(benchmark::State& state) {
  HomeRig& rig = OpenBook();
  rig.home().scrollImages->content->SetAnchoredPositionY(0);
  rig.Frames(120);  // tiles popped in, promotion pictures shown, the scroll at rest
  for (auto _ : state) rig.Frames(1);
}
BENCHMARK(BM_HomeFrameIdle)->Unit(benchmark::kMillisecond);




}  // namespace
