// Colour by numbers played through its real scene: taps on numbers and shapes as a child makes
// them, on the house picture (numbers 1 roof, 2 wall, 3 three windows, 4 door, 5 grass and two
// bushes, 6 sun, 7 chimney).
#include <gtest/gtest.h>

#include "app/minigames/SetNumber.h"
#include "app/minigames/ShapeControlle.h"
#include "app/minigames/ShapeShader.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/ScreenRect.h"
#include "tests/core/TestEngine.h"
#include "tests/minigames/MiniGameRig.h"

namespace cb::test {
namespace {

class NumbersGame : public ::testing::Test {
 protected:
  NumbersGame() : rig("Coloting By Numbers") {
    rig.fail = [](const std::string& why) { ADD_FAILURE() << why; };
  }

  CBManager& game() { return *CBManager::instance; }
  // A shape's screen point: where its number label sits, always on its visible part.
  std::string ShapeAt(int k, int j) {
    GameObject* part = rig.engine().Find("Part_" + std::to_string(k) + "_" + std::to_string(j));
    if (!part || !game().mainCamera) {
      ADD_FAILURE() << "no shape " << k << "_" << j;
      return "0 0";
    }
    return rig.Xy(game().mainCamera->WorldToScreenPoint(part->child(0)->transform().position()).xy());
  }
  void TapShape(int k, int j) { rig.Script("tap-at " + ShapeAt(k, j) + "\n"); }
  ShapeControlle* Shape(int k, int j) {
    GameObject* o = rig.engine().Find("Shape_" + std::to_string(k) + "_" + std::to_string(j));
    return o ? o->GetComponent<ShapeControlle>() : nullptr;
  }
  SetNumber* Swatch(int k) { return game().Swatch(k); }
  int ColouredCount() {
    int n = 0;
    for (ShapeControlle* s : game().shapeControlles) n += s->Colored;
    return n;
  }

  MiniGameRig rig;
};

TEST_F(NumbersGame, NoShapeColoursUntilANumberIsChosen) {
  rig.Script("tap SelectImage_0\nwait 0.2\n");
  ASSERT_EQ(game().shapeControlles.size(), 11u);
  EXPECT_EQ(game().incoloredShape, 11);
  TapShape(2, 0);
  EXPECT_FALSE(Shape(2, 0)->Colored);
  rig.Script("tap Number_2\nwait 0.1\n");
  TapShape(2, 0);
  EXPECT_TRUE(Shape(2, 0)->Colored);
  EXPECT_EQ(game().incoloredShape, 10);
}

TEST_F(NumbersGame, FinishingANumberMarksItAndChoosesTheLowestUnfinishedOne) {
  rig.Script("tap SelectImage_0\nwait 0.2\ntap Number_2\nwait 0.1\n");
  TapShape(2, 0);
  EXPECT_TRUE(Swatch(2)->Complete);
  EXPECT_TRUE(Swatch(2)->CheckMark->activeSelf());
  EXPECT_EQ(game().selectedID, 1);
  EXPECT_FLOAT_EQ(Swatch(1)->transform().localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(Swatch(2)->transform().localScale.x, 1.0f);
  // The roof is selectable now: the next tap on it colours it without a number tap.
  TapShape(1, 0);
  EXPECT_TRUE(Shape(1, 0)->Colored);
  EXPECT_EQ(game().selectedID, 3);

  // A finished number only answers with its sound.
  rig.Script("tap Number_2\nwait 0.1\n");
  EXPECT_EQ(rig.Sounds().back(), "Close");
  EXPECT_EQ(game().selectedID, 3);
}

TEST_F(NumbersGame, APressOnlyCountsInsideTheShapeAndOnlyOnce) {
  rig.Script("tap SelectImage_0\nwait 0.2\ntap Number_1\nwait 0.1\n");
  // The roof is a triangle: the corner of its bounding box beside the eaves is page, not roof.
  auto* roof = Shape(1, 0)->collider();
  Rect box = roof->WorldBounds();
  Vector3 corner = game().mainCamera->WorldToScreenPoint({box.x + box.width * 0.05f, box.yMax() - box.height * 0.05f, 0});
  rig.Script("tap-at " + rig.Xy(corner.xy()) + "\n");
  EXPECT_FALSE(Shape(1, 0)->Colored);
  // The round window lies on the roof: pressing it, even while it waits, is not the roof.
  const std::string window = ShapeAt(3, 0);
  rig.Script("tap-at " + window + "\n");
  EXPECT_FALSE(Shape(1, 0)->Colored);
  // Three quick taps colour the roof once.
  const std::string at = ShapeAt(1, 0);
  rig.Script("tap-at " + at + "\ntap-at " + at + "\ntap-at " + at + "\n");
  EXPECT_TRUE(Shape(1, 0)->Colored);
  EXPECT_EQ(ColouredCount(), 1);
  EXPECT_EQ(game().incoloredShape, 10);
  EXPECT_EQ(CoinsManager::instance->WinScore, 2);
  EXPECT_EQ(rig.CountSound("CollectCoins"), 1);
}

TEST_F(NumbersGame, ATapByNameColoursTheShapeItselfNotTheOneDrawnOverIt) {
  rig.Script("tap SelectImage_0\nwait 0.2\ntap Number_1\nwait 0.1\n");
  // The middle of the roof lies under the round window; the tap finds the roof beside it.
  rig.Script("tap Shape_1_0\n");
  EXPECT_TRUE(Shape(1, 0)->Colored);
  EXPECT_FALSE(Shape(3, 0)->Colored);
  // The wall's number comes next; the window waits for its own: no point of it takes a press,
  // and the run says so instead of pressing the wall under it.
  ASSERT_EQ(game().selectedID, 2);
  RunOutcome window = rig.Run("tap Shape_3_1\n");
  EXPECT_EQ(window.status, 3);
  EXPECT_NE(window.message.find("switched off"), std::string::npos) << window.message;
  EXPECT_FALSE(Shape(2, 0)->Colored);
  EXPECT_FALSE(Shape(3, 1)->Colored);
}

TEST_F(NumbersGame, TheWholePictureEndsOnceAndReplayStartsItAfresh) {
  rig.Script("tap SelectImage_0\nwait 0.2\ntap Number_1\nwait 0.1\n");
  const int before = rig.Score();
  const int counts[] = {1, 1, 3, 1, 3, 1, 1};
  for (int k = 1; k <= 7; ++k) {
    // Each finished number hands over to the next one by itself.
    EXPECT_EQ(game().selectedID, k);
    for (int j = 0; j < counts[k - 1]; ++j) {
      TapShape(k, j);
      // Paid at once, 2 coins a shape.
      EXPECT_EQ(CoinsManager::instance->WinScore, 2 * (ColouredCount()));
    }
  }
  EXPECT_EQ(rig.Score(), before + 22);
  EXPECT_EQ(ColouredCount(), 11);
  EXPECT_EQ(game().incoloredShape, 0);
  EXPECT_EQ(rig.CountLog("Game Over"), 1);
  // The finished house shows for about a second, with its sound, before the final panel covers it.
  EXPECT_EQ(rig.FrameOf("sound", "clip", "Win"), rig.FrameOf("log", "text", "Game Over"));
  rig.Seconds(0.8);
  EXPECT_FALSE(rig.FinalPanelOpen());
  rig.Seconds(0.4);
  EXPECT_TRUE(rig.FinalPanelOpen());
  EXPECT_EQ(rig.CountLog("Game Over"), 1);
  EXPECT_EQ(rig.CountSound("Win"), 2) << "the picture's, then the panel's own";
  EXPECT_EQ(rig.Score(), before + 22);
  // Once the panel has come in, the count stands clear of its coin.
  rig.Seconds(0.4);
  Rect coin, count;
  ASSERT_TRUE(GetScreenRect(*rig.engine().Find("FinalPanel/Coin"), coin));
  ASSERT_TRUE(GetScreenRect(*rig.engine().Find("FinalPanel/WinScoreText"), count));
  EXPECT_GE(count.x - coin.xMax(), 15) << "screen px between the coin and the count";

  // The panel's replay button.
  CoinsManager::instance->ReplayMiniGame();
  rig.Frames(2);
  EXPECT_FALSE(rig.FinalPanelOpen());
  ASSERT_EQ(game().shapeControlles.size(), 11u);
  EXPECT_EQ(game().incoloredShape, 11);
  EXPECT_EQ(game().selectedID, 0);
  for (ShapeControlle* s : game().shapeControlles) {
    EXPECT_FALSE(s->Colored);
    EXPECT_EQ(s->sprite->color.a, 0);
    EXPECT_FALSE(s->collider()->enabled());
    EXPECT_TRUE(s->gameObject().parent()->child(0)->activeSelf()) << "the number label shows again";
  }
  for (int k = 1; k <= 7; ++k) {
    ASSERT_NE(Swatch(k), nullptr);
    EXPECT_FALSE(Swatch(k)->Complete);
    EXPECT_FLOAT_EQ(Swatch(k)->transform().localScale.x, 1.0f);
  }
  EXPECT_EQ(Swatch(8), nullptr);

  // Finished again and left at once: no panel follows the child back to the list.
  rig.Script("tap Number_1\nwait 0.1\n");
  for (int k = 1; k <= 7; ++k)
    for (int j = 0; j < counts[k - 1]; ++j) TapShape(k, j);
  EXPECT_EQ(rig.CountLog("Game Over"), 2);
  rig.Script("tap BackToListeImage\nwait 1.5\n");
  EXPECT_FALSE(rig.FinalPanelOpen());
  EXPECT_TRUE(game().listeImage->gameObject().activeSelf());
  rig.Script("tap SelectImage_0\nwait 0.3\n");

  // The panel's back button, had the game ended again.
  CoinsManager::instance->BackToHome();
  rig.Frames(2);
  EXPECT_EQ(game().listeOfNumber->gameObject().childCount(), 0u);
  EXPECT_TRUE(game().listeImage->gameObject().activeSelf());
  EXPECT_TRUE(game().shapeControlles.empty());
  EXPECT_FALSE(game().imageInfos[0].parent->activeSelf());
}

// The shape material: nothing of a waiting shape, a visible hatch of a selectable one (with a
// transparent tint), the shape's own colours once coloured.
TEST(ShapeShader, DrawsNothingWaitingAHatchSelectableAndTheColourColoured) {
  auto texture = std::make_shared<Texture>(64, 64);
  texture->Fill({200, 40, 40, 255});
  auto draw = [&](float select, Color tint) {
    RenderTexture target(64, 64);
    target.Fill({255, 255, 255, 255});
    auto material = CreateShapeMaterial();
    material->SetFloat("_SelectShape", select);
    std::unique_ptr<Engine> engine = MakeEngine();
    Renderer renderer(*engine);
    Quad q;
    q.corners[0] = {0, 0}, q.corners[1] = {0, 64}, q.corners[2] = {64, 64}, q.corners[3] = {64, 0};
    q.tint = tint;
    DrawOptions options;
    options.texture = texture.get();
    options.material = material.get();
    renderer.DrawQuad(target, q, options);
    int changed = 0, red = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        Color32 c = target.GetPixel(x, y);
        changed += !(c == Color32{255, 255, 255, 255});
        red += c == Color32{200, 40, 40, 255};
      }
    return std::pair{changed, red};
  };
  EXPECT_EQ(draw(0, {0, 0, 0, 0}).first, 0);
  auto [hatched, solidRed] = draw(1, {0, 0, 0, 0});
  EXPECT_GT(hatched, 64 * 64 / 2) << "the hatch covers the shape";
  EXPECT_EQ(solidRed, 0) << "a hatch, not the finished colour";
  EXPECT_EQ(draw(0, Color::White()).second, 64 * 64);
}

}  // namespace
}  // namespace cb::test
