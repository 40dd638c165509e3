// The colouring page's coin-priced swatches on the real scene: buying a pattern, a sticker and a
// colour with enough coins, trying without, and which stored unlock tokens open which swatch.
#include <gtest/gtest.h>

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/SelectColor.h"
#include "app/canvas/SelectPattern.h"
#include "app/canvas/SelectSticker.h"
#include "app/catalogue/ImageManager.h"
#include "app/coins/CoinsManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/canvas/ColoringPage.h"
#include "tests/platform/TraceLines.h"

namespace {

using cb::test::ColoringPage;

// The content's prices: pattern 3 costs 30, sticker 3 costs 20; patterns 0 to 2 are free.
constexpr int kPricedPattern = 3, kPatternPrice = 30, kPricedSticker = 3, kStickerPrice = 20;

// Each test opens the real page with its own coins and unlock list, then reaches a swatch by its
// object name under the matching palette parent. Swatch pointers belong to the open page, so they
// must be looked up again after another Open.
class PaletteLocks : public ::testing::Test {
 protected:
  // A page on picture 1 of the animals, with `coins` in the store and `unlocked` as the stored list
  // (nothing stored when null).
  void Open(int coins, const char* unlocked = nullptr) {
    page_.reset();  // one page at a time: the wallet and the coordinators are one of a kind
    page_ = std::make_unique<ColoringPage>(0, 1);
    // Coins and list go into the prefs before the page opens, so the scene starts with them
    // already stored.
    page_->engine().prefs.SetInt("Score", coins);
    // Null and an empty string differ: null leaves the key absent, which the test without enough
    // coins relies on, while an empty string stores an empty list.
    if (unlocked) page_->engine().prefs.SetString("UnlockedList", unlocked);
    ASSERT_TRUE(page_->Open());
  }
  DrawManager& painter() { return page_->painter(); }
  CoinsManager& wallet() { return *CoinsManager::instance; }
  std::string Counter() { return CanvasManager::instance->Score ? CanvasManager::instance->Score->text : "(none)"; }
  std::string Stored() { return page_->engine().prefs.GetString("UnlockedList"); }

  template <class S>
  S* Swatch(cb::GameObject* parent, const std::string& name) {
    cb::GameObject* o = parent ? parent->FindChild(name) : nullptr;
    return o ? o->GetComponent<S>() : nullptr;
  }
  SelectPattern* Pattern(int id) {
    // The pattern swatches come into being with the first PatternMode(true). Later calls find
    // children and leave the mode and the current choice alone, so looking a swatch up in mid-test
    // changes nothing.
    if (painter().PatternParent->childCount() == 0) painter().PatternMode(true);
    return Swatch<SelectPattern>(painter().PatternParent, "Pattern_" + std::to_string(id));
  }
  SelectSticker* Sticker(int id) {
    if (painter().StickerParent->childCount() == 0) painter().StickerMode(true);
    return Swatch<SelectSticker>(painter().StickerParent, "Sticker_" + std::to_string(id));
  }
  void Tap(::Swatch* swatch) {
    cb::PointerEventData data;
    // The click handler is called directly, so the tap reaches a priced swatch even though its
    // toggle is not interactable. Two frames then run before the test looks at the result.
    swatch->OnPointerClick(data);
    page_->Frames(2);
  }
  // Both the lock flag and the visible coin icon are needed for true, so a false result means that
  // at least one of them is off.
  bool Priced(const ::Swatch* s) { return s->LockedByCoin && s->CoinsIcon->activeSelf(); }
  // Read from the painter's material, so the tests check the pattern the brush would use as well
  // as the state of the swatch.
  cb::TexturePtr ChosenPattern() { return painter()._blitMaterial->GetTexture("_PatterneTex"); }

  std::unique_ptr<ColoringPage> page_;
};

TEST_F(PaletteLocks, APricedPatternBoughtWithEnoughCoinsIsFreeAndChosenAtOnce) {
  Open(100);
  EXPECT_EQ(Counter(), "100");
  SelectPattern* priced = Pattern(kPricedPattern);
  ASSERT_TRUE(priced);
  EXPECT_TRUE(Priced(priced));
  EXPECT_EQ(priced->PriceText->text, std::to_string(kPatternPrice));
  EXPECT_FALSE(priced->toggle()->interactable);
  EXPECT_FALSE(Priced(Pattern(0)));
  EXPECT_EQ(ChosenPattern(), Pattern(0)->PatternTex) << "the first pattern is chosen when the palette is built";

  Tap(priced);
  EXPECT_FALSE(Priced(priced));
  EXPECT_TRUE(priced->toggle()->interactable);
  EXPECT_TRUE(priced->toggle()->isOn());
  EXPECT_EQ(ChosenPattern(), priced->PatternTex);
  EXPECT_EQ(Stored(), "Pattern_3|");
  // The counter text, the wallet and the stored score must all show the same 100 - 30 = 70.
  EXPECT_EQ(Counter(), "70");
  EXPECT_EQ(wallet().CurrentScore, 70);
  EXPECT_EQ(page_->engine().prefs.GetInt("Score"), 70);
  // A second tap chooses it and pays nothing.
  Tap(priced);
  // Paying twice would leave 40 here and could add a second token to the list.
  EXPECT_EQ(wallet().CurrentScore, 70);
  EXPECT_EQ(Stored(), "Pattern_3|");
}

TEST_F(PaletteLocks, ABoughtStickerIsFreeButChosenOnlyByASecondTap) {
  // Exactly the price, 20 coins, so the purchase must leave 0.
  Open(kStickerPrice);
  SelectSticker* priced = Sticker(kPricedSticker);
  ASSERT_TRUE(priced);
  EXPECT_TRUE(Priced(priced));
  EXPECT_TRUE(Sticker(0)->Selected);
  Tap(priced);
  EXPECT_FALSE(Priced(priced));
  EXPECT_FALSE(priced->Selected);
  EXPECT_TRUE(Sticker(0)->Selected);
  EXPECT_EQ(Counter(), "0") << "a price equal to the coins held is paid";
  EXPECT_EQ(Stored(), "Sticker_3|");
  Tap(priced);
  EXPECT_TRUE(priced->Selected);
  EXPECT_EQ(wallet().CurrentScore, 0);
}

TEST_F(PaletteLocks, APricedStickerTappedShowsTheRingOnTheChosenStickerOnly) {
  Open(kStickerPrice);
  SelectSticker* priced = Sticker(kPricedSticker);
  auto rings = [&] {
    std::vector<int> on;
    for (int id = 0; id < 6; ++id)
      if (Sticker(id)->toggle()->isOn()) on.push_back(id);
    return on;
  };
  ASSERT_EQ(rings(), std::vector<int>{0});
  // A real tap (its toggle flips too): bought, not chosen, and the ring stays where it was.
  const std::string tap = "tap Sticker_" + std::to_string(kPricedSticker) + "\nwait 0.3";
  ASSERT_EQ(page_->RunScript(tap), 0);
  EXPECT_FALSE(Priced(priced));
  EXPECT_EQ(rings(), std::vector<int>{0});
  ASSERT_EQ(page_->RunScript(tap), 0);
  EXPECT_TRUE(priced->Selected);
  EXPECT_EQ(rings(), std::vector<int>{kPricedSticker});
  // Without the coins for it: the same.
  Open(0);
  ASSERT_TRUE(Sticker(kPricedSticker));
  ASSERT_EQ(page_->RunScript(tap), 0);
  EXPECT_TRUE(Priced(Sticker(kPricedSticker)));
  EXPECT_EQ(rings(), std::vector<int>{0});
}

TEST_F(PaletteLocks, WithoutEnoughCoinsNothingOnThePageChangesAndMoreCoinsAreOffered) {
  // One coin short: 29 against a price of 30.
  Open(kPatternPrice - 1);
  SelectPattern* priced = Pattern(kPricedPattern);
  // Taken after Pattern() has built the palette, because building it chooses the first pattern; an
  // earlier reading could differ without any tap.
  cb::TexturePtr before = ChosenPattern();
  Tap(priced);
  EXPECT_TRUE(Priced(priced));
  EXPECT_FALSE(priced->toggle()->isOn());
  EXPECT_EQ(ChosenPattern(), before);
  EXPECT_EQ(Counter(), std::to_string(kPatternPrice - 1));
  // A refused purchase must not even create the key, which Open left absent.
  EXPECT_FALSE(page_->engine().prefs.HasKey("UnlockedList"));
  EXPECT_TRUE(wallet().ParentPanel->activeSelf());
  EXPECT_TRUE(wallet().ScorePanel->activeSelf()) << "over the canvas the wallet's strip comes with the panel";
  // The more-coins button of the counter opens the same panel.
  wallet().CloseGetScorePanel();
  CanvasManager::instance->ShowCoinAdPanel();
  EXPECT_TRUE(wallet().ParentPanel->activeSelf());
}

TEST_F(PaletteLocks, OnlyAnExactTokenOpensASwatch) {
  // Near misses, empty pieces, a token with no bar after it, and thousands of others.
  std::string stored = "Pattern_3x|pattern_3||Pattern_03| Pattern_3|Sticker_3Pattern_3|Color_11|";
  for (int i = 0; i < 5000; ++i) stored += "Junk_" + std::to_string(i) + "|";
  stored += "Sticker_3";
  // With no coins, a swatch that is open can only have been opened by the list.
  Open(0, stored.c_str());
  // The text Pattern_3 does occur inside longer pieces such as "Pattern_3x" and
  // "Sticker_3Pattern_3", so a plain substring search would wrongly open this swatch.
  EXPECT_TRUE(Priced(Pattern(kPricedPattern)));
  EXPECT_FALSE(Priced(Sticker(kPricedSticker))) << "the last piece has no bar, but it is still a whole piece";
  // Colour 11 is a priced glitter colour of the layout.
  auto* colour = Swatch<SelectColor>(painter().ColorsParent, "Color_11");
  ASSERT_TRUE(colour);
  EXPECT_FALSE(Priced(colour));
  EXPECT_TRUE(colour->toggle()->interactable);
}

TEST_F(PaletteLocks, ATokenStoredInAnEarlierVisitOpensTheSwatchAndAnEmptyListOpensNone) {
  Open(0, "Pattern_3|Sticker_3|");
  EXPECT_FALSE(Priced(Pattern(kPricedPattern)));
  EXPECT_TRUE(Pattern(kPricedPattern)->toggle()->interactable);
  EXPECT_FALSE(Priced(Sticker(kPricedSticker)));
  // Pattern 7 has no token in the list, so it keeps its price while pattern 3 is open.
  EXPECT_TRUE(Priced(Pattern(7)));

  Open(0, "");
  EXPECT_TRUE(Priced(Pattern(kPricedPattern)));
  EXPECT_TRUE(Priced(Sticker(kPricedSticker)));
}

TEST_F(PaletteLocks, TheFirstPatternAndStickerAreChosenWhenTheirPalettesAreBuiltEvenWhenPriced) {
  Open(0);
  ImageManager& catalogue = *ImageManager::instance;
  // The catalogue is changed before the first Pattern(0) and Sticker(0) calls, since those build
  // the palettes whose swatches must show the new prices.
  catalogue.patterns[0].LockedByCoins = catalogue.stickers[0].LockedByCoins = true;
  catalogue.patterns[0].Coins = catalogue.stickers[0].Coins = 25;
  SelectPattern* first = Pattern(0);
  EXPECT_TRUE(Priced(first));
  EXPECT_EQ(ChosenPattern(), first->PatternTex);
  SelectSticker* sticker = Sticker(0);
  EXPECT_TRUE(Priced(sticker));
  EXPECT_TRUE(sticker->Selected);
  // Being chosen automatically costs nothing and does not unlock the swatch.
  EXPECT_EQ(wallet().CurrentScore, 0);
}

TEST_F(PaletteLocks, APricedColourIsBoughtChosenAndLogged) {
  Open(50);
  auto* colour = Swatch<SelectColor>(painter().ColorsParent, "Color_11");
  ASSERT_TRUE(colour);
  ASSERT_TRUE(Priced(colour));
  // Kept from before the tap, for working out the coins left afterwards.
  int price = colour->Price;
  EXPECT_EQ(colour->PriceText->text, std::to_string(price));
  // About a third of the glitter colours and a few plain ones carry a price.
  int glitter = 0, pricedGlitter = 0, pricedPlain = 0;
  for (auto& child : painter().ColorsParent->children())
    if (auto* c = child->GetComponent<SelectColor>()) {
      // Counted before the purchase, which would take colour 11 out of the priced ones.
      glitter += c->isGlitter;
      if (Priced(c)) ++(c->isGlitter ? pricedGlitter : pricedPlain);
    }
  // A third rounded up: 9 glitter colours give 3 priced ones, and 10 give 3 + 1 = 4.
  EXPECT_EQ(pricedGlitter, glitter / 3 + (glitter % 3 ? 1 : 0));
  EXPECT_GE(pricedPlain, 1);
  EXPECT_LE(pricedPlain, 3);

  Tap(colour);
  EXPECT_FALSE(Priced(colour));
  EXPECT_EQ(painter()._color, colour->_color);
  // Choosing a glitter colour also switches the painter to glitter.
  EXPECT_EQ(painter().colorsMode, ColorsMode::Glitter);
  EXPECT_EQ(Stored(), "Color_11|");
  EXPECT_EQ(Counter(), std::to_string(50 - price));
  bool logged = false;
  // The trace line carries the bare id 11, unlike the stored token Color_11. Lines without a text
  // field read as empty and are passed over.
  for (const auto& line : cb::test::ReadTrace(page_->tracePath()))
    if (line.value("text", "") == "Unlock : 11") logged = true;
  EXPECT_TRUE(logged);
}

}  // namespace
