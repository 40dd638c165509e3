// Leaving a page hands copies of it to the artwork writer's thread: what is stored is the page at
// the moment it was handed over (whatever is painted after), it is the very picture the finished
// panel shows, pictures land in the order they were handed over, and the outcome comes back on
// the main thread at the next frame (on a fixed clock). A picture that cannot be kept is told so.
#include <gtest/gtest.h>

#include <vector>

#include "app/canvas/ArtworkWriter.h"
#include "app/canvas/TextureStore.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/canvas/PageRig.h"
#include "tests/core/ScratchFolder.h"

namespace cb {
namespace {

// A page with a soft stripe pattern over its outline, different for each `seed`.
void Paint(test::PageRig& rig, int seed) {
  RenderTexture& page = *rig.painter->DrawRenderer;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      page.row(y)[x] = {static_cast<uint8_t>((x * 7 + seed * 40) & 255), static_cast<uint8_t>((y * 5 + seed) & 255),
                        static_cast<uint8_t>(seed * 60), static_cast<uint8_t>(x % 17 == 0 ? 252 : 255)};
  page.Apply();
}

TEST(ArtworkWriter, StoresThePageAsHandedOverAndAsTheFinishedPanelShowsIt) {
  test::ScratchFolder dir;
  auto outline = std::make_shared<Texture>(60, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) outline->SetPixel(x, y, (x + y) % 9 ? Color32{255, 255, 255, 255} : Color32{20, 20, 20, 255});
  test::PageRig rig(dir.path(), 60, 40, outline.get());
  rig.Select(2, 7);
  Paint(rig, 1);
  // The finished panel's picture: the page's finishing material rendered on the main thread.
  TexturePtr finished = rig.renderer->RenderToNewTexture(
      60, 40, [&](RenderTexture& target) { rig.renderer->MaterialPass(nullptr, target, *rig.painter->_FinalMaterial); });

  std::vector<bool> outcomes;
  ASSERT_TRUE(rig.painter->StoreYourArt([&outcomes](bool kept) { outcomes.push_back(kept); }));
  // Painting on after the hand-over changes nothing of what is stored.
  Paint(rig, 3);
  EXPECT_TRUE(outcomes.empty());
  rig.engine->RunFrame();  // the next frame start hears the outcome (a fixed clock waits for it)
  EXPECT_EQ(outcomes, std::vector<bool>{true});

  PngDecodeResult stored = LoadPng(TextureStore::ImagePath(*rig.engine, 2, 7));
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored.texture->width(), 60);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(stored.texture->GetPixel(x, y), finished->GetPixel(x, y)) << x << ", " << y;
  EXPECT_TRUE(files::Exists(TextureStore::DisplayPath(*rig.engine, 2, 7)));
}

TEST(ArtworkWriter, PicturesLandInTheirOrderAndFinishWaitsForAll) {
  test::ScratchFolder dir;
  test::PageRig rig(dir.path(), 40, 30);
  rig.Select(0, 4);
  std::vector<int> heard;
  for (int k = 0; k < 3; ++k) {
    rig.painter->DrawRenderer->Fill({static_cast<uint8_t>(50 * k), 100, 200, 255});
    ASSERT_TRUE(rig.painter->StoreYourArt([&heard, k](bool) { heard.push_back(k); }));
  }
  ArtworkWriter& writer = ArtworkWriter::Of(*rig.engine);
  EXPECT_EQ(writer.pending(), 3u);
  writer.Finish();
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(writer.pending(), 0u);
  // The last one handed over is the one on disk.
  EXPECT_EQ(LoadPng(TextureStore::ImagePath(*rig.engine, 0, 4)).texture->GetPixel(5, 5), (Color32{100, 100, 200, 255}));
}

TEST(ArtworkWriter, APictureThatCannotBeKeptIsToldSo) {
  test::ScratchFolder dir;
  test::PageRig rig(dir.path(), 40, 30);
  rig.Select(1, 1);
  // A folder where the picture should go: it cannot be replaced.
  ASSERT_TRUE(files::CreateFolders(TextureStore::ImagePath(*rig.engine, 1, 1)));
  rig.painter->DrawRenderer->Fill({0, 0, 255, 255});
  bool told = false, kept = true;
  ASSERT_TRUE(rig.painter->StoreYourArt([&](bool k) {
    told = true;
    kept = k;
  }));
  rig.engine->RunFrame();
  EXPECT_TRUE(told);
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace cb
