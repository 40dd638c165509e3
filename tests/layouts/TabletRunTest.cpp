// A new user's first minutes on a tablet held wide, as the real app runs tests/scripts/tablet.txt
// from a fresh install: the picture coloured where the fingers went (a stroke across the
// picture's whole width paints from edge to edge), stored at the page's shape and back in the
// book; the glow book, a glow page, colour by numbers to its final panel and the promotion card
// on the way home (the script's own expectations check those). The script is written for
// 2048 x 1536; it runs here on a screen of that shape a quarter as wide and high, its finger
// positions shrunk alike: the layout is in canvas units, so it is the same page, drawn quicker.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

// How much smaller the screen is here than the one the script is written for.
constexpr double kShrink = 4;

// The script with every screen position shrunk so.
std::string Shrunk(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    const int positions = command == "tap-at" || command == "down" || command == "move" ? 2 : command == "drag" ? 4 : 0;
    if (positions == 0) {
      out << line << "\n";
      continue;
    }
    out << command;
    double value;
    for (int i = 0; words >> value; ++i) out << " " << (i < positions ? value / kShrink : value);
    out << "\n";
  }
  return out.str();
}

TEST(TabletRun, ANewUserColoursGlowsAndPlaysOnATabletHeldWide) {
  test::ScratchFolder dir;
  const auto script = files::ReadText(CRAYONBOX_SOURCE_DIR "/tests/scripts/tablet.txt");
  ASSERT_TRUE(script);
  const std::string small = dir / "tablet-small.txt";
  const std::string text = Shrunk(*script);
  ASSERT_TRUE(files::WriteBytes(small, text.data(), text.size()));
  test::RealAppRun run = test::RunRealApp(dir, {"--screen", "512x384", "--script", small});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Splash", "Game", "Coloring", "Game", "Glow", "Game",
                                                    "Coloting By Numbers", "Game"}));
  PngDecodeResult stored = LoadPng(dir / "data-dir/cache/My Works/0_image_2.png");
  ASSERT_TRUE(stored) << stored.error;
  const Texture& bee = *stored.texture;
  EXPECT_NEAR(static_cast<double>(bee.width()) / bee.height(), 1080.0 / 1500.0, 0.01);
  EXPECT_GE(bee.height(), 1400) << "the picture takes the screen's height";
  // The brush went from screen x 500 to 1545 at y 420 to 470: blue at both ends of the page.
  auto blue = [](Color32 c) { return c.b > 150 && c.r < 100; };
  const float sx = bee.width() / 1081.0f, sy = bee.height() / 1502.0f;
  for (float x : {30.0f, 540.0f, 1050.0f}) {
    const float y = 420 + (x + 483 - 500) * 50 / 1045 - 17;
    EXPECT_TRUE(blue(bee.GetPixel(static_cast<int>(x * sx), static_cast<int>(y * sy)))) << "blue at page x " << x;
  }
}

}  // namespace
}  // namespace cb
