// The promotion list's refresh as the real app does it at start-up, against a server on
// 127.0.0.1 that this test runs: which list becomes current, what is kept in the cache file and
// the preference store for the next start, and that start-up reaches the home scene whatever
// the server does.
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/shell/AppContent.h"
#include "app/shell/Globale.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"
#include "tests/core/ScratchFolder.h"
#include "tests/core/TestServer.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

const std::string kVersionPath = "/Content/Cross Promo/version.txt";
const std::string kListPath = "/Content/Cross Promo/Ad Info.txt";

std::string BuiltInList() {
  AppSettings settings;
  std::string error;
  EXPECT_TRUE(AppSettings::Load(std::string(CRAYONBOX_SOURCE_DIR) + "/content/settings.json", settings, error))
      << error;
  EXPECT_FALSE(settings.CrossPromoList.empty());
  return settings.CrossPromoList;
}

class CrossPromoStart : public ::testing::Test {
 protected:
  void SetUp() override { Globale::Reset(); }
  void TearDown() override { Globale::Reset(); }

  std::string DataDir() const { return *dir_ / "data-dir"; }
  std::string CacheFile() const { return DataDir() + "/cache/CrossPromo"; }

  // The preference store the app uses, opened while the app is not running.
  template <class F>
  void WithPrefs(F use) {
    ASSERT_TRUE(files::CreateFolders(DataDir() + "/data"));
    Log log;
    log.SetEchoToStderr(false);
    SqlitePreferenceStore prefs(log);
    ASSERT_TRUE(prefs.Open(DataDir() + "/data/prefs.sqlite3"));
    use(prefs);
  }
  std::optional<float> StoredVersion() {
    std::optional<float> version;
    WithPrefs([&](PreferenceStore& prefs) {
      if (prefs.HasKey("VersionCrossPromo")) version = prefs.GetFloat("VersionCrossPromo");
    });
    return version;
  }
  void StoreVersion(float version) {
    WithPrefs([&](PreferenceStore& prefs) { prefs.SetFloat("VersionCrossPromo", version); });
  }
  void WriteCache(const std::string& text) {
    ASSERT_TRUE(files::CreateFolders(DataDir() + "/cache"));
    ASSERT_TRUE(files::WriteFileAtomic(CacheFile(), text));
  }

  test::RealAppRun Run(const std::string& promoBase, const char* seconds = "2") {
    std::vector<std::string> extra = {"--seconds", seconds};
    if (!promoBase.empty()) extra.insert(extra.end(), {"--promo-base", promoBase});
    return test::RunRealApp(*dir_, extra);
  }

  // Replaced for each case of a table, so that each starts from its own data folder.
  std::unique_ptr<test::ScratchFolder> dir_ = std::make_unique<test::ScratchFolder>();
};

TEST_F(CrossPromoStart, FirstRunDownloadsTheListAndTheNextRunUsesTheCacheFile) {
  const std::string list = "3|com.example.three;7|com.example.seven;";
  test::TestServer server;
  server.Serve(kVersionPath, {200, "1.5\n", ""});
  server.Serve(kListPath, {200, list, ""});
  // Pictures downloaded under an earlier list, some of them read-only.
  ASSERT_TRUE(files::CreateFolders(DataDir() + "/cache/Cache/promo"));
  ASSERT_TRUE(files::WriteFileAtomic(DataDir() + "/cache/Cache/promo/5.png", std::string("old")));
  ASSERT_TRUE(files::WriteFileAtomic(DataDir() + "/cache/Cache/7.png", std::string("old")));
  chmod((DataDir() + "/cache/Cache/7.png").c_str(), 0444);
  chmod((DataDir() + "/cache/Cache/promo").c_str(), 0555);

  test::RealAppRun first = Run(server.Url("/"));
  EXPECT_EQ(first.status, 0);
  EXPECT_TRUE(first.Reached("Game"));
  EXPECT_TRUE(first.Logged("Download Cross Promo Data"));
  EXPECT_EQ(server.RequestsFor(kVersionPath), 1);
  EXPECT_EQ(server.RequestsFor(kListPath), 1);
  EXPECT_EQ(Globale::adInfo, list);
  EXPECT_EQ(files::ReadText(CacheFile()), list);
  EXPECT_EQ(StoredVersion(), 1.5f);
  EXPECT_FALSE(files::Exists(DataDir() + "/cache/Cache"));

  // Same version: the list comes from the cache file, whatever the server would now say.
  server.Serve(kListPath, {200, "1|com.example.other;", ""});
  WriteCache("9|com.example.cached;");
  Globale::Reset();
  test::RealAppRun second = Run(server.Url("/"));
  EXPECT_TRUE(second.Reached("Game"));
  EXPECT_FALSE(second.Logged("Download Cross Promo Data"));
  EXPECT_EQ(server.RequestsFor(kVersionPath), 2);
  EXPECT_EQ(server.RequestsFor(kListPath), 1);
  EXPECT_EQ(Globale::adInfo, "9|com.example.cached;");
  EXPECT_EQ(StoredVersion(), 1.5f);
}

// What a start makes of each kind of server, given what an earlier start left behind.
TEST_F(CrossPromoStart, FailuresAndEqualVersionsStillReachTheHomeScene) {
  std::string hugeList;
  while (hugeList.size() <= (1u << 20)) hugeList += "12|com.example.many;";
  enum class Server { Answers, Closed, Silent };
  enum class Current { BuiltIn, Cached };
  struct Case {
    const char* name;
    Server server;
    std::optional<std::string> version, list;  // none: a 404
    std::optional<float> storedBefore;
    bool cacheBefore;
    Current current;
    bool listRequested;
    std::optional<float> storedAfter;
    const char* logged;  // a log line the start must write, or null
  } cases[] = {
      {"version 2 after a stored 2.0", Server::Answers, "2", "1|x;", 2.0f, true, Current::Cached, false, 2.0f, nullptr},
      {"same version, cache cleared", Server::Answers, "2", "1|x;", 2.0f, false, Current::BuiltIn, false, 2.0f,
       nullptr},
      {"closed port", Server::Closed, {}, {}, 1.0f, true, Current::BuiltIn, false, 1.0f, nullptr},
      {"version not a number", Server::Answers, "two", "1|x;", 1.0f, true, Current::BuiltIn, false, 1.0f, nullptr},
      {"version not found", Server::Answers, {}, "1|x;", 1.0f, true, Current::BuiltIn, false, 1.0f,
       "HTTP/1.1 404 Not Found"},
      {"list not found after a new version", Server::Answers, "3", {}, 1.0f, true, Current::Cached, true, {},
       "Download Cross Promo Data"},
      {"list not found, nothing cached", Server::Answers, "3", {}, {}, false, Current::BuiltIn, true, {}, nullptr},
      {"server never answers", Server::Silent, {}, {}, 1.0f, true, Current::BuiltIn, false, 1.0f, nullptr},
      // What a broken or hostile server may send: refused like a failed request, with a log line.
      {"version NaN", Server::Answers, "nan", "1|x;", 1.0f, true, Current::BuiltIn, false, 1.0f,
       "Cross promotion version is not a number: nan"},
      {"version infinite", Server::Answers, "-inf\n", "1|x;", 1.0f, true, Current::BuiltIn, false, 1.0f,
       "Cross promotion version is not a number: -inf\n"},
      {"version text over its limit", Server::Answers, std::string(2000, '1'), "1|x;", 1.0f, true, Current::BuiltIn,
       false, 1.0f, "the answer is larger than the limit of 1024 bytes"},
      {"list not in the list format", Server::Answers, "3", "<html><body>Server error</body></html>", 1.0f, true,
       Current::Cached, true, {}, "Cross promotion list refused: no entry in the list format"},
      {"list over its limit", Server::Answers, "3", hugeList, 1.0f, true, Current::Cached, true, {},
       "Cross promotion list not downloaded: the answer is larger than the limit of 1048576 bytes"},
      {"list not found, logged", Server::Answers, "3", {}, 1.0f, true, Current::Cached, true, {},
       "Cross promotion list not downloaded: HTTP/1.1 404 Not Found"},
  };
  const std::string builtIn = BuiltInList();
  const std::string cached = "9|com.example.cached;";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_ = std::make_unique<test::ScratchFolder>();
    if (c.storedBefore) StoreVersion(*c.storedBefore);
    if (c.cacheBefore) WriteCache(cached);

    test::TestServer server(c.server == Server::Silent);
    test::RefusingPort closed;
    if (c.version) server.Serve(kVersionPath, {200, *c.version, ""});
    if (c.list) server.Serve(kListPath, {200, *c.list, ""});
    std::string base = c.server == Server::Closed ? closed.Url("/") : server.Url("/");
    Globale::Reset();
    // The silent server is given up on after 3 s; the home scene follows half a second later.
    test::RealAppRun run = Run(base, c.server == Server::Silent ? "5" : "2");

    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.Reached("Game"));
    EXPECT_EQ(Globale::adInfo, c.current == Current::Cached ? cached : builtIn);
    EXPECT_EQ(server.RequestsFor(kListPath), c.listRequested ? 1 : 0);
    EXPECT_EQ(run.Logged("Download Cross Promo Data"), c.listRequested);
    EXPECT_EQ(StoredVersion(), c.storedAfter);
    if (c.logged) {
      EXPECT_TRUE(run.Logged(c.logged));
    }
    // A failed start never touches what is cached.
    EXPECT_EQ(files::ReadText(CacheFile()), c.cacheBefore ? std::optional<std::string>(cached) : std::nullopt);
  }
}

// A list edited by hand: a stray word, CRLF line breaks, one bad id, no ';' after the last
// entry. The entries that read are taken and the list is kept, so the next start does not
// download it again.
TEST_F(CrossPromoStart, AListWithSomeUnreadableEntriesIsTakenAndKept) {
  const std::string list = "3|com.example.three;\r\njunk;\r\nx7|com.example.seven;\r\n8|com.example.eight";
  test::TestServer server;
  server.Serve(kVersionPath, {200, "2.5", ""});
  server.Serve(kListPath, {200, list, ""});
  WriteCache("9|com.example.cached;");
  test::RealAppRun first = Run(server.Url("/"));
  EXPECT_TRUE(first.Reached("Game"));
  EXPECT_TRUE(first.Logged("Cross promotion list: skipped 2 entries not in the list format"));
  EXPECT_EQ(Globale::adInfo, list);
  EXPECT_EQ(files::ReadText(CacheFile()), list);
  EXPECT_EQ(StoredVersion(), 2.5f);

  Globale::Reset();
  test::RealAppRun second = Run(server.Url("/"));
  EXPECT_TRUE(second.Reached("Game"));
  EXPECT_EQ(server.RequestsFor(kListPath), 1) << "the same version is not downloaded again";
  EXPECT_EQ(Globale::adInfo, list);
}

// The run ends while the list of a new version is on its way: the version is not stored before
// its list, so the next start downloads that list instead of taking the old one for it.
TEST_F(CrossPromoStart, ARunEndingDuringTheListDownloadLeavesTheNewVersionToBeFetched) {
  StoreVersion(1.0f);
  WriteCache("9|com.example.cached;");
  {
    test::TestServer slow;
    slow.Serve(kVersionPath, {200, "2", ""});
    slow.Serve(kListPath, {200, "", "", true});
    test::RealAppRun cut = Run(slow.Url("/"), "1");
    EXPECT_EQ(slow.RequestsFor(kListPath), 1);
    EXPECT_FALSE(cut.Reached("Game"));
  }
  EXPECT_EQ(StoredVersion(), 1.0f);
  EXPECT_EQ(files::ReadText(CacheFile()), "9|com.example.cached;");

  test::TestServer server;
  server.Serve(kVersionPath, {200, "2", ""});
  server.Serve(kListPath, {200, "4|com.example.four;", ""});
  Globale::Reset();
  test::RealAppRun next = Run(server.Url("/"));
  EXPECT_TRUE(next.Reached("Game"));
  EXPECT_EQ(server.RequestsFor(kListPath), 1);
  EXPECT_EQ(Globale::adInfo, "4|com.example.four;");
  EXPECT_EQ(StoredVersion(), 2.0f);
}

// A small answer that inflates to 64 MB: refused as soon as it passes the list's limit, so
// start-up goes on to the home scene with the list it had.
TEST_F(CrossPromoStart, ACompressedListThatInflatesPastItsLimitIsRefused) {
  test::TestServer server;
  server.Serve(kVersionPath, {200, "6", ""});
  server.Serve(kListPath, {200, test::Gzip(std::string(64u << 20, ';')), "Content-Encoding: gzip\r\n"});
  WriteCache("9|com.example.cached;");
  test::RealAppRun run = Run(server.Url("/"));
  EXPECT_TRUE(run.Reached("Game"));
  EXPECT_EQ(Globale::adInfo, "9|com.example.cached;");
  EXPECT_TRUE(run.Logged("Cross promotion list not downloaded: the answer is larger than the limit of 1048576 bytes"));
  EXPECT_EQ(files::ReadText(CacheFile()), "9|com.example.cached;");
  EXPECT_EQ(StoredVersion(), std::nullopt);
}

// A new list clears the download cache; a "Cache" that is a link to another folder goes as a
// link, and what it points to stays as it was.
TEST_F(CrossPromoStart, ANewListRemovesALinkedCacheFolderButNotWhatItPointsTo) {
  test::TestServer server;
  server.Serve(kVersionPath, {200, "4", ""});
  server.Serve(kListPath, {200, "3|com.example.three;", ""});
  const std::string outside = *dir_ / "photos";
  ASSERT_TRUE(files::CreateFolders(outside + "/2026"));
  ASSERT_TRUE(files::WriteFileAtomic(outside + "/2026/beach.png", std::string("a photo")));
  ASSERT_TRUE(files::CreateFolders(DataDir() + "/cache"));
  ASSERT_EQ(symlink(outside.c_str(), (DataDir() + "/cache/Cache").c_str()), 0);

  test::RealAppRun run = Run(server.Url("/"));
  EXPECT_TRUE(run.Reached("Game"));
  EXPECT_EQ(Globale::adInfo, "3|com.example.three;");
  EXPECT_EQ(files::ReadText(outside + "/2026/beach.png"), "a photo");
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::is_symlink(DataDir() + "/cache/Cache", ec));
}

// The server may be a folder (--promo-base file://...): a FIFO or a device in a file's place
// fails like a missing file, and start-up goes on.
TEST_F(CrossPromoStart, ALocalServerWithAFifoOrADeviceStillReachesTheHomeScene) {
  const std::string server = *dir_ / "server";
  const std::string files = server + "/Content/Cross Promo/";
  ASSERT_TRUE(files::CreateFolders(files));
  ASSERT_TRUE(files::WriteFileAtomic(files + "version.txt", std::string("5")));
  ASSERT_EQ(mkfifo((files + "Ad Info.txt").c_str(), 0600), 0);
  WriteCache("9|com.example.cached;");
  test::RealAppRun fifo = Run(files::FileUrl(server));
  EXPECT_TRUE(fifo.Reached("Game"));
  EXPECT_EQ(Globale::adInfo, "9|com.example.cached;");
  EXPECT_EQ(StoredVersion(), std::nullopt);

  ASSERT_TRUE(files::DeleteFile(files + "version.txt"));
  ASSERT_EQ(symlink("/dev/zero", (files + "version.txt").c_str()), 0);
  Globale::Reset();
  test::RealAppRun zero = Run(files::FileUrl(server));
  EXPECT_TRUE(zero.Reached("Game"));
  EXPECT_EQ(Globale::adInfo, BuiltInList());
}

TEST_F(CrossPromoStart, WithoutAServerAddressTheBundledCopyServes) {
  const std::string bundled = std::string(CRAYONBOX_SOURCE_DIR) + "/content/promo-server/Content/Cross Promo/";
  std::optional<std::string> list = files::ReadText(bundled + "Ad Info.txt");
  ASSERT_TRUE(list);
  test::RealAppRun run = Run("");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Reached("Game"));
  EXPECT_TRUE(run.Logged("Download Cross Promo Data"));
  std::vector<std::string> urls;
  for (const std::string& url : run.RequestedUrls())
    if (url.find("Cross%20Promo") != std::string::npos) urls.push_back(url);
  ASSERT_EQ(urls.size(), 2u);
  for (const std::string& url : urls) EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
  EXPECT_NE(urls[0].find("Cross%20Promo/version.txt"), std::string::npos) << urls[0];
  EXPECT_NE(urls[1].find("Cross%20Promo/Ad%20Info.txt"), std::string::npos) << urls[1];
  EXPECT_EQ(Globale::adInfo, *list);
  EXPECT_EQ(files::ReadText(CacheFile()), *list);
  EXPECT_EQ(StoredVersion(), 1.0f);
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

// Both shipped lists: 24 entries "id|package" with the ids 1 to 24 in order, none promoting
// this app itself, and a picture for each on the bundled server.
TEST(CrossPromoLists, BuiltInAndBundledListsHoldTheTwentyFourEntries) {
  const std::string bundled = std::string(CRAYONBOX_SOURCE_DIR) + "/content/promo-server/Content/Cross Promo/";
  AppSettings settings;
  std::string error;
  ASSERT_TRUE(AppSettings::Load(std::string(CRAYONBOX_SOURCE_DIR) + "/content/settings.json", settings, error));
  std::optional<std::string> served = files::ReadText(bundled + "Ad Info.txt");
  ASSERT_TRUE(served);
  for (const std::string& list : {settings.CrossPromoList, *served}) {
    std::vector<std::string> ids;
    size_t start = 0;
    for (size_t end; (end = list.find(';', start)) != std::string::npos; start = end + 1) {
      std::string entry = list.substr(start, end - start);
      size_t bar = entry.find('|');
      ASSERT_NE(bar, std::string::npos) << entry;
      std::string package = entry.substr(bar + 1);
      EXPECT_FALSE(package.empty()) << entry;
      EXPECT_NE(package, settings.PackageIdentifier);
      ids.push_back(entry.substr(0, bar));
    }
    EXPECT_EQ(list.substr(start), "") << "the list ends with ';'";
    ASSERT_EQ(ids.size(), 24u);
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ(ids[i], std::to_string(i + 1));
      EXPECT_TRUE(files::Exists(bundled + ids[i] + ".png")) << ids[i];
    }
  }
  EXPECT_TRUE(files::ReadText(bundled + "version.txt"));
}

}  // namespace
}  // namespace cb
