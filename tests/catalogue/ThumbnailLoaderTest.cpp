// The thumbnail loader and the recycling list on the real home scene: thumbnails arrive one at a
// time in page order, follow the category the loader is pointed at, and far tiles hide their
// pictures until they come within the margin of the view again.
#include <gtest/gtest.h>

#include "app/catalogue/ImageManager.h"
#include "app/catalogue/LoadManager.h"
#include "app/catalogue/MyScroll.h"
#include "app/catalogue/SetImage.h"
#include "engine/render/Png.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/home/HomeRig.h"
#include "tests/home/StoredArtwork.h"
#include "tests/platform/TraceLines.h"

namespace {

using cb::test::HomeRig;
using cb::test::StoreArtwork;

// The lookup takes in inactive objects too, so tiles of a page that is not on show are found. Null
// when the object or its SetImage is missing.
SetImage* Tile(HomeRig& rig, const std::string& name) {
  cb::GameObject* o = rig.engine().Find(name, true);
  return o ? o->GetComponent<SetImage>() : nullptr;
}

// Rebuilds the order of the thumbnail reads from the run's trace: each request for a file in the
// works folder is cut to its file name, in the order of the trace's lines.
std::vector<std::string> ThumbnailReads(const HomeRig& rig) {
  std::vector<std::string> files;
  for (const auto& line : cb::test::EventsOf(cb::test::ReadTrace(rig.tracePath()), "request")) {
    std::string url = line.value("url", "");
    // The space in the folder's name may be written either way in a URL. An event without a URL
    // reads as empty and is dropped here too.
    if (url.find("/My%20Works/") == std::string::npos && url.find("/My Works/") == std::string::npos) continue;
    files.push_back(url.substr(url.find_last_of('/') + 1));
  }
  return files;
}

TEST(ThumbnailLoader, ReadsOneAtATimeInPageOrderAndEnds) {
  HomeRig rig([](const cb::AppFolders& f) {
    // Stored out of order, so that the order 1, 2, 3 below cannot simply come from the order of
    // writing.
    for (int p : {3, 1, 2}) StoreArtwork(f, 0, p);
  });
  ASSERT_TRUE(rig.OpenHome());
  ASSERT_TRUE(rig.RunUntil([&] { return !LoadManager::instance->isRunning(); }, 60));
  // The whole list is compared, so a missing, repeated or additional read fails as well as a wrong
  // order.
  EXPECT_EQ(ThumbnailReads(rig), (std::vector<std::string>{"0_display_1.png", "0_display_2.png", "0_display_3.png"}));
  for (const char* name : {"0_Image 1", "0_Image 2", "0_Image 3"}) EXPECT_TRUE(Tile(rig, name)->isloaded) << name;
  EXPECT_TRUE(LoadManager::instance->list[0].empty());
}

TEST(ThumbnailLoader, FollowsTheCategoryItIsPointedAt) {
  HomeRig rig([](const cb::AppFolders& f) {
    for (int p : {1, 2, 3}) StoreArtwork(f, 0, p);
    for (int p : {1, 2}) StoreArtwork(f, 1, p);
  });
  ASSERT_TRUE(rig.OpenHome());
  // Straight away, before the first category has finished: its first read is already out.
  rig.home().LoadCategory(1, true);
  rig.Frames(20);
  EXPECT_TRUE(Tile(rig, "1_Image 1")->isloaded);
  EXPECT_TRUE(Tile(rig, "1_Image 2")->isloaded);
  // Only the third tile is checked: the first category's first read was already out at the switch,
  // so its first tile may be loaded by now.
  EXPECT_FALSE(Tile(rig, "0_Image 3")->isloaded) << "waits for the loader to come back";
  LoadManager::instance->StartLoading(0);
  rig.Frames(20);
  for (const char* name : {"0_Image 1", "0_Image 2", "0_Image 3"}) EXPECT_TRUE(Tile(rig, name)->isloaded) << name;
}

// Opens the colouring book and keeps plain pointers to the list and to the page then on show. A
// test that changes the category must take `content` from the list again.
class RecyclingList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.OpenHome());
    ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 0.6").status, 0);
    scroll = rig.home().scrollImages;
    content = scroll->content.get();
    ASSERT_GT(content->size().y, 5000) << "a page several screens long";
  }
  // Asks for the picture's own active flag, so a hidden parent makes no difference. The child must
  // carry a SetImage.
  bool PictureOn(size_t child) {
    auto* tile = content->gameObject().child(child)->GetComponent<SetImage>();
    return tile->image->gameObject().activeSelf();
  }
  // Places the page directly, without a drag; a larger y shows what lies further down. The frames
  // let the list react before the caller looks.
  void ScrollTo(float y) {
    content->SetAnchoredPositionY(y);
    rig.Frames(2);
  }

  HomeRig rig;
  cb::ScrollRect* scroll = nullptr;
  cb::RectTransform* content = nullptr;
};

TEST_F(RecyclingList, AFlingPastTheWindowFindsItAgainAndHidesTheFarTiles) {
  const size_t last = content->gameObject().childCount() - 1;
  EXPECT_TRUE(PictureOn(0));
  scroll->SetVerticalNormalizedPosition(0);  // the bottom, in one jump
  rig.Frames(2);
  EXPECT_TRUE(PictureOn(last));
  EXPECT_FALSE(PictureOn(0));
  auto* recycle = scroll->gameObject().GetComponent<MyScroll>();
  EXPECT_LE(recycle->topItemIndex, recycle->bottomItemIndex);
  EXPECT_EQ(recycle->bottomItemIndex, static_cast<int>(last));
}

TEST_F(RecyclingList, APageShownAgainFindsItsWindowAndShowsThePicturesInView) {
  // The mandalas' top pictures go off while the view is at their bottom ...
  ASSERT_EQ(rig.Script("tap Category_4\nwait 0.5").status, 0);
  // The list now holds another page, and PictureOn and ScrollTo work on whatever `content` points
  // to.
  content = scroll->content.get();
  ASSERT_EQ(content->gameObject().name, "Mandalas");
  scroll->SetVerticalNormalizedPosition(0);
  rig.Frames(2);
  ASSERT_FALSE(PictureOn(1));
  // ... and after a visit to the animals the page comes back at its top.
  ASSERT_EQ(rig.Script("tap Category_0\nwait 0.5\ntap Category_4\nwait 0.5").status, 0);
  // The page is the same object as before, not a new one, so the pictures hidden at its bottom
  // have to be switched on again.
  ASSERT_EQ(scroll->content.get(), content);
  // Names the tiles that overlap the view with their picture off; empty means all is well. Depths
  // count downwards from the page's top: a tile 400 high centred at 900 covers 700 to 1100, so it
  // is in view when the view's top is at 1000.
  auto inView = [&] {
    std::string off;
    const float top = content->anchoredPosition().y, bottom = top + scroll->viewRect()->size().y;
    for (size_t i = 0; i < content->gameObject().childCount(); ++i) {
      cb::RectTransform* tile = cb::GetRect(content->gameObject().child(i));
      const float y = -tile->anchoredPosition().y;
      if (y + tile->size().y / 2 > top && y - tile->size().y / 2 < bottom && tile->gameObject().GetComponent<SetImage>() &&
          !PictureOn(i))
        off += tile->gameObject().name + " ";
    }
    return off;
  };
  EXPECT_EQ(inView(), "");
  for (int step = 1; step <= 4; ++step) {
    ScrollTo(200.0f * step);
    EXPECT_EQ(inView(), "") << "scrolled " << 200 * step;
  }
}

TEST_F(RecyclingList, PicturesComeBackAThousandUnitsBeforeTheyAreInView) {
  // Starts from the bottom so that the first picture is off; the last check then shows that it was
  // switched on again, not merely left on.
  scroll->SetVerticalNormalizedPosition(0);
  rig.Frames(2);
  ASSERT_FALSE(PictureOn(0));
  // The first tile's bottom edge lies this far below the top of the page.
  cb::RectTransform* first = cb::GetRect(content->gameObject().child(0));
  // Half the height plus the depth of the centre: a tile 400 high at y -300 ends at 200 + 300 =
  // 500.
  const float bottom = first->size().y / 2 - first->anchoredPosition().y;
  ScrollTo(bottom + MyScroll::Margin + 50);
  EXPECT_FALSE(PictureOn(0));
  ScrollTo(bottom + MyScroll::Margin - 50);
  EXPECT_TRUE(PictureOn(0)) << "still out of view, but within the margin";
}

}  // namespace

namespace {

// Builds the short page from a copy of the first category cut to three pictures, added at the end
// of the shared list just long enough to be loaded.
TEST_F(RecyclingList, APageShorterThanTheViewHidesNothing) {
  ImageManagerData::Category few = ImageManager::instance->Categories[0];
  few.CategoryName = "Few";
  few.imageInfos.resize(3);
  ImageManager::instance->Categories.push_back(few);
  rig.home().LoadCategory(static_cast<int>(ImageManager::instance->Categories.size()) - 1, true);
  ImageManager::instance->Categories.pop_back();
  content = scroll->content.get();
  rig.Frames(30);
  ASSERT_EQ(content->gameObject().childCount(), 3u);
  // The offsets push the short page up and also pull it down past its top, where a window worked
  // out from the position could miss tiles.
  for (float y : {0.0f, 200.0f, -150.0f, 0.0f}) {
    ScrollTo(y);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(PictureOn(i)) << i << " at " << y;
  }
}

}  // namespace
