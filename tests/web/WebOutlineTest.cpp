// The browser build's check of the drawing a stored picture was coloured on, as the desktop's: a
// picture whose record names an earlier drawing of its page (stored before a content update
// redrew it) is kept aside whole and the page opens clean; the picture stored next names the
// drawing with the digest the desktop takes of it (OpenSSL's against the browser's sha.js).
//
// Needs the web build (the ctest fixture WebBuild makes it) and Debian's Chromium.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/canvas/TextureStore.h"
#include "engine/backends/desktop/DesktopParts.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"
#include "tests/web/WebRun.h"

namespace cb {
namespace {

TEST(WebOutline, APictureColouredOnAnEarlierDrawingIsKeptAsideAndThePageOpensClean) {
  if (!test::HaveWebBuild()) GTEST_SKIP() << "no web build (scripts/web-build) or no Chromium";
  UseDesktopParts();
  test::ScratchFolder dir;
  PngDecodeResult cow = LoadPng(test::kSource + "/content/Origine/Animals/cow.png");
  ASSERT_TRUE(cow) << cow.error;
  const std::string drawing = TextureStore::OutlineDigest(*cow.texture);
  ASSERT_FALSE(drawing.empty());
  // A picture coloured on an earlier cow (in a colour of no swatch): its record one digit off.
  std::string earlier = drawing;
  earlier.back() = earlier.back() == '0' ? '1' : '0';
  Texture earlierPicture(64, 64);
  earlierPicture.Fill({123, 45, 67, 255});
  const std::vector<uint8_t> png = EncodePng(earlierPicture, PngSpeed::Fast, PngChannels::Rgba, {{TextureStore::OutlineKey, earlier}});
  const std::string works = dir / "data/cache/My Works/";
  ASSERT_TRUE(files::CreateFolders(works));
  ASSERT_TRUE(files::WriteFileAtomic(works + "0_image_5.png", png));

  ASSERT_EQ(test::RunWeb({"--screen", "540x960", "--seed", "7", "--scene", "Coloring", "--category", "0", "--picture",
                          "5", "--script", test::kSource + "/tests/web/redrawn-page.txt", "--trace", dir / "trace.jsonl",
                          "--capture-dir", dir / "cap", "--data-dir", dir / "data", "--timeout", "120"},
                         dir / "web.log"),
            0)
      << test::ReadAll(dir / "web.log");

  std::vector<std::string> logs;
  for (const auto& line : test::EventsOf(test::ReadTrace(dir / "trace.jsonl"), "log")) logs.push_back(line.value("text", ""));
  EXPECT_NE(std::find(logs.begin(), logs.end(),
                      "Stored artwork was coloured on an earlier drawing of this page; kept as "
                      "/crayonbox/cache/My Works/Earlier Drawings/0_image_5.png, starting a clean page"),
            logs.end());
  EXPECT_EQ(files::ReadBytes(works + "Earlier Drawings/0_image_5.png"), png);
  std::optional<std::vector<uint8_t>> now = files::ReadBytes(works + "0_image_5.png");
  ASSERT_TRUE(now);
  EXPECT_EQ(ReadPngText(*now, TextureStore::OutlineKey), drawing);
  // The page the child coloured now started clean: none of the old colour is on it.
  PngDecodeResult stored = DecodePng(*now);
  ASSERT_TRUE(stored);
  const Color32* pixels = stored.texture->pixels();
  const size_t count = static_cast<size_t>(stored.texture->width()) * stored.texture->height();
  EXPECT_EQ(std::count(pixels, pixels + count, Color32{123, 45, 67, 255}), 0);
}

}  // namespace
}  // namespace cb
