// A change of coins and what it buys under SIGKILL: a child process runs the wallet on a real
// store and is killed at a chosen point of a purchase or a pay-out, or at random instants of a run
// of them. The next open of the store must find the coins and the unlock tokens of exactly the
// changes that returned (and perhaps the one under way), never coins without their token.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "app/shell/UnlockList.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "tests/coins/WalletRig.h"
#include "tests/core/ScratchFolder.h"
#include "tests/support/StoreOnDisk.h"

namespace cb {
namespace {

struct Stored {
  int score = -1;
  std::string unlocked;
  bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* out) { *out << "Score " << s.score << ", UnlockedList \"" << s.unlocked << '"'; }

Stored Read(const std::string& path) {
  Stored stored;
  test::WithStore(path, [&stored](PreferenceStore& store) {
    stored = {store.GetInt("Score", -1), store.GetString("UnlockedList")};
  });
  return stored;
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
    ASSERT_TRUE(test::WithStore(path, [](PreferenceStore& store) {
      store.SetInt("Score", 100);
      store.SetString("UnlockedList", "Color_1|");
    }));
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

// Operation i of a run: every third one buys sticker i for 10 coins, the others pay out 2.
void Operate(CoinsManager& wallet, PreferenceStore& prefs, int i) {
  if (i % 3 != 2) {
    wallet.AddCoin(2);
    return;
  }
  wallet.Show(10, [&prefs, i] { UnlockList::Append(prefs, UnlockList::StickerToken(i)); });
}

// The store after the first `n` operations of a run from 1000 coins and no token (enough for
// every purchase of the longest run).
Stored After(int n) {
  Stored s{1000, ""};
  for (int i = 0; i < n; ++i) {
    if (i % 3 != 2) {
      s.score += 2;
    } else {
      s.score -= 10;
      s.unlocked += UnlockList::StickerToken(i) + "|";
    }
  }
  return s;
}

TEST(CoinChangeKill, KillsAtAnyInstantKeepExactlyTheChangesThatReturned) {
  constexpr int kRounds = 8, kMostOperations = 300;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::ScratchFolder dir;
    const std::string path = dir / "data/prefs.sqlite3";
    ASSERT_TRUE(test::WithStore(path, [](PreferenceStore& store) { store.SetInt("Score", 1000); }));
    // Every second round another process holds the store throughout, so everything waits in the
    // journal when the kill comes.
    std::unique_ptr<test::StoreLockHolder> other;
    if (round % 2 == 1) {
      other = std::make_unique<test::StoreLockHolder>(path);
      ASSERT_TRUE(other->holding());
    }
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    if (child == 0) {
      close(done[0]);
      test::WalletRig rig(nullptr, {}, path);
      for (int i = 0; i < kMostOperations; ++i) {
        Operate(rig.wallet(), rig.engine->prefs, i);
        rig.engine->RunFrame();
        if (write(done[1], "x", 1) != 1) _exit(3);
      }
      pause();
      _exit(2);
    }
    close(done[1]);
    // The kill comes after a random number of operations, at a random moment of the next one.
    const int target = std::uniform_int_distribution<int>(1, 60)(random);
    int returned = 0;
    char bytes[64];
    pollfd ready{done[0], POLLIN, 0};
    while (returned < target && poll(&ready, 1, 20000) > 0) {
      ssize_t n = read(done[0], bytes, 1);
      if (n <= 0) break;
      returned += static_cast<int>(n);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (ssize_t n; (n = read(done[0], bytes, sizeof bytes)) > 0;) returned += static_cast<int>(n);
    close(done[0]);
    ASSERT_GE(returned, 1) << "the child never got going";
    if (other) other->Release();

    const Stored stored = Read(path);
    EXPECT_TRUE(stored == After(returned) || stored == After(returned + 1))
        << "after " << returned << " operations: " << testing::PrintToString(stored);
  }
}

}  // namespace
}  // namespace cb
