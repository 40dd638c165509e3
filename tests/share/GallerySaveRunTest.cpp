// Two gallery saves within one second, as a child's double tap makes them, through the real app
// (tests/scripts/gallery-twice.txt): both pictures are kept, and each trace line and save sound
// belongs to a file really written.
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/core/ScratchFolder.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(GallerySaveRun, TwoSavesInOneSecondKeepBothPictures) {
  test::ScratchFolder dir;
  test::RealAppRun run = test::RunAppScript(dir, "gallery-twice.txt", {"--screen", "540x960", "--scene", "Coloring", "--category", "0",
                                                                   "--picture", "5", "--clock", "2026-04-05T15:07:09"});
  ASSERT_EQ(run.status, 0);
  auto saves = test::EventsOf(run.trace, "gallery");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_NE(saves[0]["path"], saves[1]["path"]);
  EXPECT_EQ(saves[1]["name"], saves[0]["name"].get<std::string>() + "-2");
  for (const auto& save : saves) EXPECT_TRUE(LoadPng(save["path"].get<std::string>())) << save["path"];
  EXPECT_EQ(files::ListFiles(dir / "data-dir/Pictures/My Art", "*.png").size(), 2u);
  int sounds = 0;
  for (const auto& sound : test::EventsOf(run.trace, "sound")) sounds += sound.value("clip", "") == "PhotoSaved";
  EXPECT_EQ(sounds, 2);
}

}  // namespace
}  // namespace cb
