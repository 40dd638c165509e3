// Late pictures: a picture comes at once at its size, clear, and its pixels are in place at the
// start of the next frame on a fixed clock; a file that is no picture comes as nothing, and one
// whose pixels turn out broken stays clear and is told of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/render/LatePictures.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "tests/core/ScratchFolder.h"
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

TEST(LatePictures, PixelsArriveAtTheNextFrameStartAndBrokenFilesAreToldOf) {
  test::ScratchFolder dir;
  Texture picture(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) picture.SetPixel(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 12), 90, 255});
  std::vector<uint8_t> png = EncodePng(picture);
  ASSERT_TRUE(files::WriteFileAtomic(dir / "good.png", png));
  // A true header over pixels cut short.
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  ASSERT_TRUE(files::WriteFileAtomic(dir / "cut.png", cut));
  ASSERT_TRUE(files::WriteFileAtomic(dir / "text.png", std::string("not a picture")));

  LatePictures late(/*waitEachFrame=*/true);
  std::vector<std::string> told;
  late.failed = [&told](const std::string& path, const std::string&) { told.push_back(path); };
  std::string error;
  TexturePtr good = late.Load(dir / "good.png", error);
  TexturePtr broken = late.Load(dir / "cut.png", error);
  ASSERT_TRUE(good && broken);
  EXPECT_EQ(good->width(), 30);
  EXPECT_EQ(good->height(), 20);
  EXPECT_EQ(good->GetPixel(5, 5), (Color32{0, 0, 0, 0}));  // clear until the frame starts
  EXPECT_TRUE(good->awaitingPixels());
  EXPECT_EQ(late.Load(dir / "text.png", error), nullptr);
  EXPECT_EQ(late.Load(dir / "missing.png", error), nullptr);

  const uint64_t version = good->version();
  late.OnFrameStart();
  EXPECT_EQ(late.pending(), 0u);
  EXPECT_GT(good->version(), version);  // what shows it draws it again
  EXPECT_FALSE(good->awaitingPixels());
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(good->GetPixel(x, y), picture.GetPixel(x, y));
  EXPECT_EQ(broken->GetPixel(5, 5), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(told, std::vector<std::string>{dir / "cut.png"});
}

TEST(LatePictures, APictureOnItsWayDrawsNothingAndShowsOnceItArrives) {
  test::ScratchFolder dir;
  Texture picture(8, 8);
  picture.Fill({200, 40, 40, 255});
  ASSERT_TRUE(files::WriteFileAtomic(dir / "red.png", EncodePng(picture)));
  Engine engine{test::QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  LatePictures late(/*waitEachFrame=*/true);
  std::string error;
  TexturePtr red = late.Load(dir / "red.png", error);
  ASSERT_TRUE(red);
  RenderTexture target(40, 40);
  target.Fill({10, 20, 30, 255});
  Quad quad;
  quad.corners[0] = {4, 4};
  quad.corners[1] = {4, 36};
  quad.corners[2] = {36, 36};
  quad.corners[3] = {36, 4};
  DrawOptions options;
  options.texture = red.get();
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
    options.blendOverride = true;
    options.blend = blend;
    renderer.DrawQuad(target, quad, options);
    EXPECT_EQ(target.GetPixel(20, 20), (Color32{10, 20, 30, 255}));
  }
  late.OnFrameStart();
  options.blendOverride = false;
  renderer.DrawQuad(target, quad, options);
  EXPECT_EQ(target.GetPixel(20, 20), (Color32{200, 40, 40, 255}));
}

}  // namespace
}  // namespace cb
