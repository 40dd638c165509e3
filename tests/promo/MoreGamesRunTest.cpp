// A new user's path through the more-games views, as the real app runs it headless from a fresh
// data folder (tests/scripts/more-games.txt): 24 tiles load from the bundled promotion server
// into the download cache, a tap leaves the app only behind the gate, and the third trip from the
// book back to the mode page offers a promotion card.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

// The promotion cards visible in the trace's `tree` lines, by tree.
std::vector<int> VisibleCardsPerTree(const std::vector<nlohmann::json>& trace) {
  std::vector<int> perTree;
  int64_t frame = -1;
  for (const auto& line : test::EventsOf(trace, "object")) {
    if (line.value("frame", int64_t{0}) != frame) {
      frame = line.value("frame", int64_t{0});
      perTree.push_back(0);
    }
    const std::string path = line.value("path", "");
    const std::string last = path.substr(path.rfind('/') + 1);
    if ((last.starts_with("AdPanel_") || last == "RateUsPanel") && line.value("visible", false)) ++perTree.back();
  }
  return perTree;
}

TEST(MoreGamesRun, TilesFillTheCacheAFollowWaitsForTheGateAndTheThirdTripHomeOffersACard) {
  test::ScratchFolder dir;
  test::RealAppRun run = test::RunAppScript(dir, "more-games.txt", {"--clock", "2026-12-24T10:00:00"});
  ASSERT_EQ(run.status, 0);

  size_t cached = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data-dir/cache/Cache")) cached += entry.is_regular_file();
  EXPECT_EQ(cached, 24u);

  std::vector<std::string> links;
  for (const auto& line : test::EventsOf(run.trace, "link")) links.push_back(line.value("url", ""));
  EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=com.crayonbox.shapes"}));
  auto events = test::EventsOf(run.trace, "analytics");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value("name", ""), "Cross_Promo_Clicks");
  EXPECT_EQ(events[0].value("value", ""), "com.crayonbox.shapes");

  EXPECT_EQ(VisibleCardsPerTree(run.trace), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace cb
