// Finishing a page: storing the artwork when the canvas is left, and restoring it when the
// picture is opened again, on a real full-size drawing coloured in a few regions; and the
// digest that tells which drawing a stored picture was coloured on.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/canvas/TextureStore.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/canvas/PageRig.h"

namespace {

constexpr int kW = 1080, kH = 1500;

cb::TexturePtr Outline() {
  auto result = cb::LoadPng(std::string(CRAYONBOX_SOURCE_DIR) + "/content/Origine/Animals/cat.png");
  return result.texture ? result.texture : std::make_shared<cb::Texture>(kW, kH);
}

std::string Folder() {
  std::string folder = (std::filesystem::temp_directory_path() / "crayonbox-finish-bench").string();
  cb::files::DeleteRecursive(folder);
  return folder;
}

// Colours bands of the page, as a child's fills would, keeping the outline's dark lines.
void Colour(cb::test::PageRig& rig) {
  cb::RenderTexture& page = *rig.painter->DrawRenderer;
  for (int y = 0; y < kH; ++y) {
    cb::Color32* row = page.row(y);
    const cb::Color32 paint{static_cast<uint8_t>(40 + (y / 150) * 20), 120, static_cast<uint8_t>(200 - (y / 150) * 15), 255};
    for (int x = 0; x < kW; ++x)
      if (row[x].r > 200 && (x / 270 + y / 300) % 2 == 0) row[x] = paint;
  }
}

void BM_StoreArtwork(benchmark::State& state) {
  const std::string folder = Folder();
  cb::TexturePtr outline = Outline();
  cb::test::PageRig rig(folder, kW, kH, outline.get());
  rig.Select(0, 5);
  rig.canvas->SetOutlineDigest(TextureStore::OutlineDigest(*outline));
  Colour(rig);
  for (auto _ : state) rig.painter->RenderYourArt();
  cb::files::DeleteRecursive(folder);
}
BENCHMARK(BM_StoreArtwork)->Unit(benchmark::kMillisecond);

void BM_OpenStoredArtwork(benchmark::State& state) {
  const std::string folder = Folder();
  cb::TexturePtr outline = Outline();
  cb::test::PageRig rig(folder, kW, kH, outline.get());
  rig.Select(0, 5);
  // The stored picture names this drawing: restoring it reads and compares the record.
  rig.canvas->SetOutlineDigest(TextureStore::OutlineDigest(*outline));
  Colour(rig);
  rig.painter->RenderYourArt();
  for (auto _ : state) {
    rig.painter->StarDrawing = false;
    rig.painter->StartRoutine(rig.painter->load());
    if (!rig.RunUntilReady()) {
      state.SkipWithError("the stored page was not restored");
      break;
    }
  }
  cb::files::DeleteRecursive(folder);
}
BENCHMARK(BM_OpenStoredArtwork)->Unit(benchmark::kMillisecond);

// Which drawing a page is: taken of the full-size line drawing each time a page opens.
void BM_OutlineDigest(benchmark::State& state) {
  cb::TexturePtr outline = Outline();
  for (auto _ : state) benchmark::DoNotOptimize(TextureStore::OutlineDigest(*outline));
}
BENCHMARK(BM_OutlineDigest)->Unit(benchmark::kMillisecond);

}  // namespace
