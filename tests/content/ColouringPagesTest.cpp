// The colouring pages' checker, as `tools/check_pages.py` runs before content is committed: the
// shipped book passes it, and a small book of drawn pages shows that a page a four-year-old
// cannot colour (areas smaller than a fingertip, a solid black mass), a near-duplicate, a
// detailed mandala before an easy one and a category too small are all refused.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/support/ContentTool.h"

namespace cb::test {
namespace {

constexpr int kW = 1080, kH = 1500;

// A page of pure white and black pixels: `ink(x, y)` says which (asked only where the drawings
// below may have ink).
void WritePage(const std::string& path, const std::function<bool(int, int)>& ink) {
  Texture page(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t v = x >= 130 && x < 960 && y >= 340 && y < 1170 && ink(x, y) ? 0 : 255;
      page.row(y)[x] = {v, v, v, 255};
    }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const std::vector<uint8_t> png = EncodePng(page, PngSpeed::Fast, PngChannels::Rgba);
  ASSERT_TRUE(files::WriteBytes(path, png.data(), png.size())) << path;
}

bool Ring(int x, int y, int cx, int cy, double inner, double outer) {
  const double d = std::hypot(x - cx, y - cy);
  return d >= inner && d <= outer;
}

// A frame of nine square cells, 8 px lines: every area bigger than a fingertip.
bool Grid(int x, int y, int shift = 0) {
  x -= shift;
  if (x < 140 || x > 948 || y < 350 || y > 1158) return false;
  for (int line : {140, 409, 679, 940})
    if (x >= line && x < line + 8) return true;
  for (int line : {350, 619, 889, 1150})
    if (y >= line && y < line + 8) return true;
  return false;
}

// Rings around the page's centre cut into quarters: unlike the grid.
bool Target(int x, int y) {
  for (double r : {400.0, 300.0, 200.0, 100.0})
    if (Ring(x, y, 540, 750, r - 4, r + 4)) return true;
  const double d = std::hypot(x - 540, y - 750);
  return d <= 404 && (std::abs(x - 540) < 4 || std::abs(y - 750) < 4);
}

// The grid with a small ring in seven of its cells: seven areas under 2,500 px.
bool Spotted(int x, int y) {
  if (Grid(x, y)) return true;
  for (int i = 0; i < 7; ++i)
    if (Ring(x, y, 275 + 270 * (i % 3), 485 + 270 * (i / 3), 12, 20)) return true;
  return false;
}

// The grid with a black disc 200 px across in its middle cell.
bool Heavy(int x, int y) { return Grid(x, y) || std::hypot(x - 544, y - 754) <= 100; }

class PageChecker : public ContentToolTest {
 protected:
  int Check(const std::string& extra) { return RunTool("check_pages.py", extra); }
  bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
  // The table's line of one page.
  std::string LineOf(const std::string& page) const {
    const size_t at = output.find("\n" + page + " ");
    return at == std::string::npos ? "" : output.substr(at + 1, output.find('\n', at + 1) - at - 1);
  }
};

TEST_F(PageChecker, PassesTheShippedBook) { EXPECT_EQ(Check("--quiet"), 0) << output; }

TEST_F(PageChecker, RefusesWhatASmallChildCannotColour) {
  struct Page {
    const char* category;
    const char* name;
    std::function<bool(int, int)> ink;
  };
  const std::vector<Page> book = {
      {"Animals", "blank", [](int, int) { return false; }},
      {"Animals", "grid", [](int x, int y) { return Grid(x, y); }},
      {"Animals", "target", Target},
      {"Animals", "moved", [](int x, int y) { return Grid(x, y, 6); }},
      {"Nature", "spotted", Spotted},
      {"Nature", "heavy", Heavy},
      {"Mandalas", "blank", [](int, int) { return false; }},
      {"Mandalas", "spotted", Spotted},
      {"Mandalas", "target", Target},
  };
  nlohmann::json catalogue = {{"Categories", nlohmann::json::array()}};
  for (const Page& page : book) {
    auto& categories = catalogue["Categories"];
    if (categories.empty() || categories.back()["CategoryName"] != page.category)
      categories.push_back({{"CategoryName", page.category}, {"imageInfos", nlohmann::json::array()}});
    const std::string file = std::string(page.category) + "/" + page.name + ".png";
    categories.back()["imageInfos"].push_back({{"DisplayImage", "Display/" + file}});
    WritePage(dir / ("content/Origine/" + file), page.ink);
  }
  std::ofstream(dir / "content/ImageManager.json") << catalogue.dump();

  EXPECT_EQ(Check("--content " + (dir / "content")), 1) << output;
  EXPECT_TRUE(LineOf("Animals/grid").ends_with("ok")) << output;
  EXPECT_TRUE(LineOf("Animals/target").ends_with("ok")) << output;
  EXPECT_NE(LineOf("Nature/spotted").find("7 tiny regions (at most 6)"), std::string::npos) << output;
  EXPECT_NE(LineOf("Nature/heavy").find("of the page in solid ink (at most 1%)"), std::string::npos) << output;
  EXPECT_TRUE(Says("Animals: page 3 (moved) is a near-duplicate of page 1 (grid)")) << output;
  EXPECT_FALSE(Says("(target) is a near-duplicate")) << output;
  EXPECT_TRUE(Says("Animals: 4 pages (at least 20)")) << output;
  // The mandalas may keep a detailed page, but after the easy ones and with enough of those.
  EXPECT_TRUE(LineOf("Mandalas/spotted").ends_with("ok")) << output;
  EXPECT_TRUE(Says("Mandalas: page 2 (target) is easy but comes after the detailed page 1 (spotted)")) << output;
  EXPECT_TRUE(Says("Mandalas: 1 of its pages meet the fingertip limits (at least 16)")) << output;
}

}  // namespace
}  // namespace cb::test
