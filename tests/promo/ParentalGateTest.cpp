// The parental gate on the overlay: the year rule against the engine's calendar, the keypad's
// boxes and undo, input ignored while it answers, and an action that never outlives a hide.
#include "app/promo/ParentalGate.h"

#include <gtest/gtest.h>

#include "app/shell/DisablePanel.h"
#include "engine/ui/Text.h"
#include "tests/shell/OverlayEngine.h"

namespace {

class ParentalGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so gate() never goes through a
    // null instance or panel.
    ASSERT_TRUE(DisablePanel::instance && DisablePanel::instance->parental);
    // 24 December 2026, noon.
    engine().wallClock.SetFixed(1798113600);
  }
  cb::Engine& engine() { return *app_.engine; }
  // The cast is unchecked and holds only while the panel's parental object really is a
  // ParentalGate.
  ParentalGate& gate() { return static_cast<ParentalGate&>(*DisablePanel::instance->parental); }
  bool Shown() { return gate().gameObject().activeSelf(); }
  // An empty box reads as "_", so the text shows position as well as content: "19" typed into an
  // open gate gives "19__".
  std::string Boxes() {
    std::string s;
    for (cb::Text* box : gate().FieldYear) s += box->text.empty() ? "_" : box->text;
    return s;
  }
  // Takes decimal digits only, as each is converted by its distance from '0'. No confirming call
  // follows: the fourth digit starts the answer.
  void Type(const std::string& digits) {
    for (char c : digits) gate().FillFieldYear(c - '0');
  }
  // Opens the gate with an action that counts its runs.
  void Open() { gate().Ask([this] { ++runs; }); }

  cb::test::OverlayEngine app_;
  int runs = 0;
};

// The age is the clock's year minus the typed one, whatever the birthday: in 2026, 2008 gives 18
// and 1939 gives 87, which pass, while 2009 gives 17, 1938 gives 88 and 2031 gives -5.
TEST_F(ParentalGateTest, AgeFrom18To87ByCalendarYearPasses) {
  struct Case {
    const char* year;
    bool passes;
  } cases[] = {{"2008", true}, {"2009", false}, {"1939", true}, {"1938", false}, {"2031", false}, {"1980", true}};
  for (const Case& c : cases) {
    runs = 0;
    Open();
    Type(c.year);
    EXPECT_TRUE(gate().isLoading) << c.year;
    // Long enough for the answer to finish and the gate to hide; the 0.3 s used in other tests
    // stops in the middle of it.
    engine().RunFor(1.5);
    EXPECT_EQ(runs, c.passes ? 1 : 0) << c.year;
    EXPECT_FALSE(Shown()) << c.year << ": the gate closes after every answer";
  }
}

TEST_F(ParentalGateTest, TheYearComesFromTheEngineClock) {
  // 366 days after 24 December 2026 is 25 December 2027, which makes 2009 pass where the table
  // above has it fail.
  engine().wallClock.SetFixed(1798113600 + 366LL * 24 * 3600);  // into 2027
  Open();
  Type("2009");
  engine().RunFor(1.5);
  EXPECT_EQ(runs, 1) << "born 2009 is 18 in 2027";
}

TEST_F(ParentalGateTest, UndoRemovesTheLastDigitAndTheNextGoesInItsBox) {
  Open();
  Type("19");
  gate().Undo();
  EXPECT_EQ(Boxes(), "1___");
  EXPECT_EQ(gate().InputYear, "1");
  // Box position and InputYear must step back together, or the 7 would leave a gap or stay out of
  // the year.
  Type("7");
  EXPECT_EQ(Boxes(), "17__");
  EXPECT_EQ(gate().InputYear, "17");
  gate().Undo();
  gate().Undo();
  gate().Undo();  // nothing left: only the sound
  EXPECT_EQ(Boxes(), "____");
  EXPECT_EQ(gate().InputYear, "");
}

TEST_F(ParentalGateTest, InputIsIgnoredWhileItAnswers) {
  Open();
  Type("1980");
  engine().RunFor(0.3);
  gate().FillFieldYear(5);
  gate().Undo();
  gate().Close();
  EXPECT_TRUE(Shown()) << "Close during the answer does nothing";
  EXPECT_EQ(gate().InputYear, "1980");
  engine().RunFor(1.5);
  EXPECT_EQ(runs, 1);
}

TEST_F(ParentalGateTest, AFailClearsTheBoxesAndAPassKeepsThemUntilTheNextShow) {
  Open();
  Type("2020");
  engine().RunFor(1.5);
  EXPECT_EQ(Boxes(), "____");
  Open();
  Type("1980");
  engine().RunFor(1.5);
  // The gate is already hidden here; the digits go when it is next shown.
  EXPECT_EQ(Boxes(), "1980");
  Open();
  EXPECT_EQ(Boxes(), "____");
  EXPECT_FALSE(gate().isLoading);
}

TEST_F(ParentalGateTest, AHideForgetsTheActionSoAReopenWithoutOneRunsNothing) {
  Open();
  gate().Close();
  EXPECT_FALSE(Shown());
  gate().gameObject().SetActive(true);  // shown again without a new action
  // 1980 is a passing year, so a count of 0 means the action was gone, not that the answer was
  // refused.
  Type("1980");
  engine().RunFor(1.5);
  EXPECT_EQ(runs, 0);
}

TEST_F(ParentalGateTest, AskedAgainWhileOpenThePassRunsTheNewestActionOnly) {
  int first = 0;
  gate().Ask([&] { ++first; });
  Type("19");
  Open();  // a second link tapped before the grown-up finished
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Boxes(), "____") << "the question starts over";
  Type("1980");
  engine().RunFor(1.5);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(first, 0);
  // And asked again while it answers: the answer under way is dropped with its action.
  Open();
  Type("1980");
  engine().RunFor(0.3);
  // Unlike Close and Undo, Ask is accepted during an answer.
  gate().Ask([&] { ++first; });
  Type("1980");
  engine().RunFor(1.5);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(first, 1);
}

TEST_F(ParentalGateTest, DisabledGateRunsTheActionAtOnceAndIsNeverSeen) {
  gate().DisbaleParentGate = true;
  Open();
  // Checked without running a frame: the action runs inside Ask itself.
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Shown());
  gate().DisbaleParentGate = false;
}

TEST_F(ParentalGateTest, SoundsOfAskingAnsweringAndClosing) {
  Open();
  EXPECT_EQ(app_.sound.Heard(), "AskYourParent");
  Type("1");
  EXPECT_EQ(app_.sound.Heard(), "Click");
  // Also empties the first box, so that 2020 below fills exactly four.
  gate().Undo();
  EXPECT_EQ(app_.sound.Heard(), "Undo");
  Type("2020");
  engine().RunFor(0.5);
  EXPECT_EQ(app_.sound.Heard(), "WroungAnswer");
  // With the 0.5 s above this makes the 1.5 s an answer is given, so the gate is reopened only
  // after it has closed.
  engine().RunFor(1);
  Open();
  Type("1980");
  engine().RunFor(0.5);
  EXPECT_EQ(app_.sound.Heard(), "RightAnswer");
  engine().RunFor(1);
  Open();
  gate().Close();
  EXPECT_EQ(app_.sound.Heard(), "Close");
}

}  // namespace
