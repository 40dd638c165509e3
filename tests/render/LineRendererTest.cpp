#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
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
