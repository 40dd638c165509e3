// Layout groups and fitters: grid cells with padding, spacing and alignment, rows and columns,
// content size from the group, the envelope fitter, and a rebuild on request.
#include <gtest/gtest.h>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace cb::test {

using LayoutGroupTest = UiFixture;

namespace {
// Takes corner 0 of the world corners, the lower-left one. The checks compare it straight with
// canvas units, which works because they read it at 1080×1920, where the canvas scale is 1.
Vector2 LowerLeft(const RectTransform& rt) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  return c[0].xy();
}
}  // namespace

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeftAndRebuildsOnRequest) {
  // A 1000-wide page at the canvas's top edge: three 300-unit columns fit.
  RectTransform* page = MakeRect("page", nullptr, {0, 1}, {0, 1}, {0, 1}, {40, 0}, {1000, 0});
  auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {300, 200};
  grid->spacing = {20, 10};
  // The first two numbers are left and right, the last two top and bottom. Taking 10 + 10 from
  // 1000 leaves 980 for columns: three need 3 * 300 + 2 * 20 = 940, a fourth would need 1260.
  grid->padding = {10, 10, 30, 30};
  grid->childAlignment = ChildAlignment::UpperCenter;
  // The page starts with no height and its pivot on its top edge, so the height set by the fitter
  // extends it downwards and the top stays at y = 1920, which the row checks below count from.
  page->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  std::vector<RectTransform*> tiles;
  // Tiles start at 1×1 and anchored to the page's centre, so the size and anchored-position checks
  // pass only if the group rewrites both.
  for (int i = 0; i < 7; ++i) tiles.push_back(MakeRect("tile", &page->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*page);

  // Seven tiles in three columns make rows of 3, 3 and 1, so the preferred height is 680.
  EXPECT_NEAR(page->size().y, 30 + 3 * 200 + 2 * 10 + 30, 1e-3f);
  // Block of 3 columns = 940 wide, centred in 980 inner units: 20 extra on the left.
  const float top = 1920, left = 40 + 10 + 20;
  struct Case {
    int index, col, row;
  } cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 0, 1}, {6, 0, 2}};
  // Tile 6, alone in the last row, still sits in column 0 at x = 70: the block is centred as a
  // whole, not row by row. Its lower edge is 1920 - 30 - 2 * 210 - 200 = 1270.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Vector2 ll = LowerLeft(*tiles[c.index]);
    EXPECT_NEAR(ll.x, left + c.col * 320, 1e-3f);
    EXPECT_NEAR(ll.y, top - 30 - c.row * 210 - 200, 1e-3f);
    EXPECT_EQ(tiles[c.index]->size(), (Vector2{300, 200}));
  }
  // Tiles are anchored at the top: their anchored y is negative, measured to their pivot.
  EXPECT_NEAR(tiles[3]->anchoredPosition().y, -(30 + 210 + 100), 1e-3f);

  tiles[1]->gameObject().SetActive(false);  // hidden tiles leave no gap
  // Tile 2 moves from column 2 to column 1, x = 390. No frame runs in this test, so the new place
  // shows only after this explicit rebuild.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*page);
  EXPECT_NEAR(LowerLeft(*tiles[2]).x, left + 320, 1e-3f);
}

TEST_F(LayoutGroupTest, FixedColumnsAndHorizontalRows) {
  RectTransform* page = MakeRect("page", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 1000});
  auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->cellSize = {100, 100};
  for (int i = 0; i < 3; ++i) MakeRect("cell", &page->gameObject(), {}, {}, {0.5f, 0.5f}, {}, {});
  // All three cells would fit side by side in 1000 units, but the column count rules: two columns
  // and two rows of 100 give 200×200. The size is asked of the group directly, with no rebuild
  // first.
  EXPECT_EQ(grid->PreferredSize(), (Vector2{200, 200}));

  RectTransform* bar = MakeRect("bar", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 120});
  auto* row = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->padding = {5, 5, 10, 10};
  // Only the height is controlled: each child gets 120 - 10 - 10 = 100 in place of its own 20,
  // while the widths stay 100 and 200.
  row->childControlHeight = true;
  row->childAlignment = ChildAlignment::MiddleRight;
  RectTransform* a = MakeRect("a", &bar->gameObject(), {}, {}, {0.5f, 0.5f}, {}, {100, 20});
  RectTransform* b = MakeRect("b", &bar->gameObject(), {}, {}, {0.5f, 0.5f}, {}, {200, 20});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
  // Right alignment packs the children against the right padding in sibling order, so b starts at
  // 795 and a, one spacing further left, at 685.
  EXPECT_NEAR(LowerLeft(*b).x, 1000 - 5 - 200, 1e-3f);
  EXPECT_NEAR(LowerLeft(*a).x, 1000 - 5 - 200 - 10 - 100, 1e-3f);
  EXPECT_NEAR(a->size().y, 100, 1e-3f);
  EXPECT_NEAR(LowerLeft(*a).y, 10, 1e-3f);
}

TEST_F(LayoutGroupTest, EnvelopeCoversTheParentAtTheRatio) {
  struct Case {
    Vector2 parent;
    float ratio;
    Vector2 expect;
  } cases[] = {{{400, 400}, 0.9f, {400, 400 / 0.9f}}, {{400, 200}, 0.9f, {400, 400 / 0.9f}}, {{100, 400}, 0.9f, {360, 400}}};
  // The ratio is width over height, and the smallest rectangle covering the parent wins. For
  // 100×400, matching the width gives a height of only 111, too short, so the height is matched
  // instead: 400 * 0.9 = 360 wide.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent.x);
    RectTransform* parent = MakeRect("tile", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, c.parent);
    RectTransform* image = MakeRect("image", &parent->gameObject(), {}, {}, {0.5f, 0.5f}, {}, {10, 10});
    auto* fitter = image->gameObject().AddComponent<AspectRatioFitter>();
    fitter->aspectMode = AspectMode::EnvelopeParent;
    fitter->aspectRatio = c.ratio;
    // The rebuild starts at the parent and must reach the fitter on its child. The child's anchors
    // begin at the lower-left corner, so the centring checked below is the fitter's work.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    EXPECT_NEAR(image->size().x, c.expect.x, 1e-2f);
    EXPECT_NEAR(image->size().y, c.expect.y, 1e-2f);
    EXPECT_NEAR(image->transform().position().x, 100 + c.parent.x / 2, 1e-3f);  // centred
  }
}

// The canvas walks its tree only when something the layout reads has changed, and every kind of
// change still reaches the layout: a rectangle's setter, a fitter's or a label's plain field, a
// child hidden in a group, the screen's size.
TEST_F(LayoutGroupTest, AnIdleCanvasIsNotLaidOutAgainAndEveryChangeStillIs) {
  RectTransform* row = MakeRect("row", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 100});
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  RectTransform* a = MakeRect("a", &row->gameObject(), {0, 0}, {0, 0}, {0, 0}, {}, {100, 100});
  RectTransform* b = MakeRect("b", &row->gameObject(), {0, 0}, {0, 0}, {0, 0}, {}, {100, 100});
  RectTransform* picture = MakeRect("picture", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 500}, {200, 100});
  auto* aspect = picture->gameObject().AddComponent<AspectRatioFitter>();
  aspect->aspectMode = AspectMode::HeightControlsWidth;
  aspect->aspectRatio = 2;
  RectTransform* label = MakeRect("label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 800}, {10, 50});
  auto* text = label->gameObject().AddComponent<Text>();
  text->text = "hi";
  text->font = Font::Load(std::string(CRAYONBOX_SOURCE_DIR) + "/content/Fonts/ComicNeue-Bold.otf");
  // Stops the test if the font did not load, since the label's width checks below depend on
  // measured text.
  ASSERT_TRUE(text->font);
  label->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  RectTransform* inner = MakeRect("inner", &picture->gameObject(), {0, 0}, {1, 1}, {0, 0}, {}, {});

  canvas->Layout();
  // The count is taken after a first pass has settled the new objects; the two calls that follow
  // must leave it unchanged.
  const uint64_t passes = canvas->wholePasses();
  canvas->Layout();
  canvas->Layout();
  EXPECT_EQ(canvas->wholePasses(), passes) << "nothing changed";
  EXPECT_NEAR(LowerLeft(*b).x, 100, 1e-3f);

  // Goes through a setter on a child, yet the fitter on the parent must answer: 100 + 150 = 250.
  b->SetSizeDelta({150, 100});
  canvas->Layout();
  EXPECT_NEAR(row->size().x, 250, 1e-3f);

  aspect->aspectRatio = 3;  // a plain field
  canvas->Layout();
  EXPECT_NEAR(picture->size().x, 300, 1e-3f);
  EXPECT_NEAR(inner->size().x, 300, 1e-3f) << "the child follows its parent's new size";

  // Widths depend on the font, so the test keeps the old one and only checks that the label grew.
  const float shortWidth = label->size().x;
  text->text = "a much longer label";  // a plain field read through the fitter
  canvas->Layout();
  EXPECT_GT(label->size().x, shortWidth);

  a->gameObject().SetActive(false);
  canvas->Layout();
  EXPECT_NEAR(LowerLeft(*b).x, 0, 1e-3f);
  EXPECT_NEAR(row->size().x, 150, 1e-3f);

  group->padding = {20, 0, 0, 0};
  canvas->Layout();
  EXPECT_NEAR(LowerLeft(*b).x, 20, 1e-3f);

  // No canvas field is touched here; the canvas has to notice the new size through the renderer.
  // One pass must be enough, as the next call may not add another.
  renderer->SetScreenSize(540, 960);
  canvas->Layout();
  const uint64_t afterResize = canvas->wholePasses();
  canvas->Layout();
  EXPECT_EQ(canvas->wholePasses(), afterResize) << "settled again";
  EXPECT_GT(afterResize, passes);
}

}  // namespace cb::test
