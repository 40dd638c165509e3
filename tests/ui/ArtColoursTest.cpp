// Interface art is drawn in its own colours (the layouts' colour only stands in for missing art),
// and a sliced card keeps its corners at their size however large it is drawn.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "layouts/UiKit.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

class ArtColoursTest : public UiFixture {
 protected:
  ArtColoursTest() {
    renderer->SetScreenSize(1080, 1920);
    engine->CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
  }
  Color32 At(float x, float y) { return renderer->screen().GetPixel(static_cast<int>(x), static_cast<int>(y)); }
};

TEST_F(ArtColoursTest, ArtKeepsItsColoursAndTheFallbackShowsOnlyWithoutArt) {
  auto sun = std::make_shared<Texture>(8, 8);
  sun->Fill({255, 228, 122, 255});
  const layout::Anchor corner{{0, 0}, {0, 0}, {0, 0}};
  layout::Picture(*engine, "Sun", &canvas->gameObject(), corner, {100, 100}, {200, 200}, sun, Color{0.75f, 0.9f, 1, 1});
  layout::Picture(*engine, "Missing", &canvas->gameObject(), corner, {500, 100}, {200, 200}, nullptr,
                  Color{0, 0.5f, 1, 1});
  Frame();
  EXPECT_EQ(At(200, 200), (Color32{255, 228, 122, 255}));
  EXPECT_EQ(At(600, 200), (Color32{0, 128, 255, 255}));
}

TEST_F(ArtColoursTest, ASlicedCardKeepsItsCornersAtTheirSize) {
  // 32×32 art: a red 8-pixel border around a white middle.
  auto art = std::make_shared<Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      art->SetPixel(x, y, x < 8 || y < 8 || x >= 24 || y >= 24 ? Color32{255, 0, 0, 255} : Color32{255, 255, 255, 255});
  Image* card = Box("Card", nullptr, 100, 100, 800, 400);
  card->texture = art;
  card->type = ImageType::Sliced;
  card->sliceLeft = card->sliceRight = card->sliceBottom = card->sliceTop = 8;
  card->sliceScale = 2;  // the border is 16 units wide on every side, not stretched with the card
  Frame();
  EXPECT_EQ(At(108, 300), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(150, 300), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(At(500, 108), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(500, 150), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(At(892, 492), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(850, 450), (Color32{255, 255, 255, 255}));
}

}  // namespace cb::test
