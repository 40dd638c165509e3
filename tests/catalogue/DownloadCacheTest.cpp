// The download cache and the promotion pictures of the book's tiles: names by the digest of the
// file name, a failed store that writes nothing, a picture fetched once and then read from the
// cache, and a failed fetch tried again when the tile is next shown.
#include <gtest/gtest.h>

#include "app/catalogue/ImageManager.h"
#include "app/catalogue/SetImage.h"
#include "app/shell/AppContent.h"
#include "app/shell/TracingUtilities.h"
#include "engine/core/Files.h"
#include <zlib.h>

#include "engine/render/Png.h"
#include "engine/ui/RawImage.h"
#include "tests/core/TestEngine.h"
#include "tests/home/HomeRig.h"
#include "tests/platform/TraceLines.h"

namespace {

using cb::test::HomeRig;

TEST(DownloadCache, FilesAreNamedByTheDigestOfTheFileNameAlone) {
  EXPECT_EQ(TracingUtilities::CreateMD5("1.png"), "4A47A0DB6E60853DEDFCFDF08A5CA249");
  auto engine = cb::test::MakeEngine();
  const std::string dir = (std::filesystem::temp_directory_path() / ("crayonbox-cache-" + std::to_string(getpid()))).string();
  engine->folders.temporaryCache = dir;
  TracingUtilities::CreateCasheFile(*engine, "1.png", {});
  EXPECT_FALSE(cb::files::Exists(dir + "/Cache/4A47A0DB6E60853DEDFCFDF08A5CA249")) << "nothing stored for no bytes";
  TracingUtilities::CreateCasheFile(*engine, "1.png", {1, 2, 3});
  auto bytes = cb::files::ReadBytes(dir + "/Cache/4A47A0DB6E60853DEDFCFDF08A5CA249");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
  cb::files::DeleteRecursive(dir);
}

// A file where the cache folder should be: every store fails, but the log says so once a run
// rather than at every picture; once the way is clear, stores work again.
TEST(DownloadCache, AFolderThatCannotBeMadeIsSaidOnceARun) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("crayonbox-nocache-" + std::to_string(getpid()))).string();
  cb::files::DeleteRecursive(dir);
  ASSERT_TRUE(cb::files::CreateFolders(dir));
  ASSERT_TRUE(cb::files::WriteFileAtomic(dir + "/Cache", std::string("in the way")));
  cb::EngineOptions options = cb::test::QuietEngineOptions();
  options.tracePath = dir + "/trace.jsonl";
  options.folders.temporaryCache = dir;
  {
    cb::Engine engine(std::move(options));
    for (const char* name : {"1.png", "2.png", "3.png"}) TracingUtilities::CreateCasheFile(engine, name, {1, 2, 3});
    ASSERT_TRUE(cb::files::DeleteFile(dir + "/Cache"));
    TracingUtilities::CreateCasheFile(engine, "4.png", {1, 2, 3});
    EXPECT_TRUE(cb::files::Exists(dir + "/Cache/" + TracingUtilities::CreateMD5("4.png")));
  }
  std::vector<std::string> logs;
  for (const auto& line : cb::test::EventsOf(cb::test::ReadTrace(dir + "/trace.jsonl"), "log"))
    logs.push_back(line.value("text", ""));
  EXPECT_EQ(logs, std::vector<std::string>{"Faild Saving: the download cache folder " + dir + "/Cache/ cannot be made"});
  EXPECT_EQ(cb::files::ReadText(dir + "/Cache/" + TracingUtilities::CreateMD5("1.png")), std::nullopt);
  cb::files::DeleteRecursive(dir);
}

SetImage* FirstPromoTile(HomeRig& rig) {
  cb::GameObject* page = rig.home().ImageParent;
  for (const auto& child : page->children())
    if (auto* tile = child->GetComponent<SetImage>(); tile && tile->Ad) return tile;
  return nullptr;
}

int PromoDownloads(const HomeRig& rig) {
  int n = 0;
  for (const auto& line : cb::test::EventsOf(cb::test::ReadTrace(rig.tracePath()), "request"))
    if (line.value("url", "").find("Cross%20Promo/1.png") != std::string::npos) ++n;
  return n;
}

TEST(DownloadCache, APromotionPictureIsDownloadedOnceThenReadFromTheCache) {
  std::string cache;
  {
    // The bundled copy of the promotion server.
    HomeRig rig({}, 540, 960, "");
    ASSERT_TRUE(rig.OpenHome());
    ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 1").status, 0);
    SetImage* tile = FirstPromoTile(rig);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(rig.RunUntil([&] { return tile->isLoading; }, 120));
    EXPECT_TRUE(tile->image->texture);
    EXPECT_FALSE(tile->Loading->activeSelf());
    EXPECT_EQ(PromoDownloads(rig), 1);
    cache = rig.engine().folders.temporaryCache + "/Cache/" + TracingUtilities::CreateMD5(tile->FileName);
    EXPECT_TRUE(cb::files::Exists(cache));
    // Shown again: from the cache, no second download.
    rig.home().Back_From_Pages();
    rig.Frames(30);
    tile->isLoading = tile->isloaded = false;
    ASSERT_EQ(rig.Script("tap ColorBook\nwait 1").status, 0);
    EXPECT_TRUE(tile->isLoading);
    EXPECT_EQ(PromoDownloads(rig), 1);
  }
}

TEST(DownloadCache, AFailedFetchKeepsTheTileWaitingAndIsTriedAgainAtTheNextShow) {
  HomeRig rig;  // a promotion server that is not there
  ASSERT_TRUE(rig.OpenHome());
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 1").status, 0);
  SetImage* tile = FirstPromoTile(rig);
  ASSERT_TRUE(tile);
  EXPECT_FALSE(tile->isLoading);
  EXPECT_TRUE(tile->Loading->activeSelf());
  EXPECT_FLOAT_EQ(tile->image->color.a, 0) << "transparent while it waits";
  // The picture turns up (in the cache); the next time the page is shown the tile finds it.
  cb::Texture icon(32, 32);
  icon.Fill({255, 200, 0, 255});
  TracingUtilities::CreateCasheFile(rig.engine(), tile->FileName, cb::EncodePng(icon));
  ASSERT_EQ(rig.Script("tap PagesBack\nwait 0.5\ntap ColorBook\nwait 1").status, 0);
  EXPECT_TRUE(tile->isLoading);
  EXPECT_FALSE(tile->Loading->activeSelf());
}

// The first bytes of a PNG file whose header claims a picture of w×h (and nothing after it).
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(w);
  be32(h);
  for (uint8_t b : {8, 6, 0, 0, 0}) out.push_back(b);
  be32(static_cast<uint32_t>(crc32(0, out.data() + 12, 17)));
  return out;
}

TEST(DownloadCache, PicturesFarTooBigAreRefusedFromTheirHeader) {
  // 20000×20000 would be 1.6 GB of pixels: the header alone is enough to say no.
  cb::PngDecodeResult huge = cb::DecodePng(PngHeader(20000, 20000), "");
  EXPECT_FALSE(huge);
  EXPECT_NE(huge.error.find("too large"), std::string::npos) << huge.error;
  cb::Texture picture(64, 40);
  std::vector<uint8_t> png = cb::EncodePng(picture);
  EXPECT_TRUE(cb::DecodePng(png, "", 64));
  cb::PngDecodeResult refused = cb::DecodePng(png, "", 32);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("too large"), std::string::npos) << refused.error;
}

TEST(CatalogueDefaults, MissingFieldsWithADefaultTakeItAndSaySo) {
  const char* json = R"({"Categories":[{"imageInfos":[{"Coins":3}]}],"_GlowImages":[{}],
                         "stickers":[{"Locked":true}],"patterns":[{}]})";
  ImageManagerData data;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(ImageManagerData::Parse(json, data, error, &notes)) << error;
  EXPECT_EQ(data.Categories[0].CategoryName, "Null");
  EXPECT_FALSE(data.Categories[0].imageInfos[0].DisplayImage);
  EXPECT_EQ(data.Categories[0].imageInfos[0].Coins, 3);
  EXPECT_FALSE(data._GlowImages[0].GlowImage);
  EXPECT_TRUE(data.stickers[0].Locked);
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_EQ(notes[0], "Categories[0].CategoryName is missing; using \"Null\"");
  // A field of the wrong kind is still an error.
  EXPECT_FALSE(ImageManagerData::Parse(R"({"Categories":[{"CategoryName":7}]})", data, error, &notes));
}

}  // namespace

namespace {

TEST(BuiltInPromotionList, IsThereWithoutAnySettingsFile) {
  AppSettings settings;
  std::string error;
  EXPECT_FALSE(AppSettings::Load("/nonexistent/settings.json", settings, error));
  const std::string& list = settings.CrossPromoList;
  EXPECT_EQ(std::count(list.begin(), list.end(), ';'), 24);
  EXPECT_EQ(list.rfind("1|com.crayonbox.puzzles;", 0), 0u);
}

}  // namespace
