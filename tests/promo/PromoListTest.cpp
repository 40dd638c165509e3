// Reading the promotion list and handing its entries out to the home scene's views.
#include "app/promo/PromoList.h"

#include <gtest/gtest.h>

namespace {

// Joins the entries into one string such as "1=com.a 2=com.b ", with a space after each, so a
// single comparison checks ids, packages and order.
std::string Ids(const std::vector<PromoEntry>& entries) {
  std::string out;
  for (const PromoEntry& e : entries) out += e.id + "=" + e.packageId + " ";
  return out;
}

TEST(PromoList, KeepsWellFormedEntriesInOrderAndSkipsTheRest) {
  struct Case {
    std::string list;
    const char* entries;
    size_t skipped;
  } cases[] = {
      {"1|com.a;2|com.b;", "1=com.a 2=com.b ", 0},
      {"1|com.a;;no bar;2|com.b|extra", "1=com.a 2=com.b ", 1},
      {"", "", 0},
      {";;;\r\n", "", 0},
      // A list edited by hand: CRLF between entries, a stray word, a bad id, no ';' at the end.
      {"1|com.a;\r\njunk;\r\nx2|com.b;\r\n3|com.c", "1=com.a 3=com.c ", 2},
      {" 4|com.d ;\t5|com.e\n", "4=com.d 5=com.e ", 0},
      {"1|com.a\n2|com.b;", "", 1},  // a line break inside one entry: its ';' is missing
      {"../../etc|com.a;1/2|com.b;x|com.c;1234567890|com.d;3|com.e", "3=com.e ", 4},
      {"4|com.a&evil=1;5|com a;6|;7|com.ok", "7=com.ok ", 3},
      {"1|" + std::string(201, 'a') + ";8|com.ok;", "8=com.ok ", 1},
      {std::string("1|com.\0a;2|com.\xC3\xA9;9|com.ok;", 27), "9=com.ok ", 2},  // bytes not in the format
      {"<html><body>Not Found</body></html>", "", 1},
  };
  for (const Case& c : cases) {
    size_t skipped = 99;
    EXPECT_EQ(Ids(ReadPromoEntries(c.list, &skipped)), c.entries) << c.list;
    EXPECT_EQ(skipped, c.skipped) << c.list;
  }
}

TEST(PromoList, AHugeListIsCut) {
  std::string list;
  // Each entry is well formed and no id is longer than four digits, so only the limit can shorten
  // the result.
  for (int i = 0; i < 5000; ++i) list += std::to_string(i) + "|com.app" + std::to_string(i) + ";";
  EXPECT_EQ(ReadPromoEntries(list).size(), MaxPromoEntries);
}

struct Distribution {
  std::vector<std::string> moreGames;
  std::vector<int> glowPositions;
  int glowTiles = 0;
};

Distribution Distribute(const char* list, int glowTiles, bool noPromotionTiles) {
  Distribution d;
  d.glowTiles = glowTiles;
  MoreGamesTargets targets;
  targets.addMoreGame = [&](const PromoEntry& e) { d.moreGames.push_back(e.FileName()); };
  // The count is asked for through a callback because it changes during the run: each placed
  // promotion tile adds one, and the test for the next place must see it.
  targets.glowTileCount = [&] { return d.glowTiles; };
  targets.addGlowPromotion = [&](const PromoEntry&, int position) {
    d.glowPositions.push_back(position);
    ++d.glowTiles;
  };
  DistributeMoreGames(ReadPromoEntries(list), "com.self", noPromotionTiles, targets);
  return d;
}

// Places are six apart, five pictures and the promotion tile itself: 5, 11, 17, 23. Each must be
// below the current count less six, and the count grows with each placed tile, so the limits run
// 14, 15, 16.
TEST(PromoList, PromotionTilesFallAfterEveryFivePicturesWhileSixMoreFollow) {
  Distribution d = Distribute("1|com.a;2|com.b;3|com.c;4|com.d", 20, false);
  EXPECT_EQ(d.moreGames, (std::vector<std::string>{"1.png", "2.png", "3.png", "4.png"}));
  // 20 pictures: 5 < 14, 11 < 15, 17 < 16 fails, 23 fails.
  EXPECT_EQ(d.glowPositions, (std::vector<int>{5, 11}));
}

TEST(PromoList, TheAppsOwnEntryTakesNoTileAndNoPlace) {
  Distribution d = Distribute("1|com.self;2|com.b;3|com.c", 30, false);
  EXPECT_EQ(d.moreGames, (std::vector<std::string>{"2.png", "3.png"}));
  // If the app's own entry used up a place, the two others would land on 11 and 17 instead.
  EXPECT_EQ(d.glowPositions, (std::vector<int>{5, 11}));
}

// The flag stops only the promotion tiles. With 30 pictures there is room for both, so the empty
// result comes from the flag alone.
TEST(PromoList, SwitchedOffPromotionTilesStillListEveryGame) {
  Distribution d = Distribute("1|com.a;2|com.b", 30, true);
  EXPECT_EQ(d.moreGames.size(), 2u);
  EXPECT_TRUE(d.glowPositions.empty());
}

}  // namespace

namespace {

// The colouring book keeps seven tiles past each promotion tile: 20 pictures and three promoted
// apps give promotion tiles at 5 and 11 only; 26 pictures fit a third at 17.
TEST(PromoList, TheColouringBookKeepsSevenTilesPastEachPromotionTile) {
  const std::vector<PromoEntry> entries = ReadPromoEntries("1|com.a;2|com.b;3|com.c");
  // With seven to spare, 20 pictures give limits of 13, 14 and 15, so 5 and 11 fit and 17 does
  // not. With 26 the limits are 19, 20 and 21, and 17 fits.
  for (auto [pictures, expected] : {std::pair{20, std::vector<int>{5, 11}}, std::pair{26, std::vector<int>{5, 11, 17}}}) {
    int tiles = pictures;
    std::vector<int> placed;
    PlacePromotionTiles(entries, "com.self", 7, [&] { return tiles; }, [&](const PromoEntry&, int position) {
      placed.push_back(position);
      ++tiles;
    });
    EXPECT_EQ(placed, expected) << pictures;
  }
}

}  // namespace
