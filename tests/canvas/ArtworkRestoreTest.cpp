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

}  // namespace
}  // namespace cb
