// Reopening a picture: the stored artwork comes back into the paint target, stretched when it
// was stored at another size, and a file that is not a picture opens a clean page and is left
// exactly as it was.
#include <gtest/gtest.h>

#include "app/canvas/TextureStore.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/canvas/PageRig.h"
#include "tests/core/ScratchFolder.h"

namespace cb {
namespace {

class ArtworkRestoreTest : public ::testing::Test {
 protected:
  ArtworkRestoreTest() : rig(dir.path(), 80, 60, Outline().get()) { rig.Select(0, 4); }

  static TexturePtr Outline() {
    auto t = std::make_shared<Texture>(80, 60);
    t->Fill({255, 255, 255, 255});
    for (int y = 0; y < 60; ++y) t->SetPixel(40, y, {0, 0, 0, 255});
    return t;
  }

  bool Reopen() {
    rig.painter->StarDrawing = false;
    rig.painter->StartRoutine(rig.painter->load());
    return rig.RunUntilReady();
  }

  test::ScratchFolder dir;
  test::PageRig rig;
};

TEST_F(ArtworkRestoreTest, AStoredPageComesBackPixelForPixel) {
  RenderTexture& page = *rig.painter->DrawRenderer;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      if (x != 40) page.SetPixel(x, y, {static_cast<uint8_t>(3 * x), static_cast<uint8_t>(4 * y), 77, 255});
  rig.painter->RenderYourArt();
  TexturePtr stored = LoadPng(TextureStore::ImagePath(*rig.engine, 0, 4)).texture;
  ASSERT_TRUE(stored);

  page.Fill({0, 0, 0, 0});
  ASSERT_TRUE(Reopen());
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(page.GetPixel(x, y), stored->GetPixel(x, y)) << x << ", " << y;
}

TEST_F(ArtworkRestoreTest, AnArtworkStoredAtAnotherSizeIsStretchedOverThePage) {
  // Stored on a device with a drawing area half as large: red left half, blue right half.
  auto small = std::make_shared<Texture>(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) small->SetPixel(x, y, x < 20 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  ASSERT_TRUE(files::CreateFolders(TextureStore::filePath(*rig.engine)));
  ASSERT_TRUE(files::WriteFileAtomic(TextureStore::ImagePath(*rig.engine, 0, 4), EncodePng(*small)));

  ASSERT_TRUE(Reopen());
  const RenderTexture& page = *rig.painter->DrawRenderer;
  EXPECT_EQ(page.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(page.GetPixel(30, 59), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(page.GetPixel(50, 0), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(page.GetPixel(79, 59), (Color32{0, 0, 255, 255}));
}

struct Unreadable {
  const char* what;
  std::vector<uint8_t> bytes;
};

std::vector<Unreadable> UnreadableFiles() {
  auto picture = std::make_shared<Texture>(80, 60);
  picture->Fill({9, 99, 199, 255});
  std::vector<uint8_t> png = EncodePng(*picture);
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> garbage;
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<uint8_t>(i * 37 + 11));
  return {{"garbage", garbage}, {"truncated", truncated}, {"empty", {}}};
}

TEST_F(ArtworkRestoreTest, AnUnreadableArtworkOpensACleanPageAndIsLeftAsItWas) {
  const std::string path = TextureStore::ImagePath(*rig.engine, 0, 4);
  ASSERT_TRUE(files::CreateFolders(TextureStore::filePath(*rig.engine)));
  for (const Unreadable& file : UnreadableFiles()) {
    SCOPED_TRACE(file.what);
    ASSERT_TRUE(files::WriteFileAtomic(path, file.bytes));
    rig.painter->DrawRenderer->Fill({1, 2, 3, 4});
    ASSERT_TRUE(Reopen());
    const RenderTexture& page = *rig.painter->DrawRenderer;
    EXPECT_EQ(page.GetPixel(10, 10), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(page.GetPixel(40, 10), (Color32{0, 0, 0, 255}));
    for (int i = 0; i < 5; ++i) rig.engine->RunFrame();
    EXPECT_EQ(files::ReadBytes(path).value_or(std::vector<uint8_t>{42}), file.bytes);
  }
  // Until the page is stored again, which replaces it with a real picture.
  rig.painter->RenderYourArt();
  EXPECT_TRUE(LoadPng(path));
}

// A page redrawn in a later content pack keeps its index. The stored picture names the drawing
// it was coloured on; over another drawing it is kept aside, whole, and the page opens clean.
TEST_F(ArtworkRestoreTest, AnArtworkColouredOnAnEarlierDrawingIsKeptAsideAndThePageOpensClean) {
  const std::string image = TextureStore::ImagePath(*rig.engine, 0, 4);
  const std::string display = TextureStore::DisplayPath(*rig.engine, 0, 4);
  const std::string aside = TextureStore::AsideFolder(*rig.engine);
  TexturePtr redrawn = Outline();
  for (int y = 0; y < 60; ++y) redrawn->SetPixel(20, y, {0, 0, 0, 255});
  const std::string before = TextureStore::OutlineDigest(*Outline()), after = TextureStore::OutlineDigest(*redrawn);
  ASSERT_NE(before, after);
  EXPECT_EQ(before.rfind("80x60 ", 0), 0u) << before;
  EXPECT_EQ(before.size(), 6u + 64u);

  RenderTexture& page = *rig.painter->DrawRenderer;
  auto colourAndStore = [&](Color32 colour) {
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x)
        if (x != 40) page.SetPixel(x, y, colour);
    ASSERT_TRUE(rig.painter->RenderYourArt());
  };
  rig.canvas->SetOutlineDigest(before);
  colourAndStore({200, 10, 10, 255});
  std::optional<std::vector<uint8_t>> first = files::ReadBytes(image);
  ASSERT_TRUE(first);
  EXPECT_EQ(ReadPngText(*first, TextureStore::OutlineKey), before);
  // The same drawing: the colours come back.
  page.Fill({0, 0, 0, 0});
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(page.GetPixel(10, 10), (Color32{200, 10, 10, 255}));

  // Redrawn: a clean page, the old picture kept byte for byte, its thumbnail gone with it.
  rig.canvas->SetOutlineDigest(after);
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(page.GetPixel(10, 10), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(page.GetPixel(40, 10), (Color32{0, 0, 0, 255}));
  EXPECT_FALSE(files::Exists(image));
  EXPECT_FALSE(files::Exists(display));
  EXPECT_EQ(files::ReadBytes(aside + "0_image_4.png"), first);
  // The new colours are stored for the new drawing; a second redraw keeps both old pictures.
  colourAndStore({10, 200, 10, 255});
  EXPECT_EQ(ReadPngText(*files::ReadBytes(image), TextureStore::OutlineKey), after);
  rig.canvas->SetOutlineDigest(before);
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(page.GetPixel(10, 10), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(files::ReadBytes(aside + "0_image_4.png"), first);
  ASSERT_TRUE(files::Exists(aside + "0_image_4-2.png"));
  EXPECT_EQ(LoadPng(aside + "0_image_4-2.png").texture->GetPixel(10, 10), (Color32{10, 200, 10, 255}));
}

// Pictures stored before they named their drawing open as they always did, and name it at
// their next store; so does a page opened without its full-size drawing.
TEST_F(ArtworkRestoreTest, AnArtworkThatNamesNoDrawingOpensWithItsColours) {
  auto picture = std::make_shared<Texture>(80, 60);
  picture->Fill({9, 99, 199, 255});
  ASSERT_TRUE(files::CreateFolders(TextureStore::filePath(*rig.engine)));
  const std::string image = TextureStore::ImagePath(*rig.engine, 0, 4);
  ASSERT_TRUE(files::WriteFileAtomic(image, EncodePng(*picture)));
  for (const std::string& digest : {std::string(), TextureStore::OutlineDigest(*Outline())}) {
    rig.canvas->SetOutlineDigest(digest);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(rig.painter->DrawRenderer->GetPixel(10, 10), (Color32{9, 99, 199, 255}));
  }
  ASSERT_TRUE(rig.painter->RenderYourArt());
  EXPECT_EQ(ReadPngText(*files::ReadBytes(image), TextureStore::OutlineKey), TextureStore::OutlineDigest(*Outline()));
  EXPECT_FALSE(files::Exists(TextureStore::AsideFolder(*rig.engine)));
}

}  // namespace
}  // namespace cb
