// A page redrawn by a later content pack under the same place, through the real app: the cow is
// coloured and kept, the cow's drawing changes, and the next visit opens it clean with the old
// picture kept aside whole; the picture then stored names the new drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/canvas/TextureStore.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/core/ScratchFolder.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

// The packaged content as links, but for the cow's drawing, which gets a black bar across it.
std::string ContentWithTheCowRedrawn(const test::ScratchFolder& dir) {
  namespace fs = std::filesystem;
  const fs::path source = std::string(CRAYONBOX_SOURCE_DIR) + "/content";
  const std::string content = dir / "redrawn";
  auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& except) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
      if (entry.path().filename() != except) fs::create_symlink(entry.path(), to / entry.path().filename());
  };
  linkAllBut(source, content, "Origine");
  linkAllBut(source / "Origine", fs::path(content) / "Origine", "Animals");
  linkAllBut(source / "Origine/Animals", fs::path(content) / "Origine/Animals", "cow.png");
  PngDecodeResult cow = LoadPng((source / "Origine/Animals/cow.png").string());
  EXPECT_TRUE(cow) << cow.error;
  if (!cow) return content;
  for (int x = 0; x < cow.texture->width(); ++x)
    for (int y = 100; y < 110; ++y) cow.texture->SetPixel(x, y, {0, 0, 0, 255});
  EXPECT_TRUE(files::WriteFileAtomic(content + "/Origine/Animals/cow.png", EncodePng(*cow.texture)));
  return content;
}

TEST(RedrawnPageRun, TheOldPictureIsKeptAsideAndTheNewDrawingOpensClean) {
  test::ScratchFolder dir;
  std::ofstream(dir / "visit.txt") << "wait 2\ntap CustomSize\nwait 0.5\ntap BackWithoutSave\nwait 2.5\n";
  const std::vector<std::string> cow = {"--scene", "Coloring", "--category", "0", "--picture", "5", "--script",
                                        dir / "visit.txt"};
  ASSERT_EQ(test::RunRealApp(dir, cow).status, 0);
  const std::string works = dir / "data-dir/cache/My Works/";
  std::optional<std::vector<uint8_t>> first = files::ReadBytes(works + "0_image_5.png");
  ASSERT_TRUE(first);
  const std::optional<std::string> drawnOn = ReadPngText(*first, TextureStore::OutlineKey);
  ASSERT_TRUE(drawnOn);

  std::vector<std::string> redrawn = cow;
  redrawn.insert(redrawn.end(), {"--content", ContentWithTheCowRedrawn(dir)});
  test::RealAppRun second = test::RunRealApp(dir, redrawn);
  ASSERT_EQ(second.status, 0);
  const std::string aside = works + "Earlier Drawings/0_image_5.png";
  EXPECT_TRUE(second.Logged("Stored artwork was coloured on an earlier drawing of this page; kept as " + aside +
                            ", starting a clean page"));
  EXPECT_EQ(files::ReadBytes(aside), first);
  std::optional<std::vector<uint8_t>> now = files::ReadBytes(works + "0_image_5.png");
  ASSERT_TRUE(now);
  const std::optional<std::string> nowOn = ReadPngText(*now, TextureStore::OutlineKey);
  ASSERT_TRUE(nowOn);
  EXPECT_NE(*nowOn, *drawnOn);
  EXPECT_TRUE(files::Exists(works + "0_display_5.png"));
}

}  // namespace
}  // namespace cb
