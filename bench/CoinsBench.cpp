// The wallet's payment: one Show/Get that pays and writes "Score" into a preference store on disk
// (the real file, in a scratch folder of the temporary directory), as a tap on a priced swatch does.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "app/coins/CoinsManager.h"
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

}  // namespace
}  // namespace cb
