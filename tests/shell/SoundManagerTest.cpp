// The sound rules: every sound id plays its own clip on the one shared channel, the mute switch
// and its stored state, and the spoken praise that follows every second finished drawing.
#include "app/shell/SoundManager.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "tests/shell/OverlayEngine.h"

namespace {

using S = SoundManager::Sound;

// Plays sounds through the one SoundManager::instance and checks two views of the result: played()
// lists the clips started, in order, while Heard() names the one left on the channel. A clip that
// was cut off therefore stays in the list but is no longer heard. Finished drawings also move
// RateBetweenSound, a countdown that begins at 3 and decides when a praise voice follows, so
// several tests check that it stands still when nothing plays.
class SoundManagerTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the bodies can dereference the
  // instance without checking it again.
  void SetUp() override {
    ASSERT_TRUE(SoundManager::instance);
    ASSERT_GE(sounds().VoiceOnFinishDrawing.size(), 2u) << "the content has at least two praise voices";
  }
  SoundManager& sounds() { return *SoundManager::instance; }
  cb::PreferenceStore& prefs() { return app_.engine->prefs; }
  const std::vector<std::string>& played() { return app_.sound.played; }
  // Matches by clip name against the manager's current list, because which voice is picked varies
  // and a test can't expect a fixed one.
  bool IsVoice(const std::string& clip) {
    const auto& voices = sounds().VoiceOnFinishDrawing;
    return std::any_of(voices.begin(), voices.end(), [&](const cb::SoundClipPtr& v) { return v->name == clip; });
  }

  cb::test::OverlayEngine app_;
};

TEST_F(SoundManagerTest, EachSoundPlaysItsOwnClip) {
  for (int id = 0; id < SoundManager::SoundCount; ++id) {
    // This id also moves the praise countdown, which has its own test; leaving it out is why the
    // total below is SoundCount - 1.
    if (id == static_cast<int>(S::FinishDrawing)) continue;
    sounds().PlaySfx(id);
    EXPECT_EQ(app_.sound.Heard(), SoundManager::SoundName(static_cast<S>(id))) << id;
  }
  EXPECT_EQ(played().size(), static_cast<size_t>(SoundManager::SoundCount - 1));
}

TEST_F(SoundManagerTest, ValuesOutsideTheTablePlayNothing) {
  // Ids below and above the table are tried as plain numbers, then 31 once more as a Sound value.
  // The countdown must still be at its starting 3.
  for (int id : {-1, 31, 1000}) sounds().PlaySfx(id);
  sounds().PlaySfx(static_cast<S>(31));
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(sounds().RateBetweenSound, 3);
}

TEST_F(SoundManagerTest, TwoSoundsInOneFrameLeaveOnlyTheSecond) {
  sounds().PlaySfx(S::Click);
  sounds().PlaySfx(S::Undo);
  // Both clips were started, so both are listed; only the channel shows that the second replaced
  // the first. The extra frame checks that the first does not come back.
  EXPECT_EQ(played(), (std::vector<std::string>{"Click", "Undo"}));
  EXPECT_EQ(app_.sound.Heard(), "Undo");
  app_.engine->RunFrame();
  EXPECT_EQ(app_.sound.Heard(), "Undo");
}

TEST_F(SoundManagerTest, MutedPlaysNothingAndTheCountdownStands) {
  // True mutes here, despite the method's name, and the stored text follows the same sense.
  sounds().SoundOn(true);
  EXPECT_EQ(prefs().GetString("SoundStatut"), "True");
  for (int id = 0; id < SoundManager::SoundCount; ++id) sounds().PlaySfx(id);
  // With sound on, seven finishes would have praised three times; muted, they must not even count
  // down.
  for (int i = 0; i < 7; ++i) sounds().PlaySfx(S::FinishDrawing);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(sounds().RateBetweenSound, 3);
}

TEST_F(SoundManagerTest, UnmutingPlaysCloseAtOnce) {
  sounds().SoundOn(true);
  // The mute has to be lifted before Close is played, since a muted manager plays nothing.
  sounds().SoundOn(false);
  EXPECT_EQ(played(), std::vector<std::string>{"Close"});
  EXPECT_EQ(prefs().GetString("SoundStatut"), "False");
  EXPECT_FALSE(sounds().Muet);
}

TEST_F(SoundManagerTest, PraiseFollowsTheThirdFifthAndSeventhFinish) {
  for (int call = 1; call <= 7; ++call) {
    SCOPED_TRACE(call);
    size_t before = played().size();
    sounds().PlaySfx(S::FinishDrawing);
    // The countdown goes 3, 2, 1, 0 for the first praise and restarts at 2, so later ones come
    // every second call: 3, 5, 7.
    bool voiced = call == 3 || call == 5 || call == 7;
    // Fatal on a mismatch, because the next lines index the list at the old size and need the new
    // entry to exist.
    ASSERT_EQ(played().size() - before, voiced ? 2u : 1u);
    EXPECT_EQ(played()[before], "FinishDrawing");
    if (voiced) {
      EXPECT_TRUE(IsVoice(played().back())) << played().back();
      EXPECT_EQ(app_.sound.Heard(), played().back()) << "the voice cuts off the finish clip";
    }
  }
}

TEST_F(SoundManagerTest, EveryVoiceGetsItsTurn) {
  std::set<std::string> heard;
  // Praise falls on calls 3, 5 and so on up to 399, which makes 199 picks, ample for each voice to
  // turn up at least once.
  for (int call = 1; call <= 400; ++call) {
    sounds().PlaySfx(S::FinishDrawing);
    if (IsVoice(played().back())) heard.insert(played().back());
  }
  EXPECT_EQ(heard.size(), sounds().VoiceOnFinishDrawing.size());
}

TEST_F(SoundManagerTest, WithoutVoicesTheCountdownStillResets) {
  // With an empty list the third finish has no voice to pick: it plays just its own clip, and the
  // countdown still restarts at 2 instead of staying at zero.
  sounds().VoiceOnFinishDrawing.clear();
  for (int call = 1; call <= 3; ++call) sounds().PlaySfx(S::FinishDrawing);
  EXPECT_EQ(played(), std::vector<std::string>(3, "FinishDrawing"));
  EXPECT_EQ(sounds().RateBetweenSound, 2);
}

// Each case has an engine of its own: the first sound manager made would serve them all.
TEST(SoundManagerSetup, RestoresTheStoredSwitch) {
  struct Case {
    const char* stored;  // null: a fresh install
    bool toggleBefore;   // the toggle's state as authored
    bool toggleAfter, muted;
    const char* storedAfter;
    std::vector<std::string> played;
  } cases[] = {
      {nullptr, false, false, false, "False", {}},
      {"True", false, true, true, "True", {}},
      {"False", false, false, false, "False", {}},
      // Turning an authored "on" toggle off runs the switch's handler, which un-mutes out loud.
      {"False", true, false, false, "False", {"Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    cb::test::OverlayEngine app;
    SoundManager& sound = *SoundManager::instance;
    // Setup reads this value, so it is stored first; the null case leaves the key absent and
    // expects Setup to write "False".
    if (c.stored) app.engine->prefs.SetString("SoundStatut", c.stored);
    auto* toggle = app.engine->CreateObject("SoundButton")->AddComponent<cb::Toggle>();
    // Sets the authored state without calling listeners, so whatever is played or stored
    // afterwards comes from Setup.
    toggle->SetIsOnWithoutNotify(c.toggleBefore);
    sound.Setup(toggle);
    EXPECT_EQ(toggle->isOn(), c.toggleAfter);
    EXPECT_EQ(sound.Muet, c.muted);
    EXPECT_EQ(app.engine->prefs.GetString("SoundStatut"), c.storedAfter);
    EXPECT_EQ(app.sound.played, c.played);
    // From now on the switch drives the mute state.
    toggle->SetIsOn(!toggle->isOn());
    // Holds for a flip in either direction: a toggle that is on means muted.
    EXPECT_EQ(sound.Muet, toggle->isOn());
  }
}

TEST_F(SoundManagerTest, TheChannelIsMadeAgainInEachScene) {
  sounds().PlaySfx(S::Click);
  cb::GameObject* channel = app_.engine->Find("Sound1");
  ASSERT_TRUE(channel);
  // The manager outlives the scene change but its channel object doesn't, so the next PlaySfx has
  // to make a new one rather than use the old.
  app_.engine->scenes.LoadScene("First");
  app_.engine->RunFrame();
  ASSERT_EQ(app_.engine->scenes.activeSceneName(), "First");
  EXPECT_FALSE(app_.engine->Find("Sound1")) << "the channel belongs to the scene it was made in";
  sounds().PlaySfx(S::Close);
  EXPECT_TRUE(app_.engine->Find("Sound1"));
  EXPECT_EQ(app_.sound.Heard(), "Close");
}

}  // namespace
