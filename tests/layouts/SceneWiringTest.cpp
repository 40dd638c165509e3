// Every scene of the build list is wired as its table says: each control, tapped by name in the
// headless engine, reaches the handlers its rows name, and every field its builder sets is set.
#include <gtest/gtest.h>

#include "app/shell/GameKeys.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"
#include "tests/layouts/WiringCheck.h"

namespace cb {
namespace {

using test::CheckWiring;
using test::SceneRig;

TEST(SceneWiring, EverySceneOfTheBuildListHasATable) {
  std::vector<layout::SceneButtons> tables = layout::ButtonTables();
  for (const SceneEntry& entry : layout::BuildList()) {
    bool found = std::any_of(tables.begin(), tables.end(), [&](const layout::SceneButtons& t) { return t.scene == entry.name; });
    EXPECT_TRUE(found) << entry.name << " has no table in layout::ButtonTables()";
  }
}

TEST(SceneWiring, EveryControlReachesTheHandlerItsTableNames) {
  for (const layout::SceneButtons& scene : layout::ButtonTables()) {
    SCOPED_TRACE(scene.scene);
    // The start-up scene is the one the app opens with; the others are asked for by name.
    SceneRig rig(scene.scene == scenes::Startup ? "" : scene.scene);
    // A returning user: the welcome panel, which covers the whole home scene, stays closed.
    rig.engine().prefs.SetInt(keys::WelcomeParent, 1);
    if (scene.scene == scenes::Startup) rig.Frames(1);
    else ASSERT_TRUE(rig.Reach(scene.scene));
    layout::SceneWiring* record = test::SceneRecord(rig.engine());
    ASSERT_NE(record, nullptr) << "the builder made no layout::Wiring";
    EXPECT_EQ(test::Join(CheckWiring(rig, *scene.buttons, *record)), "nothing");
  }
}

// The check itself: a control wired to another handler than its row names is reported, and so
// are a row without its wire, a wire without its row and a field left empty.
class Probe final : public Component {
 public:
  void Left() {}
  void Right() {}
  GameObject* target = nullptr;
};

TEST(SceneWiring, TheCheckReportsAControlWiredToTheWrongHandler) {
  SceneRig rig(scenes::Game);
  ASSERT_TRUE(rig.Reach(scenes::Game));
  Engine& e = rig.engine();
  layout::Wiring wiring(e);
  auto* probe = e.CreateObject("Probe")->AddComponent<Probe>();
  Canvas* canvas = layout::OverlayCanvas(e, "ProbeCanvas", 50);
  auto button = [&](const char* name, float x) {
    return layout::PictureButton(e, name, &canvas->gameObject(), layout::Center, {x, 0}, {200, 200}, nullptr, nullptr);
  };
  wiring.Click(button("LeftButton", -300), probe, CB_METHOD(Probe, Left));
  wiring.Click(button("RightButton", 300), probe, CB_METHOD(Probe, Left));  // the fault: should be Right
  wiring.Set(probe, CB_FIELD(Probe, target), static_cast<GameObject*>(nullptr));
  rig.Frames(2);

  const layout::ButtonTable table = {{"LeftButton", "Probe::Left"}, {"RightButton", "Probe::Right"}};
  // The home scene's own controls are not in this table; only the probe's rows count here.
  std::vector<std::string> problems;
  for (const std::string& p : CheckWiring(rig, table, wiring.record()))
    if (p.find("Probe") != std::string::npos || p.find("LeftButton") != std::string::npos ||
        p.find("RightButton") != std::string::npos)
      problems.push_back(p);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Probe::target is not set",
                          "RightButton is not wired to Probe::Right",
                          "RightButton is wired to Probe::Left, which its table does not list",
                          "tapping RightButton does not reach Probe::Right (it reaches Probe::Left)",
                      }));

}

}  // namespace
}  // namespace cb
