// The scene loader on the persistent overlay: the loading panel covers the change of scene until
// the new scene says it is ready, and a second request during the first one's wait wins for both.
#include "app/shell/DisablePanel.h"

#include <gtest/gtest.h>

#include "tests/shell/OverlayEngine.h"

namespace {

class DisablePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DisablePanel::instance); }
  DisablePanel& loader() { return *DisablePanel::instance; }
  bool PanelShown() { return loader().LoadingPanel->activeSelf(); }
  cb::Engine& engine() { return *app_.engine; }

  cb::test::OverlayEngine app_;
};

TEST_F(DisablePanelTest, PanelStaysUpThroughTheChangeUntilStopLoading) {
  EXPECT_FALSE(PanelShown());
  loader().LoadScene("First", false);
  engine().RunFor(0.8);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine().scenes.activeSceneName(), "Start");
  engine().RunFor(0.5);
  EXPECT_EQ(engine().scenes.activeSceneName(), "First");
  EXPECT_TRUE(PanelShown()) << "only the new scene hides it";
  loader().StopLoading();
  EXPECT_FALSE(PanelShown());
}

TEST_F(DisablePanelTest, SecondRequestDuringTheWaitReplacesTheSceneOfBoth) {
  loader().LoadScene("First", false);
  engine().RunFor(0.5);
  loader().LoadScene("Second", false);
  EXPECT_EQ(loader().SceneName, "Second");
  engine().RunFor(2);
  EXPECT_EQ(engine().scenes.activeSceneName(), "Second");
  EXPECT_EQ(app_.builds["First"], 0);
  EXPECT_EQ(app_.builds["Second"], 2) << "each routine loads the scene named when its wait ends";
}

TEST_F(DisablePanelTest, OnlyThePanelFlagAsksForAPromotionPanel) {
  loader().LoadScene("First", false);
  engine().RunFor(1.5);
  EXPECT_EQ(loader().ShowingCount, 0);
  loader().LoadScene("Second", true);
  engine().RunFor(1.5);
  EXPECT_EQ(loader().ShowingCount, 1);
  EXPECT_EQ(engine().scenes.activeSceneName(), "Second");
}

}  // namespace
