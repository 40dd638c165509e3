// Saving to the gallery and sharing: the time-stamped names, the retry with a readable copy,
// the one temporary share file in the persistent folder and the share sheet's title.
#include "app/share/ShareManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "tests/core/ScratchFolder.h"
#include "tests/share/TimeNames.h"

namespace cb {
namespace {

using test::HasTwelveDigitsBetween;

struct GalleryCall {
  TexturePtr texture;
  std::string album, name;
};

// Behaves as the platform's writers do: an unreadable texture is refused, with no callback.
class FakeGallery final : public GalleryWriter {
 public:
  // The engine owns this object through Platform, so what it records is kept in the fixture, where
  // the tests can read it.
  explicit FakeGallery(std::vector<GalleryCall>* calls, int* done) : calls_(calls), done_(done) {}
  bool Save(const TexturePtr& texture, const std::string& album, const std::string& name, Callback onDone) override {
    calls_->push_back({texture, album, name});
    if (!texture || !texture->isReadable) return false;
    // Counts accepted saves only. An unreadable picture retried with a copy therefore gives two
    // entries in the calls but a count of 1.
    ++*done_;
    if (onDone) onDone(true, album + "/" + name + ".png");
    return true;
  }

 private:
  std::vector<GalleryCall>* calls_;
  int* done_;
};

struct ShareCall {
  std::string path, title;
  // Looked up during the call, since a later share may delete this picture before the test gets to
  // its checks.
  bool fileThere;
};

class FakeShareSheet final : public ShareSheet {
 public:
  explicit FakeShareSheet(std::vector<ShareCall>* calls) : calls_(calls) {}
  bool Share(const std::string& path, const std::string& title) override {
    calls_->push_back({path, title, files::Exists(path)});
    return !failing;
  }
  bool failing = false;

 private:
  std::vector<ShareCall>* calls_;
};

class ShareManagerTest : public ::testing::Test {
 protected:
  ShareManagerTest() {
    EngineOptions options;
    options.prefsPath = ":memory:";
    options.logToStderr = false;
    options.folders.temporaryCache = dir / "cache";
    options.folders.persistent = dir / "data";
    engine = std::make_unique<Engine>(std::move(options));
    engine->AddService<Renderer>(*engine);
    PlatformParts parts;
    parts.gallery = std::make_unique<FakeGallery>(&galleryCalls, &galleryDone);
    auto fakeSheet = std::make_unique<FakeShareSheet>(&shareCalls);
    // Taken before the move: afterwards Platform owns the sheet, and this pointer lets a test
    // switch `failing` for as long as the engine lives.
    sheet = fakeSheet.get();
    parts.shareSheet = std::move(fakeSheet);
    engine->AddService<Platform>(std::move(parts));
    share = engine->CreateObject("ShareManager")->AddComponent<ShareManager>();
    picture = std::make_shared<Texture>(30, 20, "Finished");
    // Each pixel gets its own colour, so a shifted or flipped copy is noticed. The largest values
    // still fit a byte: 8 * 29 = 232 and 12 * 19 = 228.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) picture->SetPixel(x, y, {static_cast<uint8_t>(8 * x), static_cast<uint8_t>(12 * y), 90, 255});
    share->SharedTexture = picture;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
  }

  test::ScratchFolder dir;
  std::vector<GalleryCall> galleryCalls;
  int galleryDone = 0;
  std::vector<ShareCall> shareCalls;
  FakeShareSheet* sheet = nullptr;
  // Declared after the folder and the call lists, so it is destroyed before them and the fakes it
  // owns never outlive what they point to.
  std::unique_ptr<Engine> engine;
  ShareManager* share = nullptr;
  TexturePtr picture;
};

// Local time in a fixed zone for the duration of a test.
class ZoneOverride {
 public:
  explicit ZoneOverride(const char* zone) {
    // Copied into a string because setenv may overwrite the storage getenv points to. An empty
    // old_ means TZ was not set, so the destructor removes it again.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library reread TZ; localtime_r is not obliged to do so by itself.
    tzset();
  }
  ~ZoneOverride() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// Reads the fields as UTC whatever ZoneOverride has set, because timegm ignores TZ. struct tm
// counts years from 1900 and months from 0, so April 2026 is stored as 126 and 3.
std::time_t At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}

// The name carries no am or pm mark: 15:07:09 on 5 April 2026 becomes 03 07 09 05 04 26, and hours
// 0 and 12 are both written as 12.
TEST(ShareManagerTimeName, TwelveHourClockThenDayMonthAndTwoDigitYear) {
  ZoneOverride utc("UTC");
  struct Case {
    std::time_t when;
    const char* name;
  } cases[] = {
      {At(2026, 4, 5, 15, 7, 9), "030709050426"},   // 3:07:09 pm
      {At(2026, 4, 5, 3, 7, 9), "030709050426"},    // twelve hours earlier: the same name
      {At(2026, 1, 1, 0, 0, 0), "120000010126"},    // midnight
      {At(2026, 6, 30, 12, 0, 59), "120059300626"}, // noon
      {At(2026, 12, 31, 23, 59, 58), "115958311226"},
      {At(2009, 10, 2, 11, 30, 1), "113001021009"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareManager::TimeName(c.when), c.name);
}

// POSIX zone strings count hours west of UTC as positive, hence the minus. 13:07:09 UTC is
// 15:07:09 here and gives hour 03, where UTC would give 01.
TEST(ShareManagerTimeName, FollowsTheLocalZone) {
  ZoneOverride zone("UTC-2");  // two hours east of UTC
  EXPECT_EQ(ShareManager::TimeName(At(2026, 4, 5, 13, 7, 9)), "030709050426");
}

TEST_F(ShareManagerTest, SavesUnderMyArtAndTwelveDigitsInTheAlbum) {
  share->SaveToGallery();
  ASSERT_EQ(galleryCalls.size(), 1u);
  EXPECT_EQ(galleryCalls[0].album, "My Art");
  EXPECT_TRUE(HasTwelveDigitsBetween(galleryCalls[0].name, "My Art ", "")) << galleryCalls[0].name;
  EXPECT_EQ(galleryCalls[0].texture, picture);
  EXPECT_EQ(galleryDone, 1);
}

TEST_F(ShareManagerTest, AnUnreadablePictureIsSavedThroughAReadableCopyUnderTheSameName) {
  picture->isReadable = false;
  share->SaveToGallery();
  ASSERT_EQ(galleryCalls.size(), 2u);
  EXPECT_EQ(galleryCalls[1].name, galleryCalls[0].name);
  EXPECT_EQ(galleryCalls[1].album, "My Art");
  const TexturePtr copy = galleryCalls[1].texture;
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, picture);
  EXPECT_TRUE(copy->isReadable);
  // The copy also takes the picture's place in the manager, so a later save or share starts from a
  // readable one.
  EXPECT_EQ(share->SharedTexture, copy);
  ASSERT_EQ(copy->width(), 30);
  ASSERT_EQ(copy->height(), 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(copy->GetPixel(x, y), picture->GetPixel(x, y));
  EXPECT_EQ(galleryDone, 1);
}

TEST_F(ShareManagerTest, SharingTwiceLeavesOneSharedFileAndClearsOnlyTopLevelPictures) {
  ASSERT_TRUE(files::CreateFolders(dir / "data/sub"));
  // The first two must go, one of them named like a picture from an earlier share; the text file
  // and the picture in the subfolder must stay.
  for (const char* name : {"data/old.png", "data/123456789012_My Shared Art.png", "data/notes.txt", "data/sub/keep.png"})
    ASSERT_TRUE(files::WriteBytes(dir / name, "x", 1));

  share->ShareYourArt(true);
  Frames(2);
  share->ShareYourArt(false);
  Frames(2);

  std::vector<std::string> pictures = files::ListFiles(dir / "data", "*.png");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(HasTwelveDigitsBetween(pictures[0], dir / "data/", "_My Shared Art.png")) << pictures[0];
  EXPECT_TRUE(files::Exists(dir / "data/notes.txt"));
  EXPECT_TRUE(files::Exists(dir / "data/sub/keep.png"));

  ASSERT_EQ(shareCalls.size(), 2u);
  for (const ShareCall& call : shareCalls) {
    EXPECT_EQ(call.title, "Select sharing app");
    EXPECT_TRUE(call.fileThere);
  }
  // Both shares can fall within one second and get the same name, so their paths are not compared
  // with each other; the file left must be the last one shared.
  EXPECT_EQ(shareCalls[1].path, pictures[0]);
  PngDecodeResult shared = LoadPng(pictures[0]);
  ASSERT_TRUE(shared) << shared.error;
  EXPECT_EQ(shared.texture->GetPixel(29, 19), picture->GetPixel(29, 19));
}

TEST_F(ShareManagerTest, AnUnreadablePictureIsSharedThroughAReadableCopy) {
  picture->isReadable = false;
  share->ShareYourArt(true);
  Frames(2);
  ASSERT_EQ(shareCalls.size(), 1u);
  PngDecodeResult shared = LoadPng(shareCalls[0].path);
  ASSERT_TRUE(shared) << shared.error;
  EXPECT_EQ(shared.texture->GetPixel(3, 4), picture->GetPixel(3, 4));
}

// Two failures with one callback each: first the sheet refuses, then the file cannot be written
// and the sheet is not asked at all, so the number of share calls stays at 1.
TEST_F(ShareManagerTest, AShareThatCannotStartOrCannotBeWrittenIsToldToThePage) {
  int failed = 0;
  share->onShareFailed = [&] { ++failed; };
  sheet->failing = true;
  share->ShareYourArt(true);
  Frames(3);
  EXPECT_EQ(shareCalls.size(), 1u);
  EXPECT_EQ(failed, 1);

  // The persistent folder is a plain file: nothing is written, so there is nothing to wait for.
  sheet->failing = false;
  std::filesystem::remove_all(dir / "data");
  ASSERT_TRUE(files::WriteBytes(dir / "data", "x", 1));
  share->ShareYourArt(true);
  Frames(3);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(shareCalls.size(), 1u);
}

}  // namespace
}  // namespace cb
