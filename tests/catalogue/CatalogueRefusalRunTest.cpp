// A catalogue whose category name leads out of content/, through the real app: start-up says
// which name it refused, the book still works, and the picture of that category opens with its
// small drawing, saying so, instead of reading a file outside the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/core/ScratchFolder.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(CatalogueRefusalRun, ANameLeavingContentIsRefusedAndThePictureFallsBackToItsSmallDrawing) {
  test::ScratchFolder dir;
  // The packaged content, but for a catalogue with a hostile category name.
  const std::filesystem::path source = std::string(CRAYONBOX_SOURCE_DIR) + "/content";
  const std::string content = dir / "content";
  std::filesystem::create_directories(content);
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.path().filename() != "ImageManager.json")
      std::filesystem::create_symlink(entry.path(), content + "/" + entry.path().filename().string());
  nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(source / "ImageManager.json"));
  catalogue["Categories"][0]["CategoryName"] = "../../../../etc";
  std::ofstream(content + "/ImageManager.json") << catalogue.dump();

  test::RealAppRun run = test::RunRealApp(dir, {"--content", content, "--scene", "Coloring", "--category", "0",
                                                "--picture", "5", "--seconds", "2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Reached("Coloring"));
  int refusals = 0, fallbacks = 0;
  for (const std::string& line : run.Logs()) {
    refusals += line == "Refused a catalogue file name leaving content/: Categories[0].CategoryName \"../../../../etc\"";
    fallbacks += line.rfind("No full-size drawing Origine//cow.png, using its small picture", 0) == 0;
  }
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(fallbacks, 1);
  for (const std::string& url : run.RequestedUrls()) EXPECT_EQ(url.find("etc"), std::string::npos) << url;
}

}  // namespace
}  // namespace cb
