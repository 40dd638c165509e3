// The more-games panel of the home scene: its 24 tiles built from the promotion list while
// every picture is already in the download cache (the usual case after the first start).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/promo/MoreGame.h"
#include "app/promo/PromoList.h"
#include "app/shell/TracingUtilities.h"
#include "app/shell/AppContent.h"
#include "engine/core/Engine.h"
#include "engine/render/Png.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace {

void BM_MoreGamesPanel(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / "crayonbox-bench-promo").string();
  cb::EngineOptions options;
  options.prefsPath = ":memory:";
  options.logToStderr = false;
  // Cache and data go in a scratch folder under the system's temp path, which is removed again
  // after the last iteration.
  options.folders.temporaryCache = folder + "/cache";
  options.folders.persistent = folder + "/data";
  cb::Engine engine(std::move(options));
  AppSettings settings;
  std::string error;
  const std::string content = std::string(CRAYONBOX_SOURCE_DIR) + "/content";
  AppSettings::Load(content + "/settings.json", settings, error);
  engine.AddService<AppContent>(content, settings);
  const std::vector<PromoEntry> entries = ReadPromoEntries(settings.CrossPromoList);
  const std::string server = content + "/promo-server/Content/Cross Promo/";
  // Fill the cache before the timed loop. Each picture is read from the source tree, encoded again
  // as PNG and stored under entry.FileName(), the same name SetGame is given below, so the two
  // must stay in step. An entry whose picture does not load gets no cache file here.
  for (const PromoEntry& entry : entries)
    if (auto picture = cb::LoadPng(server + entry.FileName()).texture)
      TracingUtilities::CreateCasheFile(engine, entry.FileName(), cb::EncodePng(*picture));

  cb::Canvas* canvas = layout::OverlayCanvas(engine, "MainCanvas", 0);
  for (auto _ : state) {
    cb::GameObject* list = &layout::Rect(engine, "ScrollMoreGame", &canvas->gameObject(), layout::Stretch)->gameObject();
    {
      // The inner braces end the scope before the clock is paused, so the work of closing it
      // counts towards the panel's time.
      cb::Engine::BuildScope scope(engine);
      int n = 0;
      for (const PromoEntry& entry : entries) {
        cb::GameObject* tile = engine.Instantiate(layout::MoreGameTemplate({300, 300}), list);
        tile->name = "MoreGame_" + std::to_string(n++);
        tile->GetComponent<MoreGame>()->SetGame(entry.FileName(), entry.packageId);
      }
    }
    benchmark::DoNotOptimize(list->childCount());
    // Taking the panel down is not timed. The frame runs after Destroy so that the old list is
    // gone before the next one of the same name is built.
    state.PauseTiming();
    engine.Destroy(list);
    engine.RunFrame();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MoreGamesPanel)->Unit(benchmark::kMillisecond);

}  // namespace
