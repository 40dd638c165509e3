// A preference store that another program holds when the app starts, so that it cannot even be
// read: the start-up scene waits for it a little, so a lock that goes soon leaves the home scene
// exactly as the store says (its coins, no grown-ups' welcome again), never frozen meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "tests/shell/RealAppRun.h"
#include "tests/support/StoreOnDisk.h"

namespace cb {
namespace {

// Lets the other program go at frame 45, later than the home scene would start without the wait
// (frame 39), then paces the frames to real time, as a device's would be, so that the store's
// thread has the time to read it.
class LetGo final : public EngineService {
 public:
  explicit LetGo(test::StoreLockHolder& other) : other_(other) {}
  void OnInput() override {
    if (++frames_ == 45) other_.Release();
    if (frames_ > 45) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  test::StoreLockHolder& other_;
  int frames_ = 0;
};

TEST(SplashStoreWait, AStoreHeldAtStartIsWaitedForSoTheHomeSceneShowsWhatItHolds) {
  test::ScratchFolder dir;
  const std::string path = dir / "data-dir/data/prefs.sqlite3";
  ASSERT_TRUE(test::WithStore(path, [](PreferenceStore& store) {
    store.SetInt("Score", 500);
    store.SetInt("WelcomeParent", 1);
  }));
  test::StoreLockHolder other(path, test::StoreLockHolder::Journal::RollbackJournal);
  ASSERT_TRUE(other.holding());
  std::ofstream(dir / "home.txt") << "wait 2.5\nexpect-scene Game\nexpect-text Score 500\n"
                                     "expect-hidden WelcomeParentPanel\n";
  test::RealAppRun run = test::RunRealApp(dir, {"--script", dir / "home.txt"},
                                          [&other](Engine& engine) { engine.AddService<LetGo>(other); });
  EXPECT_EQ(run.status, 0);
  // What the first frames set from defaults (the wallet's starting balance) gave way to the store.
  EXPECT_EQ(test::InTheFile(path, "Score"), "500");
}

}  // namespace
}  // namespace cb
