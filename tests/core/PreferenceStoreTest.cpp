#include "engine/backends/desktop/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "tests/core/LoggedStoreTest.h"
#include "tests/core/ScratchFolder.h"

namespace cb {

namespace {

using PreferenceStoreTest = test::LoggedStoreTest;

void Damage(const std::string& path) {
  ASSERT_TRUE(files::WriteBytes(path, "this is not a database at all, just words", 41));
}

}  // namespace

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath())) << "the missing folder is created";
    store.SetInt("Coins", 120);
    store.SetFloat("Volume", 0.25f);
    store.SetString("Name", std::string("Zo\xC3\xAB\0!", 6));
    store.SetInt("Coins", 135);
  }
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_EQ(store.GetInt("Coins"), 135);
  EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store.GetString("Name"), std::string("Zo\xC3\xAB\0!", 6));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PreferenceStoreTest, AbsentOrMismatchedKeysGiveDefaults) {
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(""));
  store.SetInt("i", 7);
  store.SetFloat("f", 1.5f);
  store.SetString("s", "text");
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetInt("absent", -1), -1);
  EXPECT_EQ(store.GetFloat("i"), 0.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f"), 0);
  EXPECT_EQ(store.GetInt("s", 3), 3);
  EXPECT_EQ(store.GetFloat("s", 2.0f), 2.0f);
  // A set of another kind replaces the value and its kind.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_TRUE(store.HasKey("a"));
  store.DeleteKey("a");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", -1), -1);
  EXPECT_EQ(store.GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, ClosedStoreReadsDefaultsAndIgnoresSets) {
  SqlitePreferenceStore store(log_);
  store.SetInt("a", 1);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", 4), 4);
  EXPECT_EQ(store.GetString("a"), "");
  ASSERT_TRUE(store.Open(prefsPath()));
  store.SetInt("a", 1);
  store.Close();
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.GetInt("a", 4), 4);
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  ASSERT_TRUE(files::CreateFolders(folder_ / "data"));
  Damage(prefsPath());
  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    EXPECT_FALSE(store.HasKey("Coins"));
    store.SetInt("Coins", 5);
    EXPECT_EQ(store.GetInt("Coins"), 5);
  }
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-1"));
  EXPECT_EQ(files::ReadText(prefsPath() + ".corrupt-1"), "this is not a database at all, just words");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0],
            "Preference store prefs.sqlite3 was damaged; moved aside to prefs.sqlite3.corrupt-1 and started afresh");

  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    EXPECT_EQ(store.GetInt("Coins"), 5) << "the fresh store is a real one";
  }
  Damage(prefsPath());
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-2"));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-1"));
  EXPECT_EQ(LogLines().size(), 2u);
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, DatabaseWithDamagedPagesIsMovedAside) {
  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    for (int i = 0; i < 40; ++i) store.SetString("key" + std::to_string(i), std::string(1000, 'v'));
  }
  // Keep the 100-byte header intact so only a check of the pages can tell.
  auto bytes = files::ReadBytes(prefsPath());
  ASSERT_TRUE(bytes && bytes->size() > 8192);
  for (size_t i = 4096; i < bytes->size(); i += 7) (*bytes)[i] = 0xA5;
  ASSERT_TRUE(files::WriteBytes(prefsPath(), bytes->data(), bytes->size()));

  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-1"));
  EXPECT_FALSE(store.HasKey("key1"));
  EXPECT_EQ(LogLines().size(), 1u);
}

// Damage that reading does not show and the next set would: such a store is set aside when it
// opens, like any other damaged one, rather than running with every set failing.
TEST_F(PreferenceStoreTest, DamageOnlyASetWouldFindIsMovedAsideOnOpen) {
  struct Case {
    const char* name;
    // Changes the bytes of a sound store holding Score, UnlockedList and VersionCrossPromo.
    void (*damage)(std::string& file);
  };
  const Case cases[] = {
      // The index cell of "UnlockedList" (a 3-byte header, a 12-byte text of serial type 37, a
      // one-byte row id) made to say 16 bytes: the key index is out of step with its table, which
      // SQLite's quick check does not look at.
      {"key index out of step",
       [](std::string& file) {
         const std::string cell("\x03\x25\x01UnlockedList", 15);
         const size_t at = file.find(cell);
         ASSERT_NE(at, std::string::npos);
         ASSERT_EQ(file.find(cell, at + 1), std::string::npos);
         file[at + 1] = 0x2D;
       }},
      // A write version above 2 in the header: SQLite reads the file but will not write it.
      {"format that may be read, not written", [](std::string& file) { file[18] = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ / (std::string(c.name) + "/prefs.sqlite3");
    {
      SqlitePreferenceStore store(log_);
      ASSERT_TRUE(store.Open(path));
      store.SetInt("Score", 30);
      store.SetString("UnlockedList", "Color_3|2_image_17|");
      store.SetFloat("VersionCrossPromo", 1.5f);
    }
    auto bytes = files::ReadText(path);
    ASSERT_TRUE(bytes);
    c.damage(*bytes);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(files::WriteBytes(path, bytes->data(), bytes->size()));

    const size_t linesBefore = LogLines().size();
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(files::Exists(path + ".corrupt-1"));
    store.SetString("UnlockedList", "Color_3|");
    store.SetInt("Score", 5);
    EXPECT_EQ(store.GetString("UnlockedList"), "Color_3|");
    EXPECT_EQ(store.GetInt("Score"), 5);
    EXPECT_EQ(LogLines().size(), linesBefore + 1) << "one line for the move, none for a failed set";
  }
}

// Another program (a backup, a second copy of the app) may hold the file for a moment; the
// store waits for it instead of giving up on preferences for the whole run.
TEST_F(PreferenceStoreTest, AShortLockByAnotherConnectionIsWaitedFor) {
  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    store.SetInt("Score", 7);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefsPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  SqlitePreferenceStore store(log_);
  bool opened = store.Open(prefsPath());
  release.join();
  sqlite3_close(other);
  ASSERT_TRUE(opened);
  EXPECT_EQ(store.GetInt("Score"), 7);
  store.SetInt("Score", 8);
  EXPECT_EQ(store.GetInt("Score"), 8);
  EXPECT_TRUE(LogLines().empty()) << LogLines()[0];
  EXPECT_FALSE(files::Exists(prefsPath() + ".corrupt-1"));
}

// A database that is sound but not ours (a table of the same name with other columns) is set
// aside like a damaged one, so preferences still work.
TEST_F(PreferenceStoreTest, AStoreWhoseTableHasOtherColumnsIsMovedAside) {
  const char* layouts[] = {
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, extra NOT NULL)",
      "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS kind, 3 AS value",
  };
  int aside = 0;
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    files::DeleteFile(prefsPath());
    ASSERT_TRUE(files::CreateFolders(folder_ / "data"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefsPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, layout, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-" + std::to_string(++aside)));
    store.SetString("UnlockedList", "Color_3|");
    EXPECT_EQ(store.GetString("UnlockedList"), "Color_3|");
  }
}

// A header that claims SQLite but a format SQLite cannot read ("unsupported file format", found
// by the fuzzer) is damage too: left in place it would turn preferences off at every start.
TEST_F(PreferenceStoreTest, AFileInAFormatSQLiteCannotReadIsMovedAside) {
  const std::string hex =
      "53514c69746520666f726d6174203300100001010040202000000002000053000300000000000000000000000100514c69746520"
      "666f726d617420330010000101004020200000000200000003000000000004000000000000000000000001000000000000000000"
      "000000000000000000";
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  ASSERT_TRUE(files::CreateFolders(folder_ / "data"));
  ASSERT_TRUE(files::WriteBytes(prefsPath(), bytes.data(), bytes.size()));
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_EQ(files::ReadText(prefsPath() + ".corrupt-1"), bytes);
  store.SetInt("Score", 3);
  EXPECT_EQ(store.GetInt("Score"), 3);
}

// Something other than a file where the store belongs (a FIFO would hold the first read for
// ever, a folder cannot be opened) is set aside too, so preferences still work.
TEST_F(PreferenceStoreTest, AFifoOrAFolderInTheStoresPlaceIsMovedAside) {
  ASSERT_TRUE(files::CreateFolders(folder_ / "data"));
  ASSERT_EQ(mkfifo(prefsPath().c_str(), 0600), 0);
  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    store.SetInt("Score", 4);
    EXPECT_EQ(store.GetInt("Score"), 4);
  }
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-1"));
  ASSERT_TRUE(files::DeleteFile(prefsPath()));
  ASSERT_TRUE(files::CreateFolders(prefsPath()));
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-2"));
  store.SetInt("Score", 5);
  EXPECT_EQ(store.GetInt("Score"), 5);
}

// The app may be killed at any moment: what a set stored is there for the next run, even when the
// process dies right after the call, before any close.
TEST_F(PreferenceStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
  {
    SqlitePreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    store.SetInt("Score", 40);
  }
  pid_t child = fork();
  if (child == 0) {
    SqlitePreferenceStore store(log_);
    if (!store.Open(prefsPath())) _exit(1);
    store.SetInt("Score", 15);
    store.SetString("UnlockedList", "Pattern_3|");
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_EQ(store.GetInt("Score"), 15);
  EXPECT_EQ(store.GetString("UnlockedList"), "Pattern_3|");
}

// Large ints edited into the file from outside are clamped, not cut to their low 32 bits.
TEST_F(PreferenceStoreTest, IntsBeyondThirtyTwoBitsAreClamped) {
  SqlitePreferenceStore store(log_);
  ASSERT_TRUE(store.Open(":memory:"));
  store.SetInt("Small", -7);
  EXPECT_EQ(store.GetInt("Small"), -7);
  // SetInt takes an int; a wider value can only come from outside, so it goes in through SQL.
  ASSERT_TRUE(store.Open(prefsPath()));
  store.SetInt("Big", 1);
  store.Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefsPath().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 4294967301 WHERE key = 'Big';"
                             "INSERT INTO prefs VALUES ('Low', 0, -4294967301)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_EQ(store.GetInt("Big"), 2147483647);
  EXPECT_EQ(store.GetInt("Low"), -2147483648);
}

}  // namespace cb
