#include "engine/core/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <csignal>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "tests/core/ScratchFolder.h"

namespace cb {

namespace {

// A log whose lines the test can read back through the trace.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() : trace_(time_), log_(&trace_) {
    trace_.Open(folder_ / "trace.jsonl");
    log_.SetEchoToStderr(false);
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> texts;
    std::ifstream in(folder_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) texts.push_back(nlohmann::json::parse(line)["text"]);
    return texts;
  }

  std::string prefsPath() const { return folder_ / "data/prefs.sqlite3"; }

  test::ScratchFolder folder_;
  Time time_;
  Trace trace_;
  Log log_;
};

void Damage(const std::string& path) {
  ASSERT_TRUE(files::WriteBytes(path, "this is not a database at all, just words", 41));
}

}  // namespace

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
  {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath())) << "the missing folder is created";
    store.SetInt("Coins", 120);
    store.SetFloat("Volume", 0.25f);
    store.SetString("Name", std::string("Zo\xC3\xAB\0!", 6));
    store.SetInt("Coins", 135);
  }
  PreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_EQ(store.GetInt("Coins"), 135);
  EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store.GetString("Name"), std::string("Zo\xC3\xAB\0!", 6));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PreferenceStoreTest, AbsentOrMismatchedKeysGiveDefaults) {
  PreferenceStore store(log_);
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
  PreferenceStore store(log_);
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
  PreferenceStore store(log_);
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
    PreferenceStore store(log_);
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
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    EXPECT_EQ(store.GetInt("Coins"), 5) << "the fresh store is a real one";
  }
  Damage(prefsPath());
  PreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-2"));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-1"));
  EXPECT_EQ(LogLines().size(), 2u);
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, DatabaseWithDamagedPagesIsMovedAside) {
  {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    for (int i = 0; i < 40; ++i) store.SetString("key" + std::to_string(i), std::string(1000, 'v'));
  }
  // Keep the 100-byte header intact so only a check of the pages can tell.
  auto bytes = files::ReadBytes(prefsPath());
  ASSERT_TRUE(bytes && bytes->size() > 8192);
  for (size_t i = 4096; i < bytes->size(); i += 7) (*bytes)[i] = 0xA5;
  ASSERT_TRUE(files::WriteBytes(prefsPath(), bytes->data(), bytes->size()));

  PreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_TRUE(files::Exists(prefsPath() + ".corrupt-1"));
  EXPECT_FALSE(store.HasKey("key1"));
  EXPECT_EQ(LogLines().size(), 1u);
}

}  // namespace cb

namespace cb {

// The app may be killed at any moment: what a set stored is there for the next run, even when the
// process dies right after the call, before any close.
TEST_F(PreferenceStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
  {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(prefsPath()));
    store.SetInt("Score", 40);
  }
  pid_t child = fork();
  if (child == 0) {
    PreferenceStore store(log_);
    if (!store.Open(prefsPath())) _exit(1);
    store.SetInt("Score", 15);
    store.SetString("UnlockedList", "Pattern_3|");
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  PreferenceStore store(log_);
  ASSERT_TRUE(store.Open(prefsPath()));
  EXPECT_EQ(store.GetInt("Score"), 15);
  EXPECT_EQ(store.GetString("UnlockedList"), "Pattern_3|");
}

// Large ints edited into the file from outside are clamped, not cut to their low 32 bits.
TEST_F(PreferenceStoreTest, IntsBeyondThirtyTwoBitsAreClamped) {
  PreferenceStore store(log_);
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
