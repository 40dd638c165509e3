// The overlay's promotion and rate-us panels: which call of the cycle of nine shows what, the
// choice among panels not yet followed, and following a panel behind the grown-ups' gate.
#include <gtest/gtest.h>

#include "app/shell/DisablePanel.h"
#include "app/promo/ParentalGate.h"
#include "app/shell/GameKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/shell/OverlayEngine.h"

namespace {

// What leaves the app: links opened and analytics events.
struct Outside {
  std::vector<std::string> links, events;
};
struct RecordedLinks final : cb::LinkOpener {
  explicit RecordedLinks(Outside& o) : out(o) {}
  void Open(const std::string& url) override { out.links.push_back(url); }
  Outside& out;
};
struct RecordedAnalytics final : cb::AnalyticsSink {
  explicit RecordedAnalytics(Outside& o) : out(o) {}
  void Log(const std::string& name, const std::string& param, const std::string& value) override {
    out.events.push_back(name + " " + param + "=" + value);
  }
  Outside& out;
};

cb::PlatformParts Recorded(Outside& outside) {
  cb::PlatformParts parts;
  parts.links = std::make_unique<RecordedLinks>(outside);
  parts.analytics = std::make_unique<RecordedAnalytics>(outside);
  return parts;
}

// Swaps the overlay's own cards and gate for three bare panels and a gate that answers at once, so
// the cycle and the rules for following are tested without the layout's cards or a typed year.
class PromotionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DisablePanel::instance);
    for (const char* name : {"AdPanel_0", "AdPanel_1", "AdPanel_2"}) panels_.push_back(Panel(name));
    panel().AdPanels = panels_;
    panel().RateUsPanel = Panel("RateUsPanel");
    // Takes the place of the parental gate: the action runs only on a pass, and a refusal simply
    // drops it. The counter shows that the gate was asked even when nothing opened.
    panel().AskGrownUp = [this](std::function<void()> action) {
      ++asked_;
      if (grownUpPasses_) action();
    };
  }
  cb::GameObject* Panel(const char* name) {
    cb::GameObject* object = engine().CreateObject(name, &panel().gameObject());
    engine().CreateObject("Card", object);
    object->SetActive(false);
    return object;
  }
  DisablePanel& panel() { return *DisablePanel::instance; }
  cb::Engine& engine() { return *app_.engine; }
  // What each of `calls` calls of ShowPanel showed ("" for nothing), closing it afterwards.
  std::vector<std::string> Cycle(int calls) {
    std::vector<std::string> shown;
    for (int i = 0; i < calls; ++i) {
      panel().ShowPanel();
      std::string name;
      // Looks through the fixture's list and not AdPanels, which loses followed panels, so one
      // shown by mistake would still be noticed.
      for (cb::GameObject* p : panels_)
        if (p->activeSelf()) name = p->name;
      if (panel().RateUsPanel->activeSelf()) name = panel().RateUsPanel->name;
      shown.push_back(name);
      for (cb::GameObject* p : panels_) p->SetActive(false);
      panel().RateUsPanel->SetActive(false);
    }
    return shown;
  }

  Outside outside_;
  // Comes after outside_ so that the recorders it owns are destroyed before the lists they write
  // to.
  cb::test::OverlayEngine app_{Recorded(outside_)};
  std::vector<cb::GameObject*> panels_;
  int asked_ = 0;
  bool grownUpPasses_ = true;
};

// Entries count from 0, so calls 3, 6 and 9 are shown[2], shown[5] and shown[8]. Which promotion
// comes up is left open, hence only the start of its name is checked.
TEST_F(PromotionPanelTest, ThirdAndSixthCallsOfferAPromotionTheNinthAsksForARating) {
  std::vector<std::string> shown = Cycle(10);
  for (int call : {0, 1, 3, 4, 6, 7, 9}) EXPECT_EQ(shown[call], "") << "call " << call + 1;
  EXPECT_TRUE(shown[2].starts_with("AdPanel_"));
  EXPECT_TRUE(shown[5].starts_with("AdPanel_"));
  EXPECT_EQ(shown[8], "RateUsPanel");
  EXPECT_EQ(panel().ShowingCount, 1) << "the tenth call is the first of a new cycle";
}

TEST_F(PromotionPanelTest, WithoutPromotionPanelsTheRatingTakesTheirTurns) {
  panel().AdPanels.clear();
  std::vector<std::string> shown = Cycle(9);
  EXPECT_EQ(shown[2], "RateUsPanel");
  EXPECT_EQ(shown[5], "RateUsPanel");
  EXPECT_EQ(shown[8], "RateUsPanel");
}

TEST_F(PromotionPanelTest, FollowedPanelsAndARatingAreNeverOfferedAgain) {
  // Two panels followed in an earlier run, one now.
  engine().prefs.SetInt("AdAdPanel_0", 0);
  // The key is "Ad" plus the panel's name, which itself begins with Ad. A stored 0 is enough to
  // mark the panel as followed.
  engine().prefs.SetInt("AdAdPanel_2", 0);
  std::vector<std::string> shown = Cycle(3);
  EXPECT_EQ(shown[2], "AdPanel_1") << "only the panel not followed yet";
  // OpenLink marks the panel that AdPanel points to as followed; its argument names the app to
  // open, not the panel.
  panel().AdPanel = panels_[1];
  panel().OpenLink("com.crayonbox.puzzles");
  EXPECT_TRUE(engine().prefs.HasKey("AdAdPanel_1"));
  EXPECT_EQ(std::find(panel().AdPanels.begin(), panel().AdPanels.end(), panels_[1]), panel().AdPanels.end());
  engine().prefs.SetInt(keys::RateUs, 0);
  // Eighteen calls are two whole rounds of nine, so the third, sixth and ninth turns each come up
  // twice wherever the count stood before.
  for (const std::string& s : Cycle(18)) EXPECT_EQ(s, "");
}

TEST_F(PromotionPanelTest, LinksOpenOnlyOnceAGrownUpPassedAndReportTheFollow) {
  Outside* seen = &outside_;
  grownUpPasses_ = false;
  panel().AdPanel = panels_[0];
  panels_[0]->SetActive(true);
  panel().OpenLink("com.crayonbox.piano");
  panel().RateUs();
  // Both ways out ask the gate. A refusal leaves no link and no stored key, so the panel and the
  // rating can still be offered later.
  EXPECT_EQ(asked_, 2);
  EXPECT_TRUE(seen->links.empty()) << "a child who cannot answer the gate stays in the app";
  EXPECT_FALSE(engine().prefs.HasKey("AdAdPanel_0"));
  EXPECT_FALSE(engine().prefs.HasKey(keys::RateUs));

  grownUpPasses_ = true;
  panel().OpenLink("com.crayonbox.piano");
  panel().RateUs();
  // In the order of the calls: the promoted app's page, then this app's own, whose id comes from
  // the platform.
  EXPECT_EQ(seen->links, (std::vector<std::string>{"market://details?id=com.crayonbox.piano",
                                                   "market://details?id=" +
                                                       cb::GetPlatform(engine()).packageIdentifier()}));
  EXPECT_EQ(seen->events[0], "Ad_Panel_Clicks Ad_Panel=com.crayonbox.piano");
  EXPECT_TRUE(seen->events[1].starts_with("Rate_Us_Clicks Rate_Us="));
  EXPECT_FALSE(panels_[0]->activeSelf());
  EXPECT_TRUE(engine().prefs.HasKey(keys::RateUs));

  // An empty gate has to count as a refusal: calling it would throw, and going on without it would
  // open the store to a child.
  panel().AskGrownUp = nullptr;
  panel().RateUs();
  EXPECT_EQ(seen->links.size(), 2u) << "no gate wired: no link";
}

}  // namespace

namespace {

// The overlay as the app builds it: its cards and the real gate in front of their links.
class PromotionCardsBehindTheGate : public ::testing::Test {
 protected:
  static cb::PlatformParts Parts(Outside& outside) { return Recorded(outside); }
  void SetUp() override {
    ASSERT_TRUE(DisablePanel::instance);
    // With the clock fixed in 2026, the typed year 2020 stays a child of about six and 1985 an
    // adult of about forty, whenever the tests run.
    engine().wallClock.SetFixed(*cb::WallClock::ParseLocal("2026-06-01T10:00:00"));
  }
  cb::Engine& engine() { return *app_.engine; }
  // Presses the gate's keys one digit at a time, found by name: "1985" presses FillFieldYear_1,
  // _9, _8 and _5. The two seconds at the end give the gate time to act on the whole year.
  void TypeYear(const char* year) {
    for (const char* c = year; *c; ++c) {
      cb::GameObject* key = engine().Find(std::string("FillFieldYear_") + *c);
      ASSERT_TRUE(key) << *c;
      key->GetComponent<cb::Button>()->onClick.Invoke();
      engine().RunFrame();
    }
    engine().RunFor(2);
  }

  Outside outside_;
  cb::test::OverlayEngine app_{Parts(outside_)};
};

TEST_F(PromotionCardsBehindTheGate, ACardForEachPromotedAppAndARatingCardEachWithABigClose) {
  DisablePanel& overlay = *DisablePanel::instance;
  ASSERT_GE(overlay.AdPanels.size(), 3u);
  for (size_t i = 0; i < overlay.AdPanels.size(); ++i) {
    cb::GameObject* panel = overlay.AdPanels[i];
    // A follow is stored under the panel's name, and the name carries the place in the list, so
    // reordering the cards would hand an old follow to another app.
    EXPECT_EQ(panel->name, "AdPanel_" + std::to_string(i));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(panel->FindChild("Card/OpenLink"));
    EXPECT_TRUE(panel->FindChild("Card/HideAdPanel"));
  }
  ASSERT_TRUE(overlay.RateUsPanel);
  EXPECT_TRUE(overlay.RateUsPanel->FindChild("Card/RateUs"));
  EXPECT_TRUE(overlay.RateUsPanel->FindChild("Card/HideRateUsPanel"));
}

TEST_F(PromotionCardsBehindTheGate, ACardsBigArtIsHeldOnlyWhileTheCardIsUp) {
  cb::GameObject* panel = DisablePanel::instance->AdPanels[1];
  // Returns the texture handle by value, and each check drops it at once, so the test itself does
  // not keep the art alive.
  auto art = [&](const char* path) { return panel->FindChild(path)->GetComponent<cb::Image>()->texture; };
  for (const char* path : {"Card", "Card/Rays", "Card/Picture"}) EXPECT_FALSE(art(path)) << path;
  panel->SetActive(true);
  engine().RunFrame();
  for (const char* path : {"Card", "Card/Rays", "Card/Picture"}) EXPECT_TRUE(art(path)) << path;
  panel->SetActive(false);
  engine().RunFrame();
  for (const char* path : {"Card", "Card/Rays", "Card/Picture"}) EXPECT_FALSE(art(path)) << path;
}

TEST_F(PromotionCardsBehindTheGate, AGrownUpsYearOpensTheStorePageAChildsDoesNot) {
  DisablePanel& overlay = *DisablePanel::instance;
  // Set by hand because no ShowPanel call chooses the card here.
  overlay.AdPanel = overlay.AdPanels[0];
  overlay.AdPanel->SetActive(true);
  cb::Button* follow = overlay.AdPanel->FindChild("Card/OpenLink")->GetComponent<cb::Button>();

  follow->onClick.Invoke();
  engine().RunFor(1);
  ASSERT_TRUE(overlay.parental && overlay.parental->gameObject().activeSelf()) << "the gate asks first";
  TypeYear("2020");
  EXPECT_TRUE(outside_.links.empty());
  EXPECT_TRUE(overlay.AdPanel->activeSelf()) << "the card stays for another try";

  follow->onClick.Invoke();
  engine().RunFor(1);
  TypeYear("1985");
  ASSERT_EQ(outside_.links.size(), 1u);
  EXPECT_EQ(outside_.links[0], "market://details?id=com.crayonbox.puzzles");
  // Comparing the whole list also shows that the refused try reported nothing.
  EXPECT_EQ(outside_.events, (std::vector<std::string>{"Ad_Panel_Clicks Ad_Panel=com.crayonbox.puzzles"}));
  EXPECT_TRUE(engine().prefs.HasKey("AdAdPanel_0"));
}

}  // namespace
