// Finishing a page: storing the artwork when the canvas is left, and restoring it when the
// picture is opened again, on a real full-size drawing coloured in a few regions; and the
// digest that tells which drawing a stored picture was coloured on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "app/canvas/ArtworkWriter.h"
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

// Glitter over the coloured bands: flakes in the colour, about one pixel in fifty a twinkling
// mark, as a glitter fill lays them (and as hard to pack as a real glittered page).
void Glitter(cb::test::PageRig& rig) {
  cb::RenderTexture& page = *rig.painter->DrawRenderer;
  uint32_t h = 2463534242u;
  for (int y = 0; y < kH; ++y) {
    cb::Color32* row = page.row(y);
    for (int x = 0; x < kW; ++x) {
      h ^= h << 13;
      h ^= h >> 17;
      h ^= h << 5;
      if (row[x].r > 200 && (x / 270 + y / 300) % 2 == 1) {
        const int shade = static_cast<int>(h & 63) - 32;
        row[x] = {static_cast<uint8_t>(std::clamp(230 + shade, 0, 255)), static_cast<uint8_t>(std::clamp(190 + shade, 0, 255)),
                  static_cast<uint8_t>(std::clamp(60 + shade / 2, 0, 255)),
                  static_cast<uint8_t>(((h >> 8) % 50) == 0 ? 255 - (1 + (h >> 16) % 8) : 255)};
      }
    }
  }
  page.Apply();
}

// A page coloured in bands and glitter, as the app stores it when the canvas is left.
struct StoredPage {
  std::string folder = Folder();
  cb::TexturePtr outline = Outline();
  cb::test::PageRig rig{folder, kW, kH, outline.get()};
  StoredPage() {
    rig.Select(0, 5);
    rig.canvas->SetOutlineDigest(TextureStore::OutlineDigest(*outline));
    Colour(rig);
    Glitter(rig);
  }
  ~StoredPage() { cb::files::DeleteRecursive(folder); }
};

// Storing the artwork until both files are on disk (the writer's thread does the work).
void BM_StoreArtwork(benchmark::State& state) {
  StoredPage page;
  for (auto _ : state) page.rig.painter->RenderYourArt();
}
BENCHMARK(BM_StoreArtwork)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frame that leaves the page pays: the page handed to the writer (its two copies).
void BM_StoreHandOver(benchmark::State& state) {
  StoredPage page;
  for (auto _ : state) {
    page.rig.painter->StoreYourArt(nullptr);
    state.PauseTiming();
    ArtworkWriter::Of(*page.rig.engine).Finish();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreHandOver)->Unit(benchmark::kMillisecond);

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
