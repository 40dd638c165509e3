// Renderer benchmarks at the canvas's and the screen's real sizes: whole-target passes and
// copies, brush dabs through the mesh queue, PNG files of a coloured page, and a UI frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/RenderBenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

namespace cb {
namespace {

constexpr int kW = 1080, kH = 1500;

using bench::QuietOptions;

// A coloured line drawing: white page, flat colour regions, black curves over them.
std::shared_ptr<RenderTexture> ColouredPage() {
  auto t = std::make_shared<RenderTexture>(kW, kH);
  const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
  const Color32 palette[] = {{230, 60, 60, 255}, {60, 160, 230, 255}, {250, 210, 60, 255}, {90, 200, 110, 255}};
  struct Blob { float x, y, r; };
  const Blob blobs[] = {{300, 400, 180}, {760, 380, 150}, {540, 900, 260}, {250, 1250, 140}, {850, 1200, 170}};
  for (int y = 0; y < kH; ++y) {
    Color32* row = t->row(y);
    for (int x = 0; x < kW; ++x) {
      Color32 c = white;
      for (int i = 0; i < 5; ++i) {
        const float dx = x - blobs[i].x, dy = y - blobs[i].y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Colour first, outline second, so the black ring covers the rim on both sides: with r =
        // 180 it takes distances between 177 and 183. There are four colours for five shapes, so i
        // = 4 wraps round to palette[0].
        if (d < blobs[i].r) c = palette[i % 4];
        if (std::fabs(d - blobs[i].r) < 3) c = black;  // outline of each shape
      }
      // A few wavy strokes across the page.
      for (int k = 0; k < 4; ++k) {
        // k sets both the height and the phase: the strokes centre on rows 200, 570, 940 and 1310
        // and swing 60 rows either way. They are tested after the shapes and so run over them.
        const float cy = 200 + k * 370 + 60 * std::sin(x * 0.012f + k);
        if (std::fabs(y - cy) < 2.5f) c = black;
      }
      row[x] = c;
    }
  }
  return t;
}

// The paint pass's shape: colour where the mask is white, the page elsewhere, lines kept.
class ThreeTextureShader final : public Shader {
 public:
  // Keeps bare pointers and the target size for ShadeSpan, which is not handed the material, so
  // the textures must outlive the spans drawn with them.
  void Bind(const Material& m, const DrawContext& c) override {
    mask_ = m.GetTexture("_MaskTex").get();
    outline_ = m.GetTexture("_OutlineTex").get();
    source_ = c.source;
    w_ = c.targetWidth;
    h_ = c.targetHeight;
    color_ = Color32::From(m.GetColor("_Color"));
  }
  void ShadeSpan(const Span& s) override {
    // One buffer for each sampled texture, because the loop below reads all three side by side.
    SpanBuffer a, b, d;
    const Color32* mask = SampleSpanAtPixels(*mask_, s, w_, h_, a);
    const Color32* line = SampleSpanAtPixels(*outline_, s, w_, h_, b);
    const Color32* src = SampleSpan(*source_, s, d);
    const uint32_t cr = color_.r, cg = color_.g, cb = color_.b;
    Color32* __restrict out = s.out;
    const int n = s.count;
    for (int i = 0; i < n; ++i) {
      // Inside the region: the colour, darkened by the outline's lines; outside: the page.
      const uint32_t inside = LoadPixel32(mask + i) & 0xFFu;
      // Adding 1 turns 0..255 into 1..256, so a shift by 8 can stand in for a division: for a
      // colour channel of 200, a white line texel gives 200 * 256 >> 8 = 200, a grey one of 127
      // gives 100, and a black one gives 0.
      const uint32_t dark = (LoadPixel32(line + i) & 0xFFu) + 1;
      const uint32_t painted = ((cr * dark) >> 8) | (((cg * dark) >> 8) << 8) | (((cb * dark) >> 8) << 16) | 0xFF000000u;
      // A non-zero red in the mask counts as inside, however small, so the region's edge is hard.
      // Painted pixels come out opaque whatever alpha _Color has.
      StorePixel32(out + i, inside ? painted : LoadPixel32(src + i));
    }
  }

 private:
  const Texture *mask_ = nullptr, *outline_ = nullptr, *source_ = nullptr;
  int w_ = 1, h_ = 1;
  Color32 color_;
};

class DabShader final : public Shader {
 public:
  void Bind(const Material& m, const DrawContext& c) override {
    mask_ = m.GetTexture("_MaskTex").get();
    w_ = c.targetWidth;
    h_ = c.targetHeight;
    color_ = Color32::From(m.GetColor("_Color"));
  }
  void ShadeSpan(const Span& s) override {
    SpanBuffer a;
    const Color32* mask = SampleSpanAtPixels(*mask_, s, w_, h_, a);
    // The brush's falloff first (plain float math, vectorises), then the mask and colour.
    const float dy2 = (s.v * 2 - 1) * (s.v * 2 - 1), u0 = s.u * 2 - 1, du = s.du * 2;
    // Holds one falloff value per pixel, so s.count must not go past kMaxSpanLength.
    float k[kMaxSpanLength];
    for (int i = 0; i < s.count; ++i) {
      const float u = u0 + du * static_cast<float>(i);
      // With u and v remapped from 0..1 to -1..1, u * u + dy2 is the squared distance from the
      // dab's centre. 1020 is 4 * 255: up to a squared distance of 0.75 the value clamps to 255,
      // at 0.9 it is about 102, and from 1 outwards it is 0. The lower clamp also matters for the
      // cast below, as converting a negative float to uint32_t is undefined.
      k[i] = std::min(255.0f, std::max(0.0f, (1 - (u * u + dy2)) * 1020));
    }
    // Whole pixels as 32-bit words (red in the low byte) so that the loop vectorises.
    const uint32_t rgb = LoadPixel32(&color_) & 0x00FFFFFFu;
    Color32* __restrict out = s.out;
    const Color32* __restrict m = mask;
    const int n = s.count;
    for (int i = 0; i < n; ++i) {
      // Falloff times mask, scaled back to a byte: k = 102 under a white mask stays 102 * 256 >> 8
      // = 102, while under a black one even k = 255 gives 255 * 1 >> 8 = 0.
      const uint32_t a = (static_cast<uint32_t>(k[i]) * ((LoadPixel32(m + i) & 0xFFu) + 1u)) >> 8;
      StorePixel32(out + i, rgb | (a << 24));
    }
  }

 private:
  const Texture* mask_ = nullptr;
  int w_ = 1, h_ = 1;
  Color32 color_;
};

// A checkerboard of 200 px squares with a clear one at (0, 0): x = 250, y = 50 gives 1 + 0, which
// is odd, so white. The page is not a multiple of 200 either way, so the last column is 80 px wide
// and the last row 100 px high.
TexturePtr MaskTexture() {
  auto mask = std::make_shared<Texture>(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      mask->row(y)[x] = (x / 200 + y / 200) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
  return mask;
}

void BM_MaterialPass(benchmark::State& state) {
  Engine engine(QuietOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  auto target = ColouredPage();
  // A page of its own, not the target: the painted pixels then depend on mask, colour and outline
  // and not on what earlier iterations left, so repeated passes do the same work.
  auto outline = ColouredPage();
  auto material = Material::Create<ThreeTextureShader>();
  material->blend = BlendMode::Replace;
  material->SetTexture("_MaskTex", MaskTexture());
  material->SetTexture("_OutlineTex", outline);
  material->SetColor("_Color", {0.2f, 0.6f, 0.9f, 1});
  for (auto _ : state) {
    renderer.MaterialPass(target.get(), *target, *material);
    benchmark::DoNotOptimize(target->pixels());
  }
}
BENCHMARK(BM_MaterialPass)->Unit(benchmark::kMillisecond);

// The stretches the canvas makes: a half-size stored page or thumbnail up to the page, and a
// page up to a tablet's larger drawing area.
void BM_StretchCopy(benchmark::State& state) {
  Engine engine(QuietOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  auto page = ColouredPage();
  // The arguments are source width and height, then target width and height. Both sets keep the
  // page's proportions, scaling by 2 and by 4/3.
  RenderTexture source(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  renderer.Blit(*page, source);
  RenderTexture target(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
  for (auto _ : state) {
    renderer.Blit(source, target);
    benchmark::DoNotOptimize(target.pixels());
  }
}
BENCHMARK(BM_StretchCopy)->Args({540, 750, 1080, 1500})->Args({1080, 1500, 1440, 2000})->Unit(benchmark::kMillisecond);

// A picture turned by 30 degrees onto a tablet's screen, drawn at a size (the last two values):
// at its own size, as a panel or a book's tile spinning in draws from its picture, and a small
// picture enlarged as a panel's own art is.
void BM_TurnedPicture(benchmark::State& state) {
  Engine engine(QuietOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  auto page = ColouredPage();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const float drawnW = static_cast<float>(state.range(2)), drawnH = static_cast<float>(state.range(3));
  auto picture = std::make_shared<RenderTexture>(w, h);
  renderer.Blit(*page, *picture);
  RenderTexture screen(1440, 2560);
  Quad quad;
  const float c = std::cos(0.5236f), s = std::sin(0.5236f);
  const Vector2 centre{720, 1280}, local[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  for (int i = 0; i < 4; ++i) {
    const float x = local[i].x * drawnW, y = local[i].y * drawnH;
    quad.corners[i] = centre + Vector2{c * x - s * y, s * x + c * y};
  }
  DrawOptions options;
  options.texture = picture.get();
  for (auto _ : state) {
    renderer.DrawQuad(screen, quad, options);
    benchmark::DoNotOptimize(screen.pixels());
  }
  state.counters["ns/px"] = benchmark::Counter(static_cast<double>(drawnW) * drawnH, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_TurnedPicture)
    ->Args({200, 200, 200, 200})
    ->Args({672, 906, 672, 906})
    ->Args({1253, 1280, 1253, 1280})
    ->Args({470, 480, 1253, 1280})
    ->Unit(benchmark::kMillisecond);

void BM_Dabs60(benchmark::State& state) {
  Engine engine(QuietOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  Camera* camera = bench::DabCamera(engine, ColouredPage(), kH / 2.0f);
  const Mesh dab = bench::DabQuad(70);
  auto material = Material::Create<DabShader>();
  material->SetTexture("_MaskTex", MaskTexture());
  material->SetColor("_Color", {0.9f, 0.3f, 0.4f, 1});
  for (auto _ : state) bench::DrawDabs60(renderer, dab, material, *camera);
}
BENCHMARK(BM_Dabs60)->Unit(benchmark::kMillisecond);

void BM_PngEncode(benchmark::State& state) {
  auto page = ColouredPage();
  size_t bytes = 0;
  for (auto _ : state) bytes = EncodePng(*page, PngSpeed::Fast).size();
  // The file size is reported beside the time so that this run and the default-speed one below can
  // be compared on both.
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

void BM_PngEncodeDefault(benchmark::State& state) {
  auto page = ColouredPage();
  size_t bytes = 0;
  for (auto _ : state) bytes = EncodePng(*page, PngSpeed::LibraryDefault).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncodeDefault)->Unit(benchmark::kMillisecond);

void BM_PngDecode(benchmark::State& state) {
  // Encoded once, outside the loop, so that the timing covers decoding alone.
  const std::vector<uint8_t> file = EncodePng(*ColouredPage(), PngSpeed::Fast);
  for (auto _ : state) {
    PngDecodeResult r = DecodePng(file);
    benchmark::DoNotOptimize(r.texture.get());
  }
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);

std::string BenchFontPath() {
  const std::string bundled = std::string(CRAYONBOX_SOURCE_DIR) + "/content/Fonts/Font.ttf";
  if (std::filesystem::exists(bundled)) return bundled;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void BM_UiFrame(benchmark::State& state) {
  Engine engine(QuietOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  RenderTexture& screen = renderer.screen();
  // A 300×300 picture with soft transparent edges, like a button or a tile.
  Texture tile(300, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      const float dx = (x - 150) / 150.0f, dy = (y - 150) / 150.0f;
      // Opaque up to a squared distance of 2/3 from the middle, then fading to nothing at 1: at
      // 0.8 the value is 0.6. The corners, near 2, would go negative without the clamp.
      const float k = Clamp01((1 - (dx * dx + dy * dy)) * 3);
      tile.row(y)[x] = {static_cast<uint8_t>(x * 255 / 300), static_cast<uint8_t>(y * 255 / 300), 200,
                        static_cast<uint8_t>(k * 255)};
    }
  FontPtr font = Font::Load(BenchFontPath());
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  char labels[20][32];
  // Formatted ahead of the loop so that the frame's time holds text drawing but no string
  // building.
  for (int i = 0; i < 20; ++i) std::snprintf(labels[i], sizeof labels[i], "Colour %d coins", i * 5);
  DrawOptions options;
  options.texture = &tile;
  for (auto _ : state) {
    // Without a fresh background the soft edges would blend over the previous frame's pictures.
    screen.Fill({240, 236, 228, 255});
    for (int i = 0; i < 40; ++i) {
      // Pictures are laid out at other sizes than their files: 300 px art drawn at 240 to 330.
      const float side = static_cast<float>(240 + (i % 4) * 30);
      // Four columns 260 px apart and ten rows 160 px apart. The pictures are taller than a row
      // step, so neighbouring rows overlap and the blending has earlier pictures beneath it.
      const float x = static_cast<float>((i % 4) * 260 + 10), y = static_cast<float>((i / 4) * 160 + 40);
      Quad q;
      q.corners[0] = {x, y};
      q.corners[1] = {x, y + side};
      q.corners[2] = {x + side, y + side};
      q.corners[3] = {x + side, y};
      renderer.DrawQuad(screen, q, options);
    }
    for (int i = 0; i < 20; ++i) {
      // Two columns and ten rows, drawn after the pictures so the text lies on top: i = 5 lands at
      // x = 540, y = 380.
      const Rect rect{static_cast<float>((i % 2) * 540), static_cast<float>((i / 2) * 190), 540, 80};
      font->Draw(screen, labels[i], 44, Color::Black(), rect, TextAlign::MiddleCenter);
    }
    benchmark::DoNotOptimize(screen.pixels());
  }
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cb
