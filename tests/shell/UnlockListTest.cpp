// The list of bought items under "UnlockedList": what is stored when tokens are appended, and
// which tokens count as unlocked when the stored value is read back.
#include "app/shell/UnlockList.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/backends/desktop/SqlitePreferenceStore.h"

namespace {

class UnlockListTest : public ::testing::Test {
 protected:
  // SQLite keeps a ":memory:" database private to its connection, and gtest builds a new fixture
  // for each test, so no tokens carry over from one test to the next.
  UnlockListTest() { prefs_.Open(":memory:"); }
  std::string Stored() { return prefs_.GetString("UnlockedList"); }

  // Must stay declared before prefs_, whose initialiser takes it: members are built in declaration
  // order and destroyed in reverse.
  cb::Log log_;
  cb::SqlitePreferenceStore prefs_{log_};
};

TEST_F(UnlockListTest, FirstAppendStoresTheTokenAndABar) {
  ASSERT_FALSE(prefs_.HasKey("UnlockedList"));
  UnlockList::Append(prefs_, UnlockList::StickerToken(4));
  EXPECT_EQ(Stored(), "Sticker_4|");
}

TEST_F(UnlockListTest, TokensAreKeptOldestFirst) {
  UnlockList::Append(prefs_, UnlockList::ColorToken(3));
  UnlockList::Append(prefs_, UnlockList::ImageToken(2, 17));
  UnlockList::Append(prefs_, UnlockList::PatternToken(0));
  EXPECT_EQ(Stored(), "Color_3|2_image_17|Pattern_0|");
}

TEST_F(UnlockListTest, SplittingKeepsTheEmptyPieceAfterTheLastBar) {
  EXPECT_EQ(UnlockList::Split("Color_3|2_image_17|"), (std::vector<std::string>{"Color_3", "2_image_17", ""}));
  // An empty value still gives one empty piece, not an empty list, so code that walks the pieces
  // has to accept "".
  EXPECT_EQ(UnlockList::Split(""), (std::vector<std::string>{""}));
}

TEST_F(UnlockListTest, OnlyAnExactTokenUnlocks) {
  UnlockList::Append(prefs_, UnlockList::ImageToken(3, 1));
  UnlockList::Append(prefs_, UnlockList::ColorToken(12));
  UnlockList::Append(prefs_, UnlockList::ImageToken(3, 1));  // bought twice: harmless
  EXPECT_EQ(Stored(), "3_image_1|Color_12|3_image_1|");
  const std::vector<std::string> list = UnlockList::Split(Stored());
  // The false rows are near misses that a substring search of the stored text would accept:
  // "3_image_1" lies inside "13_image_1" only the other way round, but "Color_1" is found at the
  // start of "Color_12". Others swap the two image numbers or reuse 12 under another prefix.
  struct Case {
    std::string token;
    bool unlocked;
  } cases[] = {
      {UnlockList::ImageToken(3, 1), true},   {UnlockList::ImageToken(13, 1), false},
      {UnlockList::ImageToken(3, 11), false}, {UnlockList::ImageToken(1, 3), false},
      {UnlockList::ColorToken(12), true},     {UnlockList::ColorToken(1), false},
      {UnlockList::PatternToken(12), false},  {UnlockList::StickerToken(12), false},
  };
  for (const Case& c : cases) EXPECT_EQ(UnlockList::Contains(list, c.token), c.unlocked) << c.token;
}

}  // namespace
