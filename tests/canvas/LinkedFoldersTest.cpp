// The app's folders are never followed through a link: a "My Works" and a persistent folder that
// are links to folders elsewhere are set aside (the links kept as they were, what they point to
// untouched) and real folders made in their place, when the real app colours a page and leaves it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/core/ScratchFolder.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

TEST(LinkedFolders, LeavingAPageWritesNothingThroughALinkedMyWorksOrDataFolder) {
  test::ScratchFolder dir;
  const std::string works = dir / "data-dir/cache/My Works", data = dir / "data-dir/data";
  const std::string outsideWorks = dir / "outside-works", outsideData = dir / "outside-data";
  ASSERT_TRUE(files::CreateFolders(outsideWorks) && files::CreateFolders(outsideData));
  ASSERT_TRUE(files::CreateFolders(dir / "data-dir/cache"));
  // A text file under the name the page's picture will be stored as.
  ASSERT_TRUE(files::WriteBytes(outsideWorks + "/0_image_1.png", "not a picture", 13));
  ASSERT_TRUE(files::WriteBytes(outsideData + "/notes.txt", "mine", 4));
  ASSERT_EQ(symlink(outsideWorks.c_str(), works.c_str()), 0);
  ASSERT_EQ(symlink(outsideData.c_str(), data.c_str()), 0);
  std::ofstream(dir / "colour.txt") << "wait 2.5\nexpect-scene Coloring\ntap-at 135 240\nwait 0.3\n"
                                       "tap BackWithoutSave\nwait 2.5\nexpect-scene Game\n";

  test::RealAppRun run =
      test::RunRealApp(dir, {"--scene", "Coloring", "--category", "0", "--picture", "1", "--script", dir / "colour.txt"});
  ASSERT_EQ(run.status, 0);

  EXPECT_EQ(Entries(outsideWorks), std::set<std::string>{"0_image_1.png"});
  EXPECT_EQ(files::ReadText(outsideWorks + "/0_image_1.png"), "not a picture");
  EXPECT_EQ(Entries(outsideData), std::set<std::string>{"notes.txt"});
  EXPECT_EQ(std::filesystem::read_symlink(works + ".aside-1"), outsideWorks);
  EXPECT_EQ(std::filesystem::read_symlink(data + ".aside-1"), outsideData);
  // The real folders in their place hold what the run stored.
  EXPECT_FALSE(std::filesystem::is_symlink(works));
  EXPECT_TRUE(LoadPng(works + "/0_image_1.png")) << "the picture was stored in the real folder";
  EXPECT_TRUE(files::Exists(works + "/0_display_1.png"));
  EXPECT_FALSE(std::filesystem::is_symlink(data));
  EXPECT_TRUE(files::Exists(data + "/prefs.sqlite3"));
  for (const std::string& folder : {works, data})
    EXPECT_TRUE(run.Logged("A link stood where the folder " + folder + " belongs; it is kept as " +
                           std::filesystem::path(folder).filename().string() + ".aside-1 and a new folder made"))
        << folder;
}

}  // namespace
}  // namespace cb
