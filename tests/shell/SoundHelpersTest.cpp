// The animated button's sound, delayed click and press bounce, and the sound switch's picture.
#include "app/shell/AnimatedButton.h"
#include "app/shell/CustomToggle.h"
#include "app/shell/SoundOnClick.h"

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/shell/OverlayEngine.h"

namespace {

// Runs the button and the mute switch in a headless engine that each test owns through app_, and
// judges them by what the sound log and the click listener recorded. The tests set the components'
// fields, run frames, then press or toggle. Sound and click are checked separately because the
// sound is logged during Press while the click arrives later, as engine time passes.
class SoundHelpersTest : public ::testing::Test {
 protected:
  AnimatedButton* MakeButton() {
    cb::GameObject* o = app_.engine->CreateObject("Animated");
    o->AddComponent<cb::Animator>();
    return o->AddComponent<AnimatedButton>();
  }
  cb::test::OverlayEngine app_;
};

TEST_F(SoundHelpersTest, AnimatedButtonSoundsAtOnceAndClicksATenthLater) {
  struct Case {
    bool close, silent;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{false, false, {"Click"}}, Case{true, false, {"Close"}}, Case{false, true, {}}}) {
    // The button of the previous turn stays in the same engine, so the log is emptied to compare
    // this turn's clips alone. The silent case expects an empty log yet still gets its click.
    app_.sound.played.clear();
    AnimatedButton* button = MakeButton();
    button->isCloseButton = c.close;
    button->DisableSound = c.silent;
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    app_.engine->RunFrame();
    button->Press();
    EXPECT_EQ(app_.sound.played, c.heard);
    EXPECT_EQ(clicks, 0);
    // 0.05 s is short of the tenth, so no click yet; the next run brings the total to 0.15 s, past
    // it, and exactly one click must have arrived.
    app_.engine->RunFor(0.05);
    EXPECT_EQ(clicks, 0);
    app_.engine->RunFor(0.1);
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(SoundHelpersTest, AnInactiveButtonDoesNothing) {
  AnimatedButton* button = MakeButton();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  button->gameObject().SetActive(false);
  button->Press();
  // Twice the click delay, so a click that was merely postponed would show up here.
  app_.engine->RunFor(0.2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(app_.sound.played.empty());
}

TEST_F(SoundHelpersTest, SoundSwitchPictureHidesWhileMuted) {
  cb::GameObject* o = app_.engine->CreateObject("SoundButton");
  auto* picture = o->AddComponent<cb::Image>();
  auto* toggle = o->AddComponent<cb::Toggle>();
  toggle->targetGraphic = picture;
  // "True" means muted. It has to be stored before the first frame, when the switch takes over the
  // saved state.
  app_.engine->prefs.SetString("SoundStatut", "True");
  o->AddComponent<CustomToggle>()->toggle = toggle;
  app_.engine->RunFrame();
  EXPECT_FALSE(picture->enabled());  // stored as muted when the scene started
  // Going on first makes the next call a real change to off, whatever state start-up left the
  // toggle in.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_TRUE(picture->enabled());
  toggle->SetIsOn(true);
  EXPECT_FALSE(picture->enabled());
}

}  // namespace
