// Storing the artwork: the two files written when the canvas is left, their sizes and format,
// the thumbnail's box average, replacing an earlier visit, and the odd-size thumbnail.
#include "app/canvas/TextureStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/canvas/TextureScales.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/canvas/PageRig.h"
#include "tests/core/ScratchFolder.h"

namespace cb {
namespace {

// A white page with a black frame and a black vertical line through its middle.
TexturePtr Outline(int w, int h) {
  auto t = std::make_shared<Texture>(w, h);
  t->Fill({255, 255, 255, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4 || (x >= w / 2 - 2 && x < w / 2 + 2)) t->SetPixel(x, y, {0, 0, 0, 255});
  return t;
}

// The colour type byte of a PNG file's header: 6 is RGBA.
int ColourType(const std::string& path) {
  auto bytes = files::ReadBytes(path);
  return bytes && bytes->size() > 25 ? (*bytes)[25] : -1;
}

void ExpectSamePixels(const Texture& a, const Texture& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y) && differing++ < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
  EXPECT_EQ(differing, 0);
}

class TextureStoreTest : public ::testing::Test {
 protected:
  test::ScratchFolder dir;
};

TEST_F(TextureStoreTest, LeavingAnUntouchedPageWritesTheCleanOutlineAndItsHalfSizeThumbnail) {
  TexturePtr outline = Outline(1080, 1500);
  test::PageRig rig(dir.path(), 1080, 1500, outline.get());
  rig.Select(1, 3);
  rig.painter->RenderYourArt();

  const std::string image = dir / "cache/My Works/1_image_3.png", display = dir / "cache/My Works/1_display_3.png";
  EXPECT_EQ(TextureStore::ImagePath(*rig.engine, 1, 3), image);
  EXPECT_EQ(TextureStore::DisplayPath(*rig.engine, 1, 3), display);
  PngDecodeResult full = LoadPng(image), half = LoadPng(display);
  ASSERT_TRUE(full) << full.error;
  ASSERT_TRUE(half) << half.error;
  EXPECT_EQ(ColourType(image), 6);
  EXPECT_EQ(ColourType(display), 6);
  ExpectSamePixels(*full.texture, *outline);
  ASSERT_EQ(half.texture->width(), 540);
  ASSERT_EQ(half.texture->height(), 750);
  // Upright: the line through the middle and the frame, with white between.
  EXPECT_EQ(half.texture->GetPixel(270, 375), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(half.texture->GetPixel(100, 600), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(half.texture->GetPixel(0, 0), (Color32{0, 0, 0, 255}));
  // The thumbnail is the box average of the stored picture, pixel for pixel.
  ExpectSamePixels(*half.texture,
                   *TextureScales::ResizeTexture(full.texture.get(), TextureScales::ImageFilterMode::Average, 540, 750));
  // Nothing else is left in the folder (no temporary names).
  EXPECT_EQ(files::ListFiles(dir / "cache/My Works", "*").size(), 2u);
}

TEST_F(TextureStoreTest, TheFinishedPictureShowsThePaintUnderTheOutline) {
  TexturePtr outline = Outline(64, 40);
  test::PageRig rig(dir.path(), 64, 40, outline.get());
  rig.painter->DrawRenderer->Fill({200, 40, 10, 255});
  rig.painter->RenderYourArt();
  PngDecodeResult full = LoadPng(dir / "cache/My Works/0_image_0.png");
  ASSERT_TRUE(full) << full.error;
  EXPECT_EQ(full.texture->GetPixel(10, 20), (Color32{200, 40, 10, 255}));
  EXPECT_EQ(full.texture->GetPixel(32, 20), (Color32{0, 0, 0, 255}));  // the line stays dark
}

TEST_F(TextureStoreTest, LeavingTwiceKeepsTheSecondVisitAndReplacesTheFilesByRename) {
  test::PageRig rig(dir.path(), 80, 60);
  rig.Select(2, 7);
  const std::string image = dir / "cache/My Works/2_image_7.png";
  rig.painter->DrawRenderer->Fill({255, 0, 0, 255});
  rig.painter->RenderYourArt();
  // A second name for the first visit's file: an in-place rewrite would change it too.
  ASSERT_EQ(::link(image.c_str(), (dir / "first.png").c_str()), 0);

  rig.painter->DrawRenderer->Fill({0, 0, 255, 255});
  rig.painter->RenderYourArt();
  EXPECT_EQ(LoadPng(image).texture->GetPixel(5, 5), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(LoadPng(dir / "cache/My Works/2_display_7.png").texture->GetPixel(5, 5), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(LoadPng(dir / "first.png").texture->GetPixel(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(files::ListFiles(dir / "cache/My Works", "*").size(), 2u);
}

TEST_F(TextureStoreTest, AnOddPictureGetsATruncatedHalfSizeThumbnail) {
  test::PageRig rig(dir.path(), 8, 8);
  auto picture = std::make_shared<Texture>(1079, 1499);
  picture->Fill({10, 20, 30, 255});
  ASSERT_TRUE(TextureStore::WriteTextureToFile(*rig.engine, "odd_image", picture.get()));
  ASSERT_TRUE(TextureStore::WriteCompressedTexture(*rig.engine, "odd_display", picture.get()));
  PngDecodeResult full = LoadPng(dir / "cache/My Works/odd_image.png"), half = LoadPng(dir / "cache/My Works/odd_display.png");
  ASSERT_TRUE(full && half);
  EXPECT_EQ(full.texture->width(), 1079);
  EXPECT_EQ(full.texture->height(), 1499);
  EXPECT_EQ(half.texture->width(), 539);
  EXPECT_EQ(half.texture->height(), 749);
  EXPECT_EQ(half.texture->GetPixel(538, 748), (Color32{10, 20, 30, 255}));
}

TEST_F(TextureStoreTest, NoTextureWritesNothingAndAFolderThatCannotBeMadeIsNoFailureOfTheCaller) {
  test::PageRig rig(dir.path(), 8, 8);
  EXPECT_FALSE(TextureStore::WriteTextureToFile(*rig.engine, "none", nullptr));
  EXPECT_FALSE(TextureStore::WriteCompressedTexture(*rig.engine, "none", nullptr));
  EXPECT_FALSE(TextureStore::WriteArtwork(*rig.engine, "none", "none_display", nullptr));
  EXPECT_FALSE(files::Exists(dir / "cache/My Works"));

  // The cache folder is a plain file: the artwork cannot be stored, and leaving goes on.
  ASSERT_TRUE(files::WriteBytes(dir / "cache", "x", 1));
  rig.painter->RenderYourArt();
  EXPECT_FALSE(files::Exists(dir / "cache/My Works"));
}

}  // namespace
}  // namespace cb
