// Every button of the two mini-game scenes, tapped by name, does what its handler does (the
// scene wiring test checks in dry runs that each reaches the handler its table names).
#include <algorithm>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "layouts/Scenes.h"
#include "layouts/Wiring.h"
#include "tests/minigames/MiniGameRig.h"

namespace cb::test {
namespace {

// Shows a button and the panels it sits on, as the scene would before a child could tap it.
void Reveal(Engine& engine, const std::string& name) {
  for (GameObject* o = engine.Find(name, true); o; o = o->parent()) o->SetActive(true);
}

bool LeavingFor(const std::string& scene) {
  return DisablePanel::instance && DisablePanel::instance->SceneName == scene && !Globale::isColoring;
}

// For each button of `table` not named `listPrefix`N: the script that brings the scene to where
// the button shows, and what its handler leaves behind.
using Outcomes = std::map<std::string, std::pair<std::string, std::function<bool()>>>;

// The way home goes last: once it is tapped the loading panel covers the scene.
void TapEachButton(MiniGameRig& rig, const layout::ButtonTable& table, const std::string& listPrefix,
                   const Outcomes& ran) {
  layout::ButtonTable rows = table;
  std::stable_partition(rows.begin(), rows.end(), [](const layout::ButtonRow& r) { return r.object != "BackToHome"; });
  for (const layout::ButtonRow& entry : rows) {
    if (entry.object.rfind(listPrefix, 0) == 0) continue;  // the list's buttons are walked by the caller
    SCOPED_TRACE(entry.object);
    ASSERT_TRUE(ran.count(entry.object));
    rig.Script(ran.at(entry.object).first);
    Globale::isColoring = true;
    Reveal(rig.engine(), entry.object);
    rig.Script("tap " + entry.object + "\n");
    EXPECT_TRUE(ran.at(entry.object).second());
  }
}

TEST(MiniGameWiring, EveryColourByNumbersButtonReachesItsHandler) {
  MiniGameRig rig("Coloting By Numbers");
  rig.fail = [](const std::string& why) { ADD_FAILURE() << why; };
  CBManager& game = *CBManager::instance;
  const size_t pictures = game.imageInfos.size();
  ASSERT_GE(pictures, 8u);
  for (size_t i = 0; i < pictures; ++i) {
    rig.Script("tap SelectImage_" + std::to_string(i) + "\nwait 0.1\n");
    EXPECT_EQ(game.selectedImageID, static_cast<int>(i));
    EXPECT_TRUE(game.imageInfos[i].parent->activeSelf());
    game.BackToListeImage();
    rig.Frames(1);
  }
  // What each handler leaves behind, and the script that gets the scene to where its button shows.
  TapEachButton(rig, layout::FindScene(scenes::ColoringByNumbers)->buttons(), "SelectImage_",
                {{"BackToListeImage",
                  {"tap SelectImage_0\nwait 0.1\n", [&] { return game.listeImage->gameObject().activeSelf(); }}},
                 {"BackToHome", {"wait 0.1\n", [] { return LeavingFor("Game"); }}}});
  // While the game runs the wallet reaches it through its hooks; once it has gone they are cleared.
  EXPECT_NE(activity::Get(Activity::ColoringByNumbers), nullptr);
  rig.Seconds(2.5);
  EXPECT_EQ(CBManager::instance.get(), nullptr);
  EXPECT_EQ(activity::Get(Activity::ColoringByNumbers), nullptr);
}

TEST(MiniGameWiring, EveryMatchTheShadowButtonReachesItsHandler) {
  MiniGameRig rig("Shadow");
  rig.fail = [](const std::string& why) { ADD_FAILURE() << why; };
  MatchShadowManager& game = *MatchShadowManager::instance;
  for (int n = 1; n <= 10; ++n) {
    rig.Script("tap Level_" + std::to_string(n) + "\nwait 0.3\n");
    EXPECT_EQ(game.SelectedLevel, n - 1);
    EXPECT_TRUE(game.Leveles[n - 1]->activeSelf());
    EXPECT_EQ(game.CountToComplete, static_cast<int>(game.DragObjects(n)->size()));
    game.BackToLeveles();
    rig.Seconds(0.6);
  }
  TapEachButton(rig, layout::FindScene(scenes::Shadow)->buttons(), "Level_",
                {{"BackToLeveles", {"tap Level_1\nwait 0.3\n", [&] { return game.HomePage->gameObject().activeSelf(); }}},
                 {"BackToHome", {"wait 0.6\n", [] { return LeavingFor("Game"); }}}});
  EXPECT_NE(activity::Get(Activity::Shadow), nullptr);
  rig.Seconds(2.5);
  EXPECT_EQ(MatchShadowManager::instance.get(), nullptr);
  EXPECT_EQ(activity::Get(Activity::Shadow), nullptr);
}

}  // namespace
}  // namespace cb::test
