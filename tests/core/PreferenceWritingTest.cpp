// How the preference store writes: another process holding the store delays no set and loses
// none; a store that cannot even be read at start is read once it can, and decides what this run
// set meanwhile; each process keeps its own journal, which survives a kill and is taken over at
// the next start; a journal cut short keeps its whole records.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/backends/desktop/PreferenceJournal.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "engine/core/Files.h"
#include "tests/core/LoggedStoreTest.h"
#include "tests/support/StoreOnDisk.h"

namespace cb {
namespace {

using test::InTheFile;
using test::StoreLockHolder;
using Clock = std::chrono::steady_clock;

// Runs the store's frame step until `done` or a few seconds have passed.
bool PollUntil(PreferenceStore& store, const std::function<bool()>& done) {
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (Clock::now() > giveUp) return false;
    store.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class PreferenceWriting : public test::LoggedStoreTest {
 protected:
  // A store holding `values` (ints), written and closed.
  void Make(const std::vector<std::pair<std::string, int>>& values) {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(path_));
    for (const auto& [key, value] : values) store.SetInt(key, value);
  }

  const std::string path_ = prefsPath();
};

// Where the store keeps a write-ahead log, readers go on while another program writes; on a
// rollback journal (a file system without the log, or a store another program opened first and
// kept on its journal) an exclusive lock keeps everyone out. Neither holds up a set.
TEST_F(PreferenceWriting, AnotherProcessHoldingTheStoreDelaysNoSetAndLosesNone) {
  for (bool wal : {true, false}) {
    SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
    files::DeleteRecursive(folder_ / "data");
    Make({{"Score", 100}});
    // A reader of another program while the store opens keeps it on a rollback journal.
    sqlite3* reader = nullptr;
    if (!wal) {
      ASSERT_EQ(sqlite3_open(path_.c_str(), &reader), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(reader, "PRAGMA journal_mode=DELETE; BEGIN; SELECT count(*) FROM prefs", nullptr,
                             nullptr, nullptr),
                SQLITE_OK);
    }
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(path_));
    sqlite3_close_v2(reader);
    ASSERT_EQ(files::Exists(path_ + "-wal"), wal);
    StoreLockHolder other(path_);
    ASSERT_TRUE(other.holding());

    const auto before = Clock::now();
    store.SetInt("Score", 70);
    {
      PreferenceStore::Batch purchase(store);
      store.SetInt("Score", 40);
      store.SetString("UnlockedList", "Pattern_3|");
    }
    store.SetInt("Score", 42);
    const auto took = Clock::now() - before;
    // Read back at once, though none of it can reach the file yet.
    EXPECT_EQ(store.GetInt("Score"), 42);
    EXPECT_EQ(store.GetString("UnlockedList"), "Pattern_3|");
    EXPECT_EQ(store.PendingWrites(), 3u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(store.PendingWrites(), 3u) << "the other process still holds the store";
    // Far below the wait the lock would have cost on this thread (seconds).
    EXPECT_LT(took, std::chrono::milliseconds(500));

    other.Release();
    ASSERT_TRUE(PollUntil(store, [&] { return store.PendingWrites() == 0; }));
    EXPECT_EQ(InTheFile(path_, "Score"), "42");
    EXPECT_EQ(InTheFile(path_, "UnlockedList"), "Pattern_3|");
  }
  EXPECT_TRUE(LogLines().empty()) << LogLines()[0];
}

// A kill while the other process holds the store loses nothing a set returned for: the journal
// keeps it and the next start writes it.
TEST_F(PreferenceWriting, SetsKilledBeforeTheyReachTheStoreAreWrittenAtTheNextStart) {
  Make({{"Score", 100}});
  StoreLockHolder other(path_);
  ASSERT_TRUE(other.holding());
  pid_t child = fork();
  if (child == 0) {
    SqlitePreferenceStore store(log_);
    if (!store.Open(path_)) _exit(1);
    store.SetInt("Score", 70);
    store.SetString("UnlockedList", "Pattern_3|");
    store.DeleteKey("VersionCrossPromo");
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(InTheFile(path_, "Score"), "100") << "not written before the kill";
  other.Release();

  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Score"), 70);
  EXPECT_EQ(store.GetString("UnlockedList"), "Pattern_3|");
  store.Close();
  EXPECT_EQ(InTheFile(path_, "Score"), "70");
  EXPECT_EQ(files::ReadBytes(path_ + ".pending")->size(), 0u) << "written, so the journal is empty";
}

// A rollback-journal store locked before the app starts cannot be read at all. The run goes on
// from defaults and reads the store once the lock goes: what it set meanwhile is kept where the
// store held none of those keys (a first run), and dropped for the store's values where it held
// any, in the file and in memory alike.
TEST_F(PreferenceWriting, AStoreLockedBeforeTheStartIsReadOnceItCanBeAndDecidesWhatWasSetMeanwhile) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> stored;
    bool dropped;
  };
  const Case cases[] = {
      {"the store holds what the run set", {{"Score", 500}, {"WelcomeParent", 1}}, true},
      {"the store holds none of it", {{"WelcomeParent", 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::DeleteRecursive(folder_ / "data");
    Make(c.stored);
    StoreLockHolder other(path_, StoreLockHolder::Journal::RollbackJournal);
    ASSERT_TRUE(other.holding());
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(path_)) << "kept for the run, not dropped";
    EXPECT_FALSE(store.IsRead());
    EXPECT_FALSE(store.HasKey("WelcomeParent"));
    store.SetInt("Score", 60);
    store.SetString("SoundStatut", "False");
    store.SetInt("Score", 62);
    EXPECT_EQ(store.GetInt("Score"), 62);

    other.Release();
    ASSERT_TRUE(PollUntil(store, [&] { return store.IsRead() && store.PendingWrites() == 0; }));
    EXPECT_EQ(store.UnreadSetsDropped(), c.dropped);
    EXPECT_EQ(store.GetInt("WelcomeParent"), 1) << "the store's values are read";
    EXPECT_EQ(store.GetInt("Score"), c.dropped ? 500 : 62);
    EXPECT_EQ(store.HasKey("SoundStatut"), !c.dropped) << "the run's sets go together";
    EXPECT_EQ(InTheFile(path_, "Score"), c.dropped ? "500" : "62");
    EXPECT_EQ(InTheFile(path_, "SoundStatut"), c.dropped ? std::nullopt : std::optional<std::string>("False"));
    store.SetInt("Score", 7);
    store.Close();
    EXPECT_EQ(InTheFile(path_, "Score"), "7") << "a set after the read is an ordinary one";
  }
}

// Two copies of the app on one store keep a journal each, so neither empties the other's; sets
// both were killed with are all there at the next start, which takes the second journal over.
TEST_F(PreferenceWriting, TwoProcessesKeepAJournalEachAndTheNextStartTakesBothOver) {
  Make({{"Score", 100}});
  StoreLockHolder other(path_);
  ASSERT_TRUE(other.holding());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  std::vector<pid_t> children;
  for (const char* key : {"First", "Second"}) {
    pid_t child = fork();
    if (child == 0) {
      SqlitePreferenceStore store(log_);
      if (!store.Open(path_)) _exit(1);
      store.SetString(key, "kept");
      ssize_t said = write(ready[1], "x", 1);
      (void)said;
      pause();
      _exit(2);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    children.push_back(child);
  }
  EXPECT_TRUE(files::Exists(path_ + ".pending") && files::Exists(path_ + ".pending-2"));
  for (pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(ready[0]);
  close(ready[1]);
  other.Release();

  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetString("First"), "kept");
  EXPECT_EQ(store.GetString("Second"), "kept");
  EXPECT_FALSE(files::Exists(path_ + ".pending-2")) << "taken over into this run's journal";
  store.Close();
  EXPECT_EQ(InTheFile(path_, "Second"), "kept");
}

// A journal written to its end by a power cut or a full disk ends at its last whole record; the
// records before it are replayed, and a line says what was dropped.
TEST_F(PreferenceWriting, AJournalCutShortKeepsItsWholeRecords) {
  Make({{"Score", 100}});
  PreferenceBatch first{{{"Score", PreferenceValue{kPreferenceInt, 70, 0, ""}}}, false, 1};
  PreferenceBatch second{{{"UnlockedList", PreferenceValue{kPreferenceString, 0, 0, "Pattern_3|"}},
                          {"VersionCrossPromo", std::nullopt}},
                         false, 1};
  std::string bytes = PreferenceJournal::Encode(first) + PreferenceJournal::Encode(second);
  std::string third = PreferenceJournal::Encode(first);
  bytes += third.substr(0, third.size() - 3);
  ASSERT_TRUE(files::WriteBytes(path_ + ".pending", bytes.data(), bytes.size()));

  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Score"), 70);
  EXPECT_EQ(store.GetString("UnlockedList"), "Pattern_3|");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Preference store: the last " + std::to_string(third.size() - 3) +
                                                 " bytes of prefs.sqlite3.pending were not a whole record and were dropped"});
}

TEST(PreferenceJournal, EveryKindOfChangeReadsBackAsItWasWritten) {
  PreferenceBatch batch;
  batch.blind = true;
  batch.run = 0x1234567890abcdefULL;
  batch.changes = {{"Score", PreferenceValue{kPreferenceInt, -4294967301LL, 0, ""}},
                   {"Volume", PreferenceValue{kPreferenceFloat, 0, 0.25, ""}},
                   {std::string("k\0ey", 4), PreferenceValue{kPreferenceString, 0, 0, std::string("Zo\xC3\xAB\0!", 6)}},
                   {"gone", std::nullopt}};
  const std::string record = PreferenceJournal::Encode(batch) + PreferenceJournal::Encode(PreferenceBatch{});
  size_t used = 0;
  std::vector<PreferenceBatch> read =
      PreferenceJournal::Decode(reinterpret_cast<const uint8_t*>(record.data()), record.size(), used);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], batch);
  EXPECT_EQ(read[1], PreferenceBatch{});
  EXPECT_EQ(used, record.size());
  // One byte changed anywhere in a record ends the journal before it.
  for (size_t at = 0; at < record.size() / 2; ++at) {
    std::string damaged = record;
    damaged[at] ^= 0x40;
    read = PreferenceJournal::Decode(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size(), used);
    EXPECT_TRUE(read.empty()) << at;
    EXPECT_EQ(used, 0u);
  }
}

}  // namespace
}  // namespace cb
