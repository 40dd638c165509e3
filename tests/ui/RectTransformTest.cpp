// Layout arithmetic of rectangles: anchors, pivots, offsets, nesting, the canvas scale and the
// safe-area fitting the home screen does.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/PolygonCollider2D.h"
#include "engine/ui/ScreenRect.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

namespace {

struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expectWorld;  // lower-left corner and size in canvas units, parent 1080×1920 at the origin
};

// Compares the lower-left corner and the extent between opposite corners 0 and 2, so it suits
// rectangles that are not rotated.
void ExpectRect(const RectTransform& rt, Rect expect) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, expect.x, 1e-3f);
  EXPECT_NEAR(c[0].y, expect.y, 1e-3f);
  EXPECT_NEAR(c[2].x - c[0].x, expect.width, 1e-3f);
  EXPECT_NEAR(c[2].y - c[0].y, expect.height, 1e-3f);
}

}  // namespace

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  // Size is the anchor span plus sizeDelta, and the pivot lands at the same fraction of the anchor
  // span, moved by position. In the last case the span is 540 wide, the pivot is at 0.25 * 540 +
  // 100 = 235, and the left edge is 235 - 0.25 * 540 = 100.
  const LayoutCase cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {975, 1865, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -10}, {-30, -40}, {20, 10, 1050, 1880}},
      {"horizontal band at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
      {"half the width, off-centre pivot", {0, 0}, {0.5f, 1}, {0.25f, 0}, {100, 0}, {0, 0}, {100, 0, 540, 1920}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakeRect(c.what, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    ExpectRect(*rt, c.expectWorld);
  }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersAndSettingOneKeepsTheOther) {
  RectTransform* rt = MakeRect("r", nullptr, {0, 0}, {1, 1}, {0.3f, 0.7f}, {12, -8}, {-40, -60});
  // offsetMin is position - pivot * sizeDelta, here (24, 34); offsetMax is position + (1 - pivot)
  // * sizeDelta, here (-16, -26). Both are measured from their own anchor corner, so negative
  // maxima lie inside the parent.
  Vector2 min = rt->offsetMin(), max = rt->offsetMax();
  EXPECT_NEAR(min.x, 12 + 40 * 0.3f, 1e-4f);
  EXPECT_NEAR(max.y, -8 - 60 * 0.3f, 1e-4f);
  rt->SetOffsetMin({50, 70});
  EXPECT_NEAR(rt->offsetMax().x, max.x, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().y, max.y, 1e-4f);
  // Moving one corner resizes the rectangle instead of shifting it: the width becomes 1080 - 16 -
  // 50 = 1014 and the height 1920 - 26 - 70 = 1824.
  ExpectRect(*rt, {50, 70, 1080 + max.x - 50, 1920 + max.y - 70});
  rt->SetOffsetMax({-1, -2});
  EXPECT_NEAR(rt->offsetMin().x, 50, 1e-4f);
  ExpectRect(*rt, {50, 70, 1080 - 1 - 50, 1920 - 2 - 70});
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentScaleAndMoves) {
  RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  RectTransform* child = MakeRect("child", &panel->gameObject(), {0.5f, 0}, {1, 1}, {0, 0}, {0, 10}, {0, -20});
  // The child's anchors span the right half of the panel: x = 100 + 200, y = 200 + 10, and the
  // height is 300 - 20.
  ExpectRect(*child, {300, 210, 200, 280});
  // Scaling works from the panel's pivot, its lower-left corner, and doubles the child's offset as
  // well as its size: x = 100 + 2 * 200, y = 200 + 2 * 10.
  panel->transform().localScale = {2, 2, 1};
  ExpectRect(*child, {500, 220, 400, 560});
  panel->transform().localScale = {1, 1, 1};
  panel->SetSizeDelta({600, 300});
  canvas->Layout();  // the child moves with its parent's new size in the layout pass
  ExpectRect(*child, {400, 210, 300, 280});
  EXPECT_EQ(child->transform().position().x, 400);
}

// A tween or a drag moves a picture's Transform; the layout pass keeps the move (a picture flying
// to the gallery icon must not snap back every frame), a new size keeps it, a new anchored
// position replaces it.
TEST_F(RectTransformTest, AMoveOfTheTransformIsKeptByTheLayoutAndReplacedByANewAnchoredPosition) {
  RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  RectTransform* picture = MakeRect("picture", &panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                    {100, 100});
  ExpectRect(*picture, {250, 300, 100, 100});
  // Sets the pivot's world position. The anchor point is the panel's centre, (300, 350), so the
  // anchored position must read back as (400, 550).
  picture->transform().SetPosition({700, 900, 0});
  canvas->Layout();
  ExpectRect(*picture, {650, 850, 100, 100});
  EXPECT_NEAR(picture->anchoredPosition().x, 400, 1e-3f);
  EXPECT_NEAR(picture->anchoredPosition().y, 550, 1e-3f);
  // The size changes around the centred pivot, which stays at (700, 900): the lower-left corner
  // moves to (675, 875).
  picture->SetSizeDelta({50, 50});
  canvas->Layout();
  ExpectRect(*picture, {675, 875, 50, 50});
  picture->transform().SetPosition({0, 0, 0});
  picture->SetAnchoredPositionX(10);  // x replaced, the y of the move kept
  // The pivot is now at x = 300 + 10 = 310 and y = 0, giving a corner at (285, -25). This is read
  // before any layout pass, so the setter alone must combine both sources.
  ExpectRect(*picture, {285, -25, 50, 50});
  picture->SetAnchoredPosition({0, 0});
  canvas->Layout();
  ExpectRect(*picture, {275, 325, 50, 50});
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceLayoutToTheScreen) {
  struct ScaleCase {
    int w, h;
    float match;
    float expectScale;
  } cases[] = {{1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {2160, 1920, 0, 2}, {2160, 1920, 1, 1}, {2160, 1920, 0.5f, 1.41421356f}};
  RectTransform* full = MakeRect("full", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    renderer->SetScreenSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    // The layout pass must follow both changes, since the scale factor is read right after it.
    canvas->Layout();
    EXPECT_NEAR(canvas->scaleFactor(), c.expectScale, 1e-4f);
    Rect screen;
    // A stretched rectangle must cover the screen in pixels at every scale. At 2160×1920 with
    // match 0, the canvas is 1080×960 units and the scale of 2 restores the pixel size.
    ASSERT_TRUE(GetScreenRect(full->gameObject(), screen));
    EXPECT_NEAR(screen.x, 0, 1e-2f);
    EXPECT_NEAR(screen.width, c.w, 1e-2f);
    EXPECT_NEAR(screen.height, c.h, 1e-2f);
  }
}

// The home screen fits panels into the safe area by anchors and keeps the book's list area
// a fixed distance from the safe insets through its offsets.
TEST_F(RectTransformTest, SafeAreaFittingByAnchorsAndOffsets) {
  renderer->SetScreenSize(1080, 2340);
  canvas->Layout();
  const float W = 1080, H = 2340;
  const Rect safe{0, 90, 1080, 2100};  // insets of 90 below and 150 above
  RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Anchors are fractions of the parent, so pixel edges are divided by the screen size: 90 / 2340
  // below and 2190 / 2340 above. With zero offsets the panel's edges then fall on the safe edges.
  panel->SetAnchors({safe.x / W, safe.y / H}, {safe.xMax() / W, safe.yMax() / H});
  panel->SetOffsetMin({panel->offsetMin().x, 0});
  Rect screen;
  ASSERT_TRUE(GetScreenRect(panel->gameObject(), screen));
  EXPECT_NEAR(screen.y, 90, 1e-2f);
  EXPECT_NEAR(screen.yMax(), 2190, 1e-2f);

  float canvasH = canvas->gameObject().GetComponent<RectTransform>()->size().y;
  RectTransform* list = MakeRect("CustomSize", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // With full-stretch anchors, offsetMin.y counts up from the canvas bottom. The safe inset is
  // converted to canvas units through canvasH before the fixed 290 is added.
  list->SetOffsetMin({list->offsetMin().x, 290 + safe.y / H * canvasH});
  // offsetMax.y counts from the canvas top and is negative inwards: 2190 - 2340 - 142 = -292. The
  // checks below add canvas units to pixels, which agrees only because the scale is 1 at this
  // width.
  list->SetOffsetMax({list->offsetMax().x, safe.yMax() / H * canvasH - canvasH - 142});
  ASSERT_TRUE(GetScreenRect(list->gameObject(), screen));
  EXPECT_NEAR(screen.y, 90 + 290, 0.05f);
  EXPECT_NEAR(H - screen.yMax(), 150 + 142, 0.05f);
}

TEST_F(RectTransformTest, ScreenRectOfAWorldColliderGoesThroughItsCamera) {
  GameObject* camObject = engine->CreateObject("cam");
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 5;  // 10 units tall on 1920 pixels
  GameObject* shape = engine->CreateObject("shape");
  shape->transform().localPosition = {1, 2, 0};
  auto* collider = shape->AddComponent<PolygonCollider2D>();
  collider->points = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  Rect screen;
  ASSERT_TRUE(GetScreenRect(*shape, screen));
  // 1920 pixels over 10 units is 192 pixels per unit. The camera stays at the origin, which maps
  // to the screen centre (540, 960), so the shape at (1, 2) is centred on (732, 1344).
  EXPECT_NEAR(screen.center().x, 540 + 192, 0.01f);
  EXPECT_NEAR(screen.center().y, 960 + 384, 0.01f);
  EXPECT_NEAR(screen.width, 192, 0.01f);
}

}  // namespace cb::test
