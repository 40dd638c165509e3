// Every scene of the build list is wired as its table says: each control, tapped by name in the
// headless engine, reaches the handlers its rows name, and every field its builder sets is set.
#include <gtest/gtest.h>

#include <cctype>

#include "app/shell/GameKeys.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"
#include "tests/layouts/WiringCheck.h"

namespace layout {
// The scene's name in a failing case's line.
inline void PrintTo(const SceneButtons& scene, std::ostream* out) { *out << scene.scene; }
}  // namespace layout

namespace cb {
namespace {

using test::CheckWiring;
using test::SceneRig;

// The build list and the tables are the registry's, scene for scene in build order.
TEST(SceneWiring, TheBuildListAndTheTablesAreTheRegisteredScenes) {
  const std::vector<std::string> order = {scenes::Startup, scenes::Game, scenes::Coloring, scenes::Glow,
                                          scenes::ColoringByNumbers, scenes::Shadow};
  std::vector<std::string> built, tabled;
  for (const SceneEntry& entry : layout::BuildList()) built.push_back(entry.name);
  const std::vector<layout::SceneButtons> tables = layout::ButtonTables();
  for (const layout::SceneButtons& table : tables) tabled.push_back(table.scene);
  EXPECT_EQ(built, order);
  ASSERT_EQ(tabled, order);
  for (size_t i = 0; i < order.size(); ++i) {
    const layout::SceneRegistration* scene = layout::FindScene(order[i]);
    ASSERT_NE(scene, nullptr) << order[i];
    EXPECT_EQ(scene->buildIndex, static_cast<int>(i));
    EXPECT_EQ(&scene->buttons(), tables[i].buttons) << order[i];
  }
  EXPECT_EQ(layout::FindScene("Stickers"), nullptr);
}

class EveryScene : public ::testing::TestWithParam<layout::SceneButtons> {};

TEST_P(EveryScene, EveryControlReachesTheHandlerItsTableNames) {
  const layout::SceneButtons& scene = GetParam();
  // The start-up scene is the one the app opens with; the others are asked for by name.
  SceneRig rig(scene.scene == scenes::Startup ? "" : scene.scene);
  // The grown-up has seen the welcome panel, which would cover the home scene's buttons.
  rig.engine().prefs.SetString(keys::WelcomeParent, "True");
  if (scene.scene == scenes::Startup) rig.Frames(1);
  else ASSERT_TRUE(rig.Reach(scene.scene));
  layout::SceneWiring* record = test::SceneRecord(rig.engine());
  ASSERT_NE(record, nullptr) << "the builder made no layout::Wiring";
  EXPECT_EQ(test::Join(CheckWiring(rig, *scene.buttons, *record)), "nothing");
}

INSTANTIATE_TEST_SUITE_P(SceneWiring, EveryScene, ::testing::ValuesIn(layout::ButtonTables()),
                         [](const ::testing::TestParamInfo<layout::SceneButtons>& info) {
                           std::string name;
                           for (char c : info.param.scene)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// The overlay lives across scenes; its controls are checked over the home scene.
TEST(SceneWiring, TheOverlaysControlsReachTheHandlersItsTableNames) {
  SceneRig rig(scenes::Game);
  rig.engine().prefs.SetString(keys::WelcomeParent, "True");
  ASSERT_TRUE(rig.Reach(scenes::Game));
  layout::SceneWiring* record = test::SceneRecord(rig.engine(), "DisablePanel");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(test::Join(CheckWiring(rig, layout::OverlayButtons(), *record)), "nothing");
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
  // Made after the home scene's build, its record does not own the home scene's controls.
  wiring.record().listenedControls.clear();
  rig.Frames(2);

  const layout::ButtonTable table = {{"LeftButton", "Probe::Left"}, {"RightButton", "Probe::Right"}};
  std::vector<std::string> problems = CheckWiring(rig, table, wiring.record());
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Probe::target is not set",
                          "RightButton is not wired to Probe::Right",
                          "RightButton is wired to Probe::Left, which its table does not list",
                          "tapping RightButton does not reach Probe::Right (it reaches Probe::Left)",
                      }));

}

}  // namespace
}  // namespace cb
