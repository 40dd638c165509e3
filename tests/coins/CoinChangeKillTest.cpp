// A change of coins and what it buys under SIGKILL: a child process runs the wallet on a real
// store and is killed at a chosen point of a purchase or a pay-out. The next open of the store
// must find the coins and the unlock token both changed or both as they were.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shell/UnlockList.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "tests/coins/WalletRig.h"
#include "tests/core/ScratchFolder.h"

namespace cb {
namespace {

struct Stored {
  int score = -1;
  std::string unlocked;
  bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* out) { *out << "Score " << s.score << ", UnlockedList \"" << s.unlocked << '"'; }

Stored Read(const std::string& path) {
  Log log;
  log.SetEchoToStderr(false);
  PreferenceStore store(log);
  if (!store.Open(path)) return {};
  return {store.GetInt("Score", -1), store.GetString("UnlockedList")};
}

// Runs `act` on a wallet over the store at `path` in a child process that is killed where `act`
// says (or right after it returns); true when the child died by the kill.
bool RunAndKill(const std::string& path, const std::function<void(CoinsManager&, PreferenceStore&)>& act) {
  pid_t child = fork();
  if (child == 0) {
    test::WalletRig rig(nullptr, {}, path);
    act(rig.wallet(), rig.engine->prefs);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(CoinChangeKill, ACoinChangeAndWhatItBuysAreKeptTogetherOrNotAtAll) {
  enum class Kill { BeforeTheToken, AfterTheToken, AfterThePurchase, AfterAPayOut };
  struct Case {
    const char* what;
    Kill kill;
    Stored expected;
  };
  const Case cases[] = {
      {"killed once the coins are taken, before the token is stored", Kill::BeforeTheToken, {100, "Color_1|"}},
      {"killed once the token is stored, before the purchase ends", Kill::AfterTheToken, {100, "Color_1|"}},
      {"killed once the purchase returns", Kill::AfterThePurchase, {70, "Color_1|Pattern_3|"}},
      {"killed once a pay-out returns", Kill::AfterAPayOut, {102, "Color_1|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchFolder dir;
    const std::string path = dir / "data/prefs.sqlite3";
    {
      Log log;
      log.SetEchoToStderr(false);
      PreferenceStore store(log);
      ASSERT_TRUE(store.Open(path));
      store.SetInt("Score", 100);
      store.SetString("UnlockedList", "Color_1|");
    }
    const Kill kill = c.kill;
    ASSERT_TRUE(RunAndKill(path, [kill](CoinsManager& wallet, PreferenceStore& prefs) {
      if (kill == Kill::AfterAPayOut) {
        wallet.AddCoin(2);
        return;
      }
      wallet.Show(30, [&prefs, kill] {
        if (kill == Kill::BeforeTheToken) raise(SIGKILL);
        UnlockList::Append(prefs, UnlockList::PatternToken(3));
        if (kill == Kill::AfterTheToken) raise(SIGKILL);
      });
    }));
    EXPECT_EQ(Read(path), c.expected);
  }
}

}  // namespace
}  // namespace cb
