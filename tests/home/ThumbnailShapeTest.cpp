// The book's pictures keep their own proportions on every screen: a coloured thumbnail is fitted
// whole inside its tile at the shape it was stored at, whatever the shape of the list around it,
// as an uncoloured line drawing is.
#include <gtest/gtest.h>

#include "app/catalogue/SetImage.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenRect.h"
#include "tests/home/HomeRig.h"
#include "tests/home/StoredArtwork.h"

namespace cb::test {
namespace {

TEST(ThumbnailShape, EveryPictureOfTheBookKeepsItsOwnProportionsUprightSquareAndWide) {
  struct Case {
    const char* screen;
    int width, height;
  } cases[] = {{"a phone held upright", 540, 960}, {"a tablet held upright", 384, 512}, {"a tablet held wide", 512, 384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Picture 4 stored at the page's shape, picture 5 as a wider page would be stored.
    HomeRig rig(
        [](const AppFolders& f) {
          StoreArtwork(f, 0, 4);
          StoreArtwork(f, 0, 5, nullptr, {60, 120, 230, 255}, {80, 60});
        },
        c.width, c.height);
    ASSERT_TRUE(rig.OpenHome());
    ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\nwait 0.3\ntap ColorBook\nwait 0.8").status, 0);
    auto tile = [&](int i) { return rig.Find("0_Image " + std::to_string(i))->GetComponent<SetImage>(); };
    ASSERT_TRUE(rig.RunUntil([&] { return tile(4)->isloaded && tile(5)->isloaded; }, 60));
    rig.Frame();
    const struct {
      int picture;
      float shape;
    } pictures[] = {{1, 270.0f / 375}, {2, 270.0f / 375}, {4, 54.0f / 75}, {5, 80.0f / 60}};
    for (const auto& p : pictures) {
      SCOPED_TRACE(p.picture);
      Rect shown, area;
      ASSERT_TRUE(GetScreenRect(tile(p.picture)->image->gameObject(), shown));
      ASSERT_TRUE(GetScreenRect(*tile(p.picture)->image->gameObject().parent(), area));
      EXPECT_NEAR(shown.width / shown.height, p.shape, 0.01f * p.shape);
      // Fitted: whole inside the tile's picture area, and touching two of its sides.
      EXPECT_LE(shown.width, area.width + 0.01f);
      EXPECT_LE(shown.height, area.height + 0.01f);
      EXPECT_TRUE(std::abs(shown.width - area.width) < 0.5f || std::abs(shown.height - area.height) < 0.5f);
    }
  }
}

}  // namespace
}  // namespace cb::test
