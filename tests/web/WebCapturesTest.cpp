// The browser build against the desktop program, script by script (tests/scripts/): the same
// trace lines, and captures identical pixel for pixel to the desktop program's when both draw
// their glyphs with stb_truetype (crayonbox_stbfont, the desktop program with the browser's
// text). The desktop's own FreeType glyphs differ from stb_truetype's at their edges only; that
// difference is measured here and held to a small share of each capture.
//
// Needs the web build (the ctest fixture WebBuild makes it) and Debian's Chromium.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/backends/desktop/DesktopParts.h"
#include "engine/render/Png.h"
#include "tests/core/ScratchFolder.h"
#include "tests/web/WebRun.h"

namespace {

namespace fs = std::filesystem;
using cb::test::kBinary;
using cb::test::kSource;
using cb::test::ReadAll;
using cb::test::RunProgram;
using cb::test::ScratchFolder;

// The trace with the places that differ by nature between the two runs named alike: where the
// content lies (a folder here, the site there) and the data and capture folders.
std::string Normalised(std::string trace, const std::string& dataDir, const std::string& captureDir) {
  const std::vector<std::pair<std::regex, std::string>> places = {
      {std::regex("file://" + kBinary + "/content/"), "CONTENT/"},
      {std::regex("file:///content/"), "CONTENT/"},
      {std::regex("http://127\\.0\\.0\\.1:[0-9]+/content/"), "CONTENT/"},
      {std::regex(dataDir), "DATA"},
      {std::regex("/crayonbox/"), "DATA/"},
      {std::regex(captureDir), "CAPTURES"},
  };
  for (const auto& [pattern, name] : places) trace = std::regex_replace(trace, pattern, name);
  return trace;
}

struct PixelDifference {
  size_t pixels = 0;  // that differ in any channel
  size_t total = 0;
  std::string error;
};

PixelDifference Compare(const std::string& a, const std::string& b) {
  cb::UseDesktopParts();
  cb::PngDecodeResult x = cb::LoadPng(a), y = cb::LoadPng(b);
  if (!x || !y) return {0, 0, "cannot read " + (x ? b : a)};
  if (x.texture->width() != y.texture->width() || x.texture->height() != y.texture->height())
    return {0, 0, "sizes differ"};
  PixelDifference d;
  d.total = static_cast<size_t>(x.texture->width()) * x.texture->height();
  for (size_t i = 0; i < d.total; ++i) {
    const cb::Color32 p = x.texture->pixels()[i], q = y.texture->pixels()[i];
    d.pixels += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
  }
  return d;
}

struct ScriptCase {
  const char* script;
  std::vector<std::string> options;  // besides --seed, the data and capture folders
};

// The scripts that start from a new user's empty storage (buy-pattern and minigames start from
// seeded coins, which only the desktop's tests can lay in).
const ScriptCase kCases[] = {
    {"home_book.txt", {"--screen", "540x960", "--clock", "2026-12-24T12:00:00"}},
    {"home_coins.txt", {"--screen", "540x960", "--promo-base", "file:///nonexistent-promo/"}},
    {"colouring-page.txt",
     {"--screen", "1080x1920", "--scene", "Coloring", "--category", "0", "--picture", "5", "--clock", "2026-04-05T15:07:09"}},
    {"glitter-page.txt",
     {"--screen", "1080x1920", "--scene", "Coloring", "--category", "0", "--picture", "5", "--clock", "2026-04-05T15:07:09"}},
    {"glow.txt", {"--screen", "1080x1920", "--clock", "2026-12-24T10:00:00"}},
    {"gallery-twice.txt",
     {"--screen", "540x960", "--scene", "Coloring", "--category", "0", "--picture", "5", "--clock", "2026-04-05T15:07:09"}},
    {"house-walk.txt", {"--screen", "1080x1920", "--clock", "2030-05-01T10:00:00"}},
    {"more-games.txt", {"--screen", "540x960", "--clock", "2026-12-24T10:00:00"}},
};

// Glyph edges: stb_truetype does not hint, FreeType does. Measured on these scripts: at most
// about 1 % of a capture's pixels (the welcome panel's paragraph, 540x960); the test allows 2 %.
constexpr double kMostTextShare = 0.02;

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.script; }

class WebCaptures : public testing::TestWithParam<ScriptCase> {};

TEST_P(WebCaptures, TheBrowserGivesTheDesktopsTraceAndPixels) {
  if (!cb::test::HaveWebBuild())
    GTEST_SKIP() << "no web build (scripts/web-build) or no Chromium";
  const ScriptCase& c = GetParam();
  ScratchFolder dir;
  const std::string script = kSource + "/tests/scripts/" + c.script;
  std::vector<std::string> common = {"--seed", "7", "--script", script};
  common.insert(common.end(), c.options.begin(), c.options.end());

  auto native = [&](const std::string& program, const std::string& name) {
    std::vector<std::string> args = {kBinary + "/" + program, "--headless", "--data-dir", dir / (name + "-data"),
                                     "--capture-dir", dir / name, "--trace", dir / (name + ".jsonl")};
    args.insert(args.end(), common.begin(), common.end());
    return RunProgram(args, dir / (name + ".log"));
  };
  ASSERT_EQ(native("crayonbox_stbfont", "stb"), 0) << ReadAll(dir / "stb.log");
  ASSERT_EQ(native("crayonbox", "desktop"), 0) << ReadAll(dir / "desktop.log");
  std::vector<std::string> web = {"--capture-dir", dir / "web", "--trace", dir / "web.jsonl", "--timeout", "240"};
  web.insert(web.end(), common.begin(), common.end());
  ASSERT_EQ(cb::test::RunWeb(web, dir / "web.log"), 0) << ReadAll(dir / "web.log");

  EXPECT_EQ(Normalised(ReadAll(dir / "stb.jsonl"), dir / "stb-data", dir / "stb"),
            Normalised(ReadAll(dir / "web.jsonl"), dir / "stb-data", dir / "web"));
  if (!fs::is_directory(dir / "stb")) return;  // a script without captures
  for (const auto& entry : fs::directory_iterator(dir / "stb")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png") continue;
    PixelDifference same = Compare(entry.path(), dir / ("web/" + name));
    EXPECT_EQ(same.error, "") << name;
    EXPECT_EQ(same.pixels, 0u) << name << ": pixels differ between the browser and the desktop with its glyphs";
    PixelDifference text = Compare(dir / ("desktop/" + name), dir / ("web/" + name));
    EXPECT_LE(static_cast<double>(text.pixels), kMostTextShare * text.total) << name << ": FreeType's glyphs against stb's";
    std::printf("%s %s: %zu of %zu pixels differ from the desktop's (glyph edges)\n", c.script, name.c_str(),
                text.pixels, text.total);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, WebCaptures, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.script;
  name = name.substr(0, name.find('.'));
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
});

}  // namespace
