// The more-games tile and the cycling icon against a promotion server on 127.0.0.1: a picture is
// fetched once and kept under the MD5 of its file name, a tile that shows its picture fetches
// nothing more, a failed fetch leaves the loading indicator on, and the icon cycles through the
// cached pictures only.
#include <gtest/gtest.h>

#include "app/promo/MoreGame.h"
#include "app/promo/MoreGameManager.h"
#include "app/shell/TracingUtilities.h"
#include "app/shell/AppContent.h"
#include "engine/core/Files.h"
#include "engine/core/Md5.h"
#include "engine/render/Png.h"
#include "engine/ui/RawImage.h"
#include "tests/core/ScratchFolder.h"
#include "tests/core/TestServer.h"

namespace {

struct TestReplyCase {
  int status;
  std::string body;
};

// Encodes a real 4x4 opaque grey picture, so the reply body decodes. The string is only a byte
// container: it is built from iterators because PNG data holds zero bytes, which would end a C
// string early.
std::string Png(uint8_t shade) {
  cb::Texture picture(4, 4);
  picture.Fill({shade, shade, shade, 255});
  std::vector<uint8_t> bytes = cb::EncodePng(picture);
  return std::string(bytes.begin(), bytes.end());
}

class MoreGamesViews : public ::testing::Test {
 protected:
  MoreGamesViews() {
    cb::EngineOptions options;
    options.prefsPath = ":memory:";
    options.logToStderr = false;
    options.randomSeed = 7;  // the reads' random pauses the same every run
    options.folders.temporaryCache = scratch_.path() + "/cache";
    options.folders.persistent = scratch_.path() + "/data";
    engine_ = std::make_unique<cb::Engine>(std::move(options));
    engine_->AddService<AppContent>(std::string(CRAYONBOX_SOURCE_DIR) + "/content", AppSettings{},
                                    server_.Url("/"));
  }
  const std::string kPath = "/Content/Cross Promo/7.png";

  MoreGame* Tile(const std::string& fileName) {
    cb::GameObject* object = engine_->CreateObject("MoreGame_0");
    // The object is switched off before the component is added, so the icon, the indicator and the
    // game are all set by the time a test enables it. Enabling is what starts the load from the
    // cache or the server.
    object->SetActive(false);
    auto* tile = object->AddComponent<MoreGame>();
    tile->icon = engine_->CreateObject("Icon", object)->AddComponent<cb::RawImage>();
    tile->Loading = engine_->CreateObject("Loading", object);
    tile->SetGame(fileName, "com.crayonbox.cars");
    return tile;
  }
  // Frames with a little wall time each, so the server thread can answer.
  void Run(double seconds) {
    // One second is 60 frames, so Run(1) sleeps at least 120 ms of wall time in all and Run(0.5)
    // at least 60 ms.
    for (int i = 0; i < seconds * 60; ++i) {
      engine_->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The order of these members matters: the folder and the server exist before the constructor
  // body builds the engine from their paths and address, and the engine is destroyed first, while
  // both are still there.
  cb::test::ScratchFolder scratch_;
  cb::test::TestServer server_;
  std::unique_ptr<cb::Engine> engine_;
};

TEST_F(MoreGamesViews, APictureIsFetchedOnceAndThenReadFromTheCache) {
  server_.Serve(kPath, {200, Png(200), {}});
  MoreGame* first = Tile("7.png");
  first->gameObject().SetActive(true);
  Run(1);
  // Despite its name, isLoading is true once the picture is shown and stays false after a failed
  // fetch.
  ASSERT_TRUE(first->isLoading);
  ASSERT_TRUE(first->icon->texture);
  EXPECT_FALSE(first->Loading->activeSelf());
  const std::string cached = scratch_.path() + "/cache/Cache/" + cb::Md5Hex("7.png");
  EXPECT_TRUE(cb::files::Exists(cached));
  EXPECT_EQ(server_.RequestsFor(kPath), 1);

  // A new tile with the same picture, and the first one enabled again: no more requests.
  MoreGame* second = Tile("7.png");
  second->gameObject().SetActive(true);
  first->gameObject().SetActive(false);
  first->gameObject().SetActive(true);
  Run(1);
  EXPECT_TRUE(second->isLoading);
  EXPECT_EQ(server_.RequestsFor(kPath), 1);
}

TEST_F(MoreGamesViews, AFailedOrBrokenPictureKeepsTheIndicatorAndIsTriedAgainAtTheNextEnable) {
  // Two kinds of failure take the same path: an error status, and a good status whose body does
  // not decode as a picture.
  for (TestReplyCase c : {TestReplyCase{404, "missing"}, TestReplyCase{200, "not a picture at all"}}) {
    server_.Serve(kPath, {c.status, c.body, {}});
    MoreGame* tile = Tile("7.png");
    // Taken before the tile is enabled, so the last check counts only this round's requests: one
    // for each of the two enables.
    const int before = server_.RequestsFor(kPath);
    tile->gameObject().SetActive(true);
    Run(1);
    EXPECT_FALSE(tile->isLoading) << c.body;
    EXPECT_TRUE(tile->Loading->activeSelf()) << c.body;
    // A broken body must not be stored, or the next enable would find it in the cache and not ask
    // the server again.
    EXPECT_FALSE(cb::files::Exists(TracingUtilities::filePath(*engine_) + cb::Md5Hex("7.png"))) << c.body;
    tile->gameObject().SetActive(false);
    tile->gameObject().SetActive(true);
    Run(1);
    EXPECT_EQ(server_.RequestsFor(kPath), before + 2) << c.body;
  }
}

TEST_F(MoreGamesViews, TheIconCyclesThroughTheCachedPicturesOnly) {
  for (int id : {1, 2, 3}) {
    cb::Texture picture(2, 2);
    picture.Fill({static_cast<uint8_t>(id * 50), 0, 0, 255});
    TracingUtilities::CreateCasheFile(*engine_, std::to_string(id) + ".png", cb::EncodePng(picture));
  }
  cb::GameObject* object = engine_->CreateObject("MoreGameIcon");
  object->SetActive(false);
  auto* icon = object->AddComponent<MoreGameManager>();
  icon->icon = engine_->CreateObject("Icon", object)->AddComponent<cb::RawImage>();
  for (const char* name : {"1.png", "9.png", "2.png", "3.png"}) icon->SetGame(name);
  object->SetActive(true);
  icon->InitGames();
  // Each read starts after a random pause of up to 0.1 s, so the four names take a varying
  // number of frames: run until they are read, well inside the 4 s before the first picture.
  while (icon->Games.size() < 3 && engine_->time.time() < 2.0) engine_->RunFrame();
  Run(0.25);
  ASSERT_EQ(icon->Games.size(), 3u) << "9.png is not cached and the icon never downloads";
  EXPECT_TRUE(server_.requested().empty());

  // Folded to nothing (and so taking no taps) until it has a picture to show.
  EXPECT_EQ(object->transform().localScale.x, 0);
  std::vector<uint8_t> shown;
  const cb::Texture* last = nullptr;
  while (engine_->time.time() < 17.5) {
    engine_->RunFrame();
    const cb::Texture* now = icon->icon->texture.get();
    if (now && now != last) shown.push_back(now->GetPixel(0, 0).r);
    if (!now) {
      EXPECT_EQ(object->transform().localScale.x, 0);
    }
    last = now;
  }
  EXPECT_EQ(shown, (std::vector<uint8_t>{50, 100, 150, 50}));
  EXPECT_EQ(object->transform().localScale.x, 1);
}

}  // namespace
