// Toggles and toggle groups: one on, switching, listeners on code sets and taps, switching off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

// Three 150-unit toggles in one group, with left edges at 0, 200 and 400, so taps at x = 75, 275
// and 475 hit their centres.
class ToggleTest : public UiFixture {
 protected:
  ToggleTest() {
    group = canvas->gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Image* face = Box("toggle", nullptr, 200.0f * i, 0, 150, 150);
      Toggle* t = face->gameObject().AddComponent<Toggle>();
      t->SetGroup(group);
      // Logs the toggle's index with its new state. Setup itself may log calls, so tests that
      // check the log clear it first.
      t->onValueChanged.AddListener([this, i](bool on) { calls.push_back({i, on}); });
      toggles.push_back(t);
    }
    Frame();
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (Toggle* t : toggles) s.push_back(t->isOn());
    return s;
  }
  using Call = std::pair<int, bool>;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<Call> calls;
};

TEST_F(ToggleTest, AGroupStartsWithOneOnAndKeepsExactlyOne) {
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  calls.clear();
  Tap({475, 75});  // the third
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // One tap reports two changes: the toggle that lost its place comes first, then the new one.
  EXPECT_EQ(calls, (std::vector<Call>{{0, false}, {2, true}}));
  // Tapping the one that is on leaves it on.
  calls.clear();
  Tap({475, 75});
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(ToggleTest, CodeSetsRunTheListenersUnlessToldNot) {
  calls.clear();
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(calls, (std::vector<Call>{{0, false}, {1, true}}));
  calls.clear();
  toggles[1]->SetIsOn(true);  // no change, no call
  // The group rule still applies: toggle 1 goes off as toggle 2 comes on, but neither listener
  // runs.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGoAndUngroupedTogglesFlip) {
  // Refused: this is the only one on, and the group does not yet allow switching off.
  toggles[0]->SetIsOn(false);
  EXPECT_TRUE(toggles[0]->isOn());
  group->allowSwitchOff = true;
  toggles[0]->SetIsOn(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // Out of the group, toggle 1 no longer competes with toggle 0, so both can be on, and a second
  // tap turns it off.
  toggles[1]->SetGroup(nullptr);
  Tap({275, 75});
  Tap({75, 75});
  EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
  Tap({275, 75});
  EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresTapsButNotCode) {
  toggles[2]->interactable = false;
  Tap({475, 75});
  EXPECT_FALSE(toggles[2]->isOn());
  // A set from code skips the interactable check but still obeys the group, so toggle 0 goes off.
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

}  // namespace cb::test
