// Every screen a child holds (tests/scripts/screens.json: phones and tablets, upright and wide,
// whole and with a safe area cut 5 % at two edges) × every scene and its panels, judged from the
// `tree` of each state (ScreenRules.h): every control inside the safe area, no two controls on
// each other; the colouring page's picture as large as the screen allows with no control over
// it and paint wherever a finger lands on it; the glow picture filling its room and taking a
// stroke anywhere; the book's tiles at the picture's shape with their pictures fitted whole.
//
// Each scene starts straight away in its own app (as --scene does) and walks its states with
// script lines. The layout is worked out in canvas units from the screen's shape and its safe
// area's fractions (layouts/ScreenShape.h), so a screen runs here at its own shape with fewer
// pixels (its size over a whole divisor, at most a quarter of a million pixels), which keeps the
// table quick under the sanitizers; rectangles are measured exactly, not in whole pixels, so the
// rules' slack stays under a pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "app/canvas/DrawManager.h"
#include "app/glow/LineCreator.h"
#include "app/shell/DisablePanel.h"
#include "engine/core/Files.h"
#include "engine/ui/RectTransform.h"
#include "tests/layouts/ScreenRules.h"
#include "tests/platform/TraceLines.h"
#include "tests/support/AppRig.h"

namespace cb::test {
namespace {

struct Screen {
  int width, height;
  Rect safe;
  std::string name;  // 2048x1536, 2048x1536_safe
};

std::vector<Screen> Screens() {
  std::vector<Screen> out;
  const auto text = files::ReadText(CRAYONBOX_SOURCE_DIR "/tests/scripts/screens.json");
  if (!text) return out;
  const nlohmann::json table = nlohmann::json::parse(*text);
  for (const nlohmann::json& e : table["screens"]) {
    Screen s{e["screen"][0], e["screen"][1], {e["safe"][0], e["safe"][1], e["safe"][2], e["safe"][3]}, ""};
    const bool whole = s.safe.x == 0 && s.safe.y == 0 && s.safe.width == s.width && s.safe.height == s.height;
    s.name = std::to_string(s.width) + "x" + std::to_string(s.height) + (whole ? "" : "_safe");
    out.push_back(s);
  }
  return out;
}

// The screen at the size it runs at here: its exact shape, at about a quarter of a million pixels
// (or as near as a whole divisor of its sides comes).
Screen RunSize(Screen s) {
  int k = 1;
  while (s.width % (2 * k) == 0 && s.height % (2 * k) == 0 && (s.width / k) * (s.height / k) > 250000) k *= 2;
  const float f = 1.0f / static_cast<float>(k);
  return {s.width / k, s.height / k, {s.safe.x * f, s.safe.y * f, s.safe.width * f, s.safe.height * f}, s.name};
}

// One state of a scene: the script lines that reach it from the one before, and the paths its
// controls live under (an open panel covers the rest; none: the whole screen).
struct State {
  std::string name, script;
  std::vector<std::string> scope;
};

// A scene's app on a screen, with its trace read back state by state.
class ScreenRig {
 public:
  ScreenRig(const Screen& s, const std::string& scene) : screen_(s), rig_(Options(s, scene)) {
    ok_ = rig_.Reach(scene);
  }
  bool ok() const { return ok_; }
  AppRig& rig() { return rig_; }

  // Runs a state's lines, then the tree; what the tree holds.
  std::vector<TreeObject> Reach(const State& state) {
    RunOutcome r = rig_.Run(state.script + "\ntree\n");
    EXPECT_EQ(r.status, 0) << state.name << ": " << r.message;
    const std::vector<nlohmann::json> lines = ReadTrace(rig_.tracePath());
    std::vector<TreeObject> tree = FirstTree(lines, read_);
    read_ = lines.size();
    return tree;
  }

  // The rules every state keeps.
  void CheckControls(const State& state, const std::vector<TreeObject>& tree) {
    SCOPED_TRACE(state.name);
    const std::vector<Control> controls = ControlsOf(tree, state.scope);
    EXPECT_FALSE(controls.empty()) << "no control to press";
    EXPECT_EQ(OutsideOf(controls, screen_.safe, 0.5f), std::vector<std::string>{}) << "outside the safe area";
    EXPECT_EQ(Overlaps(controls, 0.5f), std::vector<std::string>{});
  }

 private:
  static AppRigOptions Options(const Screen& s, const std::string& scene) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-screens";
    o.trace = true;
    o.memoryPrefs = true;
    o.launch.screenWidth = s.width;
    o.launch.screenHeight = s.height;
    o.launch.safeArea = RectInt{static_cast<int>(std::lround(s.safe.x)), static_cast<int>(std::lround(s.safe.y)),
                                static_cast<int>(std::lround(s.safe.width)), static_cast<int>(std::lround(s.safe.height))};
    o.launch.scene = scene;
    o.launch.category = 0;
    o.launch.picture = 2;
    o.launch.glow = 1;
    o.launch.mute = true;
    o.frameLimit = 300;
    return o;
  }

  Screen screen_;
  AppRig rig_;
  bool ok_ = false;
  size_t read_ = 0;
};

bool Landscape(const Rect& safe) { return safe.width > 1.2f * safe.height; }

Rect RectOf(const std::vector<TreeObject>& tree, const std::string& name) {
  const TreeObject* o = FindNamed(tree, name);
  EXPECT_TRUE(o) << name;
  return o ? o->rect : Rect{};
}

// The controls that lie on `area` (the object at `areaPath`, whose own controls do not count).
std::vector<std::string> ControlsUnder(const std::vector<TreeObject>& tree, const std::string& areaPath, Rect area) {
  std::vector<std::string> out;
  for (const Control& c : ControlsOf(tree)) {
    if (c.path == areaPath || IsWithin(c.path, areaPath)) continue;
    const Rect both = Intersection(c.rect, area);
    if (both.width > 0.5f && both.height > 0.5f) out.push_back(c.path);
  }
  return out;
}

// Where the picture may grow to: the whole height of a wide safe area; between the bars (and
// the width) otherwise.
void ExpectLargest(const Rect& picture, const Rect& safe, float barsAbove, float barsBelow, const char* what) {
  if (Landscape(safe)) {
    EXPECT_GE(picture.height, 0.85f * safe.height) << what << " takes the safe area's height";
  } else {
    const float room = safe.height - barsAbove - barsBelow;
    EXPECT_TRUE(picture.width >= safe.width - 3 * 20 || picture.height >= room - 2 * 20)
        << what << " (" << picture.width << " x " << picture.height << ") spans the width " << safe.width
        << " or the room between the bars " << room;
  }
}

class ScreenTable : public ::testing::TestWithParam<Screen> {
 protected:
  Screen screen = RunSize(GetParam());
};

TEST_P(ScreenTable, HomeItsBooksAndPanels) {
  ScreenRig s(screen, "Game");
  ASSERT_TRUE(s.ok());
  const std::vector<State> states = {
      {"welcome panel", "wait 0.3", {"PanelsCanvas/WelcomeParentPanel"}},
      {"mode page", "tap ValiderPrivacyPolicy\nwait 0.35", {}},
      {"more-games panel", "tap MoreGameButton\nwait 0.35", {"PanelsCanvas/MoreGamePanel"}},
      {"grown-ups' gate", "tap CloseMoreGamePanel\ntap SettingButton\nwait 0.45", {"DisablePanel/ParentalGate"}},
      {"settings panel",
       "tap FillFieldYear_1\ntap FillFieldYear_9\ntap FillFieldYear_8\ntap FillFieldYear_0\nwait 0.8",
       {"PanelsCanvas/SettingsPanel"}},
      {"more-coins panel", "tap CloseSettingsPanel\ntap ShowCoinAdPanel\nwait 0.35", {"CoinsManager/SafeArea/ParentPanel"}},
      // The book slides in, then its tiles pop in, each after a moment of its own.
      {"colouring book", "tap CloseGetScorePanel\nwait 0.3\ntap ColorBook\nwait 0.8", {}},
      {"glow book", "tap PagesBack\nwait 0.3\ntap Glowbook\nwait 0.8", {}},
  };
  for (const State& state : states) {
    const std::vector<TreeObject> tree = s.Reach(state);
    s.CheckControls(state, tree);
    if (state.name != "colouring book" && state.name != "glow book") continue;
    SCOPED_TRACE(state.name);
    // Tiles keep the frame art's shape, and every picture in one is fitted whole in its area.
    int tiles = 0;
    for (const TreeObject& o : tree) {
      const bool tile = o.path.find("_Image ") != std::string::npos || o.path.find("/Glow_") != std::string::npos ||
                        o.path.find("/Promo_") != std::string::npos;
      if (!tile || !o.taps || !o.visible) continue;
      ++tiles;
      EXPECT_NEAR(o.rect.width / o.rect.height, 460.0f / 620.0f, 0.01f) << o.path;
      for (const TreeObject& inner : tree) {
        if (!IsWithin(inner.path, o.path) || inner.path.substr(inner.path.rfind('/')) != "/Image") continue;
        const Rect area = FindIn(tree, inner.path.substr(0, inner.path.rfind('/')))->rect;
        EXPECT_TRUE(inner.rect.width <= area.width + 1 && inner.rect.height <= area.height + 1) << inner.path << " is cropped";
      }
    }
    EXPECT_GE(tiles, 4);
  }

  // The promotion card that meets a child on the third change of scene.
  for (int i = 0; i < 3; ++i) DisablePanel::instance->ShowPanel();
  s.CheckControls({"promotion card", "", {"DisablePanel/AdPanel_"}}, s.Reach({"promotion card", "wait 0.4", {}}));
}

TEST_P(ScreenTable, ColouringPageAndItsPanels) {
  ScreenRig s(screen, "Coloring");
  ASSERT_TRUE(s.ok());
  DrawManager& painter = *DrawManager::instance;
  ASSERT_TRUE(s.rig().RunUntil([&] { return painter.StarDrawing; }));
  const State page{"colouring page", "", {}};
  const std::vector<TreeObject> tree = s.Reach(page);
  s.CheckControls(page, tree);
  const TreeObject* area = FindNamed(tree, "CustomSize");
  ASSERT_TRUE(area);
  const Rect picture = area->rect;
  EXPECT_EQ(ControlsUnder(tree, area->path, picture), std::vector<std::string>{});
  const bool bars = FindNamed(tree, "TopBar") != nullptr;
  ExpectLargest(picture, screen.safe, bars ? RectOf(tree, "TopBar").height : 0,
                bars ? RectOf(tree, "BottomBar").height : 0, "the picture");

  // A fill near each corner of the picture and at its middle paints there, in the colour chosen
  // (a new one each time, so each fill changes the page).
  const Vector2Int size = painter.TextureDimensions;
  const Texture& outline = *painter._MaskTex;
  const char* colours[] = {"Color_0", "Color_1", "Color_3", "Color_4", "Color_6"};
  const Vector2 spots[] = {{0.06f, 0.05f}, {0.94f, 0.05f}, {0.06f, 0.95f}, {0.94f, 0.95f}, {0.5f, 0.5f}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "spot " << spots[i].x << ", " << spots[i].y);
    // The nearest pixel of the page that is not a line.
    int tx = static_cast<int>(spots[i].x * size.x), ty = static_cast<int>(spots[i].y * size.y);
    for (int step = 0; step < 60 && outline.GetPixel(tx, ty).r < 200; ++step) tx += (i % 2 == 0 ? 3 : -3);
    ASSERT_EQ(s.rig().RunScript(std::string("tap ") + colours[i] + "\nwait 0.1\n"), 0);
    const Vector2 at{picture.x + (tx + 0.5f) * picture.width / size.x, picture.y + (ty + 0.5f) * picture.height / size.y};
    ASSERT_EQ(s.rig().RunScript("tap-at " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 0.1\n"), 0);
    const Color32 want = Color32::From(painter._color), got = painter.DrawRenderer->GetPixel(tx, ty);
    EXPECT_TRUE(std::abs(got.r - want.r) < 8 && std::abs(got.g - want.g) < 8 && std::abs(got.b - want.b) < 8)
        << "painted " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }

  const std::vector<State> panels = {
      {"trash question", "tap AskClear\nwait 0.3", {"PanelsCanvas/ClearPanel"}},
      {"pattern palette", "tap CancelClear\nwait 0.2\ntap PatternToggle\nwait 0.3", {}},
      {"more-coins panel over the page", "tap ShowCoinAdPanel\nwait 0.35", {"CoinsManager/SafeArea/ParentPanel"}},
      {"finished picture", "tap CloseGetScorePanel\nwait 0.3\ntap Valide\nwait 1", {"PanelsCanvas/SharePanel"}},
  };
  for (const State& state : panels) {
    const std::vector<TreeObject> shown = s.Reach(state);
    s.CheckControls(state, shown);
    if (state.name != "more-coins panel over the page") continue;
    // The wallet lights its own counter up exactly over the page's.
    const Rect own = RectOf(shown, "CoinsManager/SafeArea/ScorePanel"), page = RectOf(shown, "ShowCoinAdPanel");
    EXPECT_NEAR(own.center().x, page.center().x, 2);
    EXPECT_NEAR(own.center().y, page.center().y, 2);
    EXPECT_NEAR(own.width, page.width, 2);
  }
}

TEST_P(ScreenTable, GlowPageAndItsSharePanel) {
  ScreenRig s(screen, "Glow");
  ASSERT_TRUE(s.ok());
  const State page{"glow page", "wait 0.2", {}};
  const std::vector<TreeObject> tree = s.Reach(page);
  s.CheckControls(page, tree);
  const Rect picture = RectOf(tree, "PictureFrame");
  const bool bars = FindNamed(tree, "TopBar") != nullptr;
  ExpectLargest(picture, screen.safe, bars ? RectOf(tree, "TopBar").height : 0, bars ? RectOf(tree, "PenStrip").height : 0,
                "the glow picture");
  EXPECT_EQ(ControlsUnder(tree, "", picture), std::vector<std::string>{});
  // A stroke near each corner and in the middle of the picture draws a line.
  LineCreator& creator = *LineCreator::instance;
  const Vector2 spots[] = {{0.1f, 0.1f}, {0.8f, 0.1f}, {0.1f, 0.9f}, {0.8f, 0.9f}, {0.45f, 0.5f}};
  for (const Vector2& f : spots) {
    const size_t before = creator.gameObject().childCount();
    const Vector2 a{picture.x + f.x * picture.width, picture.y + f.y * picture.height};
    ASSERT_EQ(s.rig().RunScript("drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                                std::to_string(a.x + 0.1f * picture.width) + " " + std::to_string(a.y) + " 0.1\n"),
              0);
    EXPECT_GT(creator.gameObject().childCount(), before) << "a stroke at " << f.x << ", " << f.y;
  }
  const State share{"glow share panel", "tap ShowSharePanel\nwait 0.5", {"PanelsCanvas/SafeArea/SharePanel"}};
  s.CheckControls(share, s.Reach(share));
}

// The wallet's counter strip stands in the mini-games' top bar over no control.
void ExpectCounterClear(const State& state, const std::vector<TreeObject>& tree) {
  const TreeObject* strip = FindIn(tree, "CoinsManager/SafeArea/ScorePanel");
  if (!strip || !strip->visible) return;
  EXPECT_EQ(ControlsUnder(tree, strip->path, strip->rect), std::vector<std::string>{}) << state.name << ": under the coins";
}

// A bar along the screen's edge is drawn out over the safe area's insets to the screen's edges on
// the sides it touches: on a screen with a notch it never stops short.
struct EdgeBar {
  const char* state;
  const char* bar;  // ends the path of the bar's picture
  bool left, bottom, right, top;
};
constexpr EdgeBar kEdgeBars[] = {
    {"numbers game", "BottomBanner", true, true, true, false},
    {"shadow level", "TopPanel", true, false, true, true},
};

void ExpectBarsToTheEdges(const State& state, const std::vector<TreeObject>& tree, const Screen& screen) {
  for (const EdgeBar& e : kEdgeBars) {
    if (state.name != e.state) continue;
    SCOPED_TRACE(std::string(state.name) + ": " + e.bar);
    // The bar with everything drawn under it (its background reaching past it).
    const TreeObject* bar = FindNamed(tree, e.bar);
    ASSERT_TRUE(bar && bar->visible);
    Rect drawn = bar->rect;
    for (const TreeObject& o : tree)
      if (IsWithin(o.path, bar->path) && o.path.find('/', bar->path.size() + 1) == std::string::npos && o.visible) {
        const float x0 = std::min(drawn.x, o.rect.x), y0 = std::min(drawn.y, o.rect.y);
        drawn = {x0, y0, std::max(drawn.xMax(), o.rect.xMax()) - x0, std::max(drawn.yMax(), o.rect.yMax()) - y0};
      }
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    if (e.left) EXPECT_LE(drawn.x, 0.5f);
    if (e.bottom) EXPECT_LE(drawn.y, 0.5f);
    if (e.right) EXPECT_GE(drawn.xMax(), w - 0.5f);
    if (e.top) EXPECT_GE(drawn.yMax(), h - 0.5f);
  }
}

TEST_P(ScreenTable, MiniGames) {
  {
    ScreenRig s(screen, "Coloting By Numbers");
    ASSERT_TRUE(s.ok());
    const std::vector<State> states = {
        {"numbers list", "wait 0.3", {}},
        {"numbers game", "tap SelectImage_1\nwait 0.5\ntap Number_1\nwait 0.3", {}},
        // The fish, finished by its shapes' names.
        {"numbers final panel",
         "tap Shape_1_0\ntap Number_2\ntap Shape_2_0\ntap Shape_2_1\ntap Number_3\ntap Shape_3_0\ntap Shape_3_1\n"
         "tap Shape_3_2\ntap Number_4\ntap Shape_4_0\ntap Number_5\ntap Shape_5_0\ntap Shape_5_1\ntap Shape_5_2\n"
         "tap Number_6\ntap Shape_6_0\ntap Shape_6_1\nwait 1.8",
         {"CoinsManager/SafeArea/ParentPanel"}},
    };
    for (const State& state : states) {
      const std::vector<TreeObject> tree = s.Reach(state);
      s.CheckControls(state, tree);
      if (state.scope.empty()) ExpectCounterClear(state, tree);
      ExpectBarsToTheEdges(state, tree, screen);
    }
  }
  ScreenRig s(screen, "Shadow");
  ASSERT_TRUE(s.ok());
  for (const State& state : {State{"shadow levels", "wait 0.5", {}}, State{"shadow level", "tap Level_1\nwait 0.6", {}}}) {
    const std::vector<TreeObject> tree = s.Reach(state);
    s.CheckControls(state, tree);
    ExpectCounterClear(state, tree);
    ExpectBarsToTheEdges(state, tree, screen);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTable, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

// The rules themselves: a tree made by hand, with what each one lets by and what it catches.
TEST(ScreenRules, WhatCountsAsAControlAndWhatAsAnOverlap) {
  auto object = [](std::string path, Rect r, bool taps, bool clips = false) {
    return TreeObject{std::move(path), r, true, taps, clips};
  };
  const std::vector<TreeObject> tree = {
      object("Canvas/Bar/Back", {10, 10, 100, 100}, true),
      object("Canvas/Bar/Undo", {105, 10, 100, 100}, true),  // 5 pixels onto Back
      object("Canvas/Bar/Undo/Size", {150, 10, 50, 50}, true),  // its own child
      object("Canvas/Bar/Label", {0, 0, 500, 500}, false),  // takes no taps
      object("Canvas/List/Viewport", {0, 200, 300, 100}, false, true),
      object("Canvas/List/Viewport/Page/Tile 0", {0, 200, 140, 100}, true),
      object("Canvas/List/Viewport/Page/Tile 1", {0, 310, 140, 100}, true),  // scrolled away
      object("Canvas/List/Viewport/Page/Tile 2", {150, 250, 140, 100}, true),  // half in sight
      object("GamePlayParent/Picture/Shape_1_0", {400, 400, 80, 80}, true),
      object("GamePlayParent/Picture/Shape_2_0", {420, 420, 80, 80}, true),
  };
  const std::vector<Control> controls = ControlsOf(tree);
  std::vector<std::string> paths;
  for (const Control& c : controls) paths.push_back(c.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Bar/Back", "Canvas/Bar/Undo", "Canvas/Bar/Undo/Size",
                                             "Canvas/List/Viewport/Page/Tile 0", "Canvas/List/Viewport/Page/Tile 2",
                                             "GamePlayParent/Picture/Shape_1_0", "GamePlayParent/Picture/Shape_2_0"}));
  EXPECT_EQ(controls[4].rect.height, 50) << "only the part of the tile its list shows";
  EXPECT_EQ(Overlaps(controls), std::vector<std::string>{"Canvas/Bar/Back overlaps Canvas/Bar/Undo"});
  EXPECT_EQ(OutsideOf(controls, {0, 0, 480, 480}), std::vector<std::string>{"GamePlayParent/Picture/Shape_2_0"});
  EXPECT_EQ(ControlsOf(tree, {"Canvas/List"}).size(), 2u) << "a scope keeps to what is under it";
}

// And on a real page: a button moved onto its neighbour is caught.
TEST(ScreenRules, AButtonMovedOntoItsNeighbourIsCaught) {
  ScreenRig s(RunSize(Screens().front()), "Coloring");
  ASSERT_TRUE(s.ok());
  ASSERT_TRUE(s.rig().RunUntil([] { return DrawManager::instance->StarDrawing; }));
  GameObject* undo = s.rig().engine().Find("UndoButton");
  GameObject* trash = s.rig().engine().Find("AskClear");
  ASSERT_TRUE(undo && trash);
  GetRect(undo)->SetAnchors(GetRect(trash)->anchorMin(), GetRect(trash)->anchorMax());
  const std::vector<TreeObject> tree = s.Reach({"moved", "", {}});
  const std::vector<std::string> overlaps = Overlaps(ControlsOf(tree));
  ASSERT_EQ(overlaps.size(), 1u);
  EXPECT_NE(overlaps[0].find("UndoButton"), std::string::npos);
  EXPECT_NE(overlaps[0].find("AskClear"), std::string::npos);
}

}  // namespace
}  // namespace cb::test
