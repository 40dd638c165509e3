// The wallet's payment: one Show/Get that pays and writes "Score" into a preference store on disk
// (the real file, in a scratch folder of the temporary directory), as a tap on a priced swatch does.
// And the canvas's reading of a long unlock list at its start, with every swatch's lookup.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "app/canvas/CanvasManager.h"
#include "app/coins/CoinsManager.h"
#include "app/shell/UnlockList.h"
#include "engine/core/Engine.h"

namespace cb {
namespace {

void BM_WalletPay(benchmark::State& state) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("crayonbox-bench-wallet-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  {
    EngineOptions o;
    o.prefsPath = (folder / "prefs.sqlite3").string();
    o.logToStderr = false;
    o.randomSeed = 1;
    Engine engine(std::move(o));
    CoinsManager* wallet = engine.CreateObject("CoinsManager")->AddComponent<CoinsManager>();
    engine.RunFrame();
    int unlocks = 0;
    for (auto _ : state) {
      wallet->CurrentScore = 1000;  // never runs out, so every call pays
      wallet->Show(25, [&unlocks] { ++unlocks; });
    }
    benchmark::DoNotOptimize(unlocks);
    if (engine.prefs.GetInt("Score") != 975) state.SkipWithError("the payment was not stored");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WalletPay)->Unit(benchmark::kMillisecond);

// 10,000 stored tokens (years of buying, or a damaged value), split once, then one lookup for
// each of the page's 64 swatches (24 colours, 12 patterns, 28 stickers).
void BM_UnlockListStart(benchmark::State& state) {
  EngineOptions o;
  o.prefsPath = ":memory:";
  o.logToStderr = false;
  Engine engine(std::move(o));
  std::string stored;
  for (int i = 0; i < 10000; ++i) stored += UnlockList::StickerToken(1000 + i) + "|";
  engine.prefs.SetString("UnlockedList", stored);
  CanvasManager* canvas = engine.CreateObject("CanvasManager")->AddComponent<CanvasManager>();
  canvas->SetEnabled(false);
  int found = 0;
  for (auto _ : state) {
    canvas->InitialTools();
    for (int id = 0; id < 24; ++id) found += canvas->CheckIfUnlocked(UnlockList::ColorToken(id));
    for (int id = 0; id < 12; ++id) found += canvas->CheckIfUnlocked(UnlockList::PatternToken(id));
    for (int id = 0; id < 28; ++id) found += canvas->CheckIfUnlocked(UnlockList::StickerToken(id));
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_UnlockListStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cb
