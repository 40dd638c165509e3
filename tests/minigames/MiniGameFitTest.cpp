// Both mini-games fit the screen they open on: upright or wide, with or without a notch, every
// button, piece, shadow and shape of the page shown lies inside the safe area.
#include <gtest/gtest.h>

#include "engine/ui/PolygonCollider2D.h"
#include "tests/minigames/MiniGameRig.h"

namespace cb::test {
namespace {

struct Screen {
  const char* what;
  int width, height;
  Rect safe;
};

// What sticks out of the safe area among the objects shown under `root` (the strip of numbers
// scrolls inside its own mask, so only the strip itself counts; a bar's background reaches out
// over the insets to the screen's edges on purpose).
void Outside(const GameObject& o, const Rect& safe, std::vector<std::string>& out) {
  if (!o.activeSelf() || o.transform().localScale.x <= 0 || o.name == "Background") return;
  Rect r;
  if ((o.GetComponent<RectTransform>() || o.GetComponent<PolygonCollider2D>()) && GetScreenRect(o, r) && r.width > 0 &&
      (r.x < safe.x - 1 || r.y < safe.y - 1 || r.xMax() > safe.xMax() + 1 || r.yMax() > safe.yMax() + 1))
    out.push_back(o.Path());
  if (o.name == "Viewport") return;
  for (const auto& child : o.children()) Outside(*child, safe, out);
}

std::vector<std::string> OutsideOf(Engine& engine, const Rect& safe) {
  std::vector<std::string> out;
  for (const char* root : {"MainCanvas/SafeArea", "GamePlayParent"})
    if (GameObject* o = engine.Find(root)) Outside(*o, safe, out);
  return out;
}

const Screen kScreens[] = {
    {"upright phone", 540, 960, {0, 0, 540, 960}},
    {"upright phone with a notch and a home bar", 540, 1170, {0, 40, 540, 1080}},
    {"wide screen", 960, 540, {0, 0, 960, 540}},
    {"wide screen with side insets", 1170, 540, {45, 0, 1080, 540}},
};

TEST(MiniGameFit, EveryPageOfBothGamesFitsTheSafeArea) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.what);
    {
      MiniGameRig rig("Coloting By Numbers", s.width, s.height, false, s.safe);
      rig.fail = [](const std::string& why) { ADD_FAILURE() << why; };
      EXPECT_EQ(OutsideOf(rig.engine(), s.safe), std::vector<std::string>{}) << "the picture list";
      for (int picture : {0, 6}) {
        rig.Script("tap SelectImage_" + std::to_string(picture) + "\nwait 0.3\ntap Number_1\nwait 0.3\n");
        EXPECT_EQ(OutsideOf(rig.engine(), s.safe), std::vector<std::string>{}) << "picture " << picture;
        rig.Script("tap BackToListeImage\nwait 0.2\n");
      }
    }
    {
      MiniGameRig rig("Shadow", s.width, s.height, false, s.safe);
      rig.fail = [](const std::string& why) { ADD_FAILURE() << why; };
      EXPECT_EQ(OutsideOf(rig.engine(), s.safe), std::vector<std::string>{}) << "the level page";
      rig.Script("tap Level_10\nwait 0.5\n");
      EXPECT_EQ(OutsideOf(rig.engine(), s.safe), std::vector<std::string>{}) << "level 10";
    }
  }
}

}  // namespace
}  // namespace cb::test
