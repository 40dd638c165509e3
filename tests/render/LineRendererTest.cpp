#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"

#include <cmath>
#include <functional>
#include <string>
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

class LineRendererTest : public ::testing::Test {
 protected:
  LineRendererTest() {
    target = std::make_shared<RenderTexture>(100, 40);
    GameObject* object = engine.CreateObject("camera");
    object->transform().localPosition = {50, 20, -10};  // world units are target pixels
    camera = object->AddComponent<Camera>();
    camera->targetTexture = target;
    camera->orthographicSize = 20;
    camera->backgroundColor = {0, 0, 0, 1};
    line = engine.CreateObject("line")->AddComponent<LineRenderer>();
  }
  Engine engine{test::QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  RenderTexturePtr target;
  Camera* camera = nullptr;
  LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, CoversItsPathWithTheGradientsEndsAtItsEnds) {
  line->positions = {{10, 20}, {50, 20}, {90, 20}};
  line->startWidth = line->endWidth = 6;
  Gradient g;
  g.SetKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {1, 1}});
  line->SetGradient(g);
  engine.RunFrame();

  for (int x = 10; x < 90; ++x)
    for (int y = 18; y <= 21; ++y) ASSERT_GT(target->GetPixel(x, y).r + target->GetPixel(x, y).b, 200) << x << "," << y;
  const Color32 start = target->GetPixel(10, 20), end = target->GetPixel(89, 20);
  EXPECT_GT(start.r, 240);
  EXPECT_LT(start.b, 15);
  EXPECT_GT(end.b, 240);
  EXPECT_LT(end.r, 15);
  // Round caps reach half the width past the ends; nothing beyond, nothing off the line.
  EXPECT_GT(target->GetPixel(8, 20).r, 200);
  EXPECT_EQ(target->GetPixel(5, 20), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(target->GetPixel(50, 26), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(target->GetPixel(50, 13), (Color32{0, 0, 0, 255}));
}

TEST_F(LineRendererTest, JoinsAreBlendedOnceAndGlowAdds) {
  line->positions = {{10, 20}, {50, 20}, {90, 20}};
  line->startWidth = line->endWidth = 6;
  line->SetColors({1, 1, 1, 0.5f}, {1, 1, 1, 0.5f});
  engine.RunFrame();
  EXPECT_EQ(target->GetPixel(49, 20), target->GetPixel(30, 20));
  EXPECT_NEAR(target->GetPixel(30, 20).r, 128, 1);

  line->blendMode = BlendMode::Additive;
  camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
  engine.RunFrame();
  EXPECT_NEAR(target->GetPixel(30, 20).r, 51 + 128, 1);
}

}  // namespace
}  // namespace cb

namespace cb {
namespace {

// A layer of neon strokes on a small target where world units are pixels: a wide glow (layer 8)
// under a narrow white core (layer 10), as the glow page draws them.
struct NeonPage {
  static constexpr int kW = 200, kH = 120;
  explicit NeonPage(int w = kW, int h = kH) {
    target = std::make_shared<RenderTexture>(w, h);
    GameObject* object = engine.CreateObject("camera");
    object->transform().localPosition = {w / 2.0f, h / 2.0f, -10};
    camera = object->AddComponent<Camera>();
    camera->targetTexture = target;
    camera->orthographicSize = h / 2.0f;
    camera->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    camera->cullingMask = 1u;
    root = engine.CreateObject("strokes");
    layer = engine.CreateObject("layer")->AddComponent<LineLayer>();
    layer->root = root;
    layer->settleFrames = 1;
    layer->styles = {{8, {LineProfile::Glow, 3.0f, 0.0f, 0.9f}}, {10, {LineProfile::Glow, 0.4f, 0.55f, 1.0f}}};
  }
  // A stroke: its glow line with the white line as a child.
  GameObject* Stroke(std::vector<Vector3> points, Color colour, float width = 8) {
    GameObject* glow = engine.CreateObject("glow", root);
    glow->layer = 8;
    GameObject* white = engine.CreateObject("white", glow);
    white->layer = 10;
    for (GameObject* o : {glow, white}) {
      auto* r = o->AddComponent<LineRenderer>();
      r->positions = points;
      r->startWidth = r->endWidth = width;
      r->SetColors(o == glow ? colour : Color::White(), o == glow ? colour : Color::White());
    }
    return glow;
  }
  std::vector<Color32> Pixels() const { return target->GetPixels32(); }
  Engine engine{test::QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  RenderTexturePtr target;
  Camera* camera = nullptr;
  GameObject* root = nullptr;
  LineLayer* layer = nullptr;
};

class LineLayerTest : public ::testing::Test, public NeonPage {};

TEST_F(LineLayerTest, KeptPixelsAlwaysMatchDrawingEveryLine) {
  Stroke({{20, 20}, {180, 100}}, {1, 0.2f, 0.2f, 1});
  Stroke({{20, 100}, {100, 30}, {180, 90}}, {0.2f, 1, 0.3f, 1});
  GameObject* third = Stroke({{40, 60}, {160, 60}}, {0.3f, 0.4f, 1, 1});

  NeonPage live;
  live.layer->settleFrames = 1 << 30;
  live.Stroke({{20, 20}, {180, 100}}, {1, 0.2f, 0.2f, 1});
  live.Stroke({{20, 100}, {100, 30}, {180, 90}}, {0.2f, 1, 0.3f, 1});
  GameObject* liveThird = live.Stroke({{40, 60}, {160, 60}}, {0.3f, 0.4f, 1, 1});

  auto same = [&](const char* when) {
    engine.RunFrame();
    live.engine.RunFrame();
    EXPECT_EQ(Pixels(), live.Pixels()) << when;
  };
  same("first frame");
  engine.RunFrame();
  live.engine.RunFrame();
  ASSERT_EQ(layer->keptCount(), 6u);
  same("kept");
  // A kept line that changes (a finger that rested and goes on).
  for (NeonPage* t : {static_cast<NeonPage*>(this), &live}) t->root->child(1)->GetComponent<LineRenderer>()->positions.push_back({190, 20});
  same("grown");
  // Hidden, shown again, undone.
  third->SetActive(false);
  liveThird->SetActive(false);
  same("hidden");
  third->SetActive(true);
  liveThird->SetActive(true);
  same("shown");
  engine.Destroy(root->child(2));
  live.engine.Destroy(live.root->child(2));
  same("undone");
  same("undone, next frame");
  EXPECT_EQ(layer->rebuildCount(), 1);  // only the first: every later change was taken out alone
  // Cleared.
  engine.Destroy(root->child(0));
  engine.Destroy(root->child(1));
  live.engine.Destroy(live.root->child(0));
  live.engine.Destroy(live.root->child(1));
  same("cleared");
  same("cleared, next frame");
  EXPECT_EQ(target->GetPixel(100, 60), Color32::From(camera->backgroundColor));
}

TEST(LineLayer, BigStrokesJoinTheKeptPixelsOverSeveralFramesAndAlwaysLookTheSame) {
  // Strokes whose boxes cover most of a tablet-sized page take a few frames each to settle; in
  // every frame (and when one changes or goes half settled) the page is what drawing them shows.
  NeonPage kept(1200, 900), live(1200, 900);
  live.layer->settleFrames = 1 << 30;
  auto winding = [](float x0, float y0, float x1, float y1) {
    std::vector<Vector3> points;
    for (int i = 0; i <= 60; ++i) {
      const float t = i / 60.0f;
      points.push_back({x0 + (x1 - x0) * t + 80 * std::sin(t * 12), y0 + (y1 - y0) * t + 60 * std::cos(t * 9)});
    }
    return points;
  };
  std::vector<GameObject*> strokes[2];
  for (int k = 0; k < 3; ++k)
    for (NeonPage* page : {&kept, &live})
      strokes[page == &live].push_back(page->Stroke(winding(100 + 300 * k, 80, 200 + 300 * k, 820),
                                                    {1, 0.3f * k, 0.2f, 1}, 30));
  auto same = [&](const std::string& when) {
    kept.engine.RunFrame();
    live.engine.RunFrame();
    ASSERT_TRUE(kept.Pixels() == live.Pixels()) << when;
  };
  same("first frame");
  size_t keptBefore = 0;
  bool gradual = false;
  for (int f = 0; f < 12; ++f) {
    same("settling, frame " + std::to_string(f));
    gradual = gradual || (kept.layer->keptCount() > keptBefore && kept.layer->keptCount() < 6);
    keptBefore = kept.layer->keptCount();
    if (f == 2) {
      // One half settled grows, another goes.
      for (int p = 0; p < 2; ++p) strokes[p][1]->GetComponent<LineRenderer>()->positions.push_back({700, 880});
      kept.engine.Destroy(strokes[0][2]);
      live.engine.Destroy(strokes[1][2]);
    }
  }
  EXPECT_TRUE(gradual);
  EXPECT_EQ(kept.layer->keptCount(), 4u);
}

TEST_F(LineLayerTest, NeonFadesFromAWhiteCoreToNothing) {
  // 20 wide: a white core of half width 4, a halo reaching 30 px from the centre line.
  Stroke({{50, 60}, {150, 60}}, {1, 0.1f, 0.4f, 1}, 20);
  engine.RunFrame();
  const Color32 ground = Color32::From(camera->backgroundColor);
  const Color32 centre = target->GetPixel(100, 60);
  EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 245);
  const Color32 halo = target->GetPixel(100, 60 + 10);
  EXPECT_GT(halo.r, halo.g + 40);
  EXPECT_GT(halo.r, halo.b);
  // The light falls steadily, with no step in the halo and no ring where it ends.
  int previous = 3 * 255;
  for (int d = 0; d <= 32; ++d) {
    const Color32 p = target->GetPixel(100, 60 + d);
    const int light = p.r + p.g + p.b - (ground.r + ground.g + ground.b);
    EXPECT_LE(light, previous) << d;
    if (d > 5) {
      EXPECT_LE(previous - light, 3 * 25) << "a step at " << d;
    }
    previous = light;
  }
  EXPECT_LE(previous, 3);
  EXPECT_EQ(target->GetPixel(100, 60 + 31), ground);
  EXPECT_EQ(target->GetPixel(100, 60 - 31), ground);
  // Round caps: the ends reach as far past the last point as the sides do.
  EXPECT_EQ(target->GetPixel(50 - 31, 60), ground);
  const Color32 cap = target->GetPixel(50 - 11, 60), side = target->GetPixel(100, 60 + 10);  // both 10.5 px away
  EXPECT_NEAR(cap.r, side.r, 2);
  EXPECT_NEAR(cap.b, side.b, 2);
}

TEST_F(LineLayerTest, CrossingStrokesAddLightAndNeverDarken) {
  auto alone = [&](int which) {
    NeonPage t;
    if (which & 1) t.Stroke({{20, 20}, {180, 100}}, {1, 0.2f, 0.2f, 1});
    if (which & 2) t.Stroke({{20, 100}, {180, 20}}, {0.2f, 0.4f, 1, 1});
    t.engine.RunFrame();
    return t.Pixels();
  };
  const std::vector<Color32> a = alone(1), b = alone(2), both = alone(3);
  for (size_t i = 0; i < both.size(); ++i) {
    ASSERT_GE(both[i].r, std::max(a[i].r, b[i].r)) << i;
    ASSERT_GE(both[i].g, std::max(a[i].g, b[i].g)) << i;
    ASSERT_GE(both[i].b, std::max(a[i].b, b[i].b)) << i;
  }
}

TEST_F(LineLayerTest, FastStrokesHaveNoGapsAndNoBeads) {
  // Three far-apart points with a sharp turn: the core is unbroken and even along the path, and
  // the bend is not brighter than the straight parts (one stroke's light counts once).
  Stroke({{20, 20}, {100, 100}, {180, 20}}, {0.2f, 1, 0.4f, 1});
  engine.RunFrame();
  for (int i = 0; i <= 160; ++i) {
    const float t = i / 160.0f;
    const float x = 20 + 160 * t, y = t < 0.5f ? 20 + 160 * t : 100 - 160 * (t - 0.5f);
    const Color32 p = target->GetPixel(static_cast<int>(x), static_cast<int>(y));
    ASSERT_GT(std::min({p.r, p.g, p.b}), 200) << x << "," << y;
  }
  // Beside the straight part and outside the bend, at the same distance: the same light.
  const Color32 side = target->GetPixel(60 - 4, 60 + 4);   // 5.7 px off the first leg
  const Color32 bend = target->GetPixel(100, 100 + 6);     // 6 px beyond the corner
  EXPECT_LE(bend.g, side.g + 8);
}

TEST_F(LineLayerTest, ALineCarriedOnSquareLooksLikeOneLine) {
  // One line, and the same line in two halves meeting square at x = 100.
  NeonPage whole;
  whole.Stroke({{30, 60}, {170, 60}}, {1, 0.2f, 0.3f, 1}, 12);
  whole.engine.RunFrame();
  GameObject* first = Stroke({{30, 60}, {100, 60}}, {1, 0.2f, 0.3f, 1}, 12);
  GameObject* second = Stroke({{100, 60}, {170, 60}}, {1, 0.2f, 0.3f, 1}, 12);
  std::vector<LineRenderer*> lines;
  first->GetComponentsInChildren<LineRenderer>(lines);
  for (LineRenderer* r : lines) r->capEnd = false;
  lines.clear();
  second->GetComponentsInChildren<LineRenderer>(lines);
  for (LineRenderer* r : lines) r->capStart = false;
  engine.RunFrame();
  for (int y = 30; y < 90; ++y)
    for (int x = 80; x < 120; ++x) {
      const Color32 a = target->GetPixel(x, y), b = whole.target->GetPixel(x, y);
      ASSERT_NEAR(a.r, b.r, 2) << x << "," << y;
      ASSERT_NEAR(a.g, b.g, 2) << x << "," << y;
      ASSERT_NEAR(a.b, b.b, 2) << x << "," << y;
    }
}

}  // namespace
}  // namespace cb
