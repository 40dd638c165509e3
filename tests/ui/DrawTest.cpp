// Pixels of the user interface: images and text land on the screen target where their
// rectangles are, tinted, filled part of the way and clipped by masks; a camera canvas follows
// its camera's zoom.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

class DrawTest : public UiFixture {
 protected:
  DrawTest() {
    renderer->SetScreenSize(108, 192);  // a tenth of the reference: one canvas unit is 0.1 px
    auto* cam = engine->CreateObject("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
  }
  Color32 At(int x, int y) { return renderer->screen().GetPixel(x, y); }
  static constexpr Color32 kBlack{0, 0, 0, 255};
};

TEST_F(DrawTest, ImagesCoverTheirRectanglesTintedFilledAndMasked) {
  Image* red = Box("red", nullptr, 100, 100, 300, 200);  // pixels 10..40 × 10..30
  red->color = {1, 0, 0, 1};
  Image* bar = Box("bar", nullptr, 500, 100, 400, 100);  // pixels 50..90 × 10..20, left half shown
  bar->color = {0, 1, 0, 1};
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.5f;
  Image* viewport = Box("viewport", nullptr, 100, 1000, 200, 200);  // pixels 10..30 × 100..120
  viewport->color = Color::Clear();
  viewport->gameObject().AddComponent<RectMask>();
  Image* spill = Box("spill", &viewport->gameObject(), 0, 0, 600, 600);
  spill->color = {0, 0, 1, 1};
  Frame();

  struct PixelCase {
    int x, y;
    Color32 expect;
  } cases[] = {
      {11, 11, {255, 0, 0, 255}}, {38, 28, {255, 0, 0, 255}}, {41, 15, kBlack}, {25, 31, kBlack},
      {52, 15, {0, 255, 0, 255}}, {68, 15, {0, 255, 0, 255}}, {72, 15, kBlack},
      {15, 105, {0, 0, 255, 255}}, {35, 105, kBlack}, {15, 125, kBlack},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(At(c.x, c.y), c.expect);
  }
}

TEST_F(DrawTest, ACameraCanvasZoomsWithItsCamera) {
  renderer->SetScreenSize(108, 192);
  GameObject* camObject = engine->CreateObject("cam");
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 960;  // the whole reference canvas
  cam->clearFlags = CameraClear::None;
  cam->depth = 1;
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  // The canvas's pivot sits where its transform puts it: the world origin, in view.
  canvas->transform().localPosition = {0, 0, 0};
  RectTransform* rt = MakeRect("dot", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  rt->gameObject().AddComponent<Image>()->color = {1, 1, 0, 1};
  Frame();
  EXPECT_EQ(At(54, 96), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(At(54 + 7, 96), kBlack);
  cam->orthographicSize = 480;  // zoom in twice
  Frame();
  EXPECT_EQ(At(54 + 7, 96), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(events->Raycast({54 + 4, 96}), &rt->gameObject());
  EXPECT_EQ(events->Raycast({54 + 12, 96}), nullptr);
}

TEST_F(DrawTest, TextIsDrawnInsideItsRectangle) {
  FontPtr font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!font) GTEST_SKIP() << "no font file";
  renderer->SetScreenSize(540, 960);
  RectTransform* rt = MakeRect("label", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {600, 200});
  auto* text = rt->gameObject().AddComponent<Text>();
  text->text = "Hello";
  text->font = font;
  text->fontSize = 120;
  Frame();
  int lit = 0, outside = 0;
  const RenderTexture& screen = renderer->screen();
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      bool on = screen.GetPixel(x, y).r > 128;
      bool inRect = x >= 100 && x < 400 && y >= 100 && y < 200;
      lit += on && inRect;
      outside += on && !inRect;
    }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);
}

}  // namespace cb::test
