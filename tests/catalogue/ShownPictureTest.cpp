// The book's tiles hold their line drawings only near the view: made at the size the tile shows
// them (so they are copied, never sampled again), let go when the list takes them far out of
// view, and read again when they come back.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/home/HomeRig.h"

namespace cb::test {
namespace {

RawImage* Picture(HomeRig& rig, const std::string& tile) {
  GameObject* o = rig.engine().Find(tile + "/Area/Image", /*includeInactive=*/true);
  return o ? o->GetComponent<RawImage>() : nullptr;
}

TEST(ShownPicture, TilesHoldTheirDrawingsAtTheirShownSizeOnlyNearTheView) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 1\n").status, 0);
  RawImage* first = Picture(rig, "0_Image 1");
  ASSERT_TRUE(first && first->texture);
  const Rect r = first->rectTransform()->rect();
  const float scale = first->rectTransform()->canvas()->scaleFactor();
  EXPECT_EQ(first->texture->width(), static_cast<int>(std::lround(r.width * scale)));
  EXPECT_EQ(first->texture->height(), static_cast<int>(std::lround(r.height * scale)));

  // Down to the end of the page: the first tiles are far above the view.
  ASSERT_EQ(rig.Script("tap CustomSize\nwheel -40\nwait 1\n").status, 0);
  EXPECT_EQ(first->texture, nullptr);
  ASSERT_EQ(rig.Script("wheel 40\nwait 1\n").status, 0);
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture->width(), static_cast<int>(std::lround(r.width * scale)));
}

}  // namespace
}  // namespace cb::test
