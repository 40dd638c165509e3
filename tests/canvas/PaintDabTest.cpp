// A brush dab written straight into the paint target (the rasteriser offers the target row)
// paints exactly what the shader's general path gives as a row of finished pixels: at the page's
// edges, half outside the region, over twinkle marks and where the glitter tile wraps; and both
// leave the pixels outside the region exactly as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/canvas/PaintShader.h"
#include "engine/render/Texture.h"

namespace cb {
namespace {

constexpr int kW = 640, kH = 240;

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  return x ^ (x >> 16);
}

// A painted page: any colours, some pixels carrying a twinkle mark (alpha 247..254).
void Scribble(RenderTexture& page) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t h = Mix(static_cast<uint32_t>(y * kW + x));
      const uint8_t a = (h >> 24) % 5 == 0 ? static_cast<uint8_t>(247 + (h >> 8) % 8) : 255;
      page.row(y)[x] = {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), a};
    }
}

// The region: the page but for a band with a ragged edge and a few holes, as a flood fill's
// mask has it around a line.
TexturePtr Region() {
  auto mask = std::make_shared<Texture>(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int edge = 300 + static_cast<int>(Mix(static_cast<uint32_t>(y)) % 7);
      const bool in = (x < edge || x >= 360) && (x + y) % 53 != 0;
      mask->row(y)[x] = in ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
    }
  return mask;
}

struct Dab {
  float cx, cy, side;
  bool inRegion = true;  // false: the dab lies wholly outside the region and paints nothing
};

// One dab laid as the rasteriser lays an axis-aligned quad: a span per row, clipped to the page,
// uv 0..1 over the quad. With `inPlace` the span offers the target row and the quad's rows.
void Paint(PaintShader& shader, RenderTexture& page, Dab dab, bool inPlace) {
  const float rx = dab.cx - dab.side / 2, ry = dab.cy - dab.side / 2;
  const int x0 = std::max(0, static_cast<int>(std::ceil(rx - 0.5f)));
  const int x1 = std::min(kW, static_cast<int>(std::ceil(rx + dab.side - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(ry - 0.5f)));
  const int y1 = std::min(kH, static_cast<int>(std::ceil(ry + dab.side - 0.5f)));
  const float du = 1.0f / dab.side, dv = 1.0f / dab.side;
  const Span::Rows rows{y0, y1, 0, ry, dv};
  SpanBuffer out;
  for (int y = y0; y < y1; ++y) {
    Span s;
    s.x = x0;
    s.y = y;
    s.count = x1 - x0;
    s.u = (x0 + 0.5f - rx) * du;
    s.v = (y + 0.5f - ry) * dv;
    s.du = du;
    s.dest = page.row(y) + x0;
    s.out = out;
    s.blend = BlendMode::Replace;
    if (inPlace) s.target = page.row(y) + x0, s.rows = &rows;
    shader.ShadeSpan(s);
    ASSERT_EQ(s.blended, inPlace);
    if (!inPlace) std::memcpy(page.row(y) + x0, s.ready ? s.ready : out.data(), static_cast<size_t>(s.count) * 4);
  }
}

TEST(PaintDab, WrittenInPlaceItPaintsWhatTheGeneralPathPaints) {
  const TexturePtr region = Region();
  std::vector<Dab> dabs = {
      {150.3f, 120.6f, 70},        // inside the region
      {1.2f, 3.7f, 70},            // over the top left corner
      {kW - 2.6f, kH - 0.4f, 70},  // over the bottom right corner
      {301.5f, 60.25f, 70},        // half outside the region
      {330.2f, 200.1f, 40, false},  // in the band outside it
      {290.0f, 180.0f, 25},        // the small brush, on the region's edge
      {77.77f, 33.3f, 25},
  };
  // Across the whole width, so that some spans cross the place where the glitter tile wraps.
  for (int x = 30; x < kW; x += 60) dabs.push_back({x + 0.37f, 150.8f, 70});
  for (const bool glitter : {false, true}) {
    SCOPED_TRACE(glitter ? "glitter" : "plain colour");
    for (const Dab& dab : dabs) {
      SCOPED_TRACE(::testing::Message() << "dab at " << dab.cx << ", " << dab.cy << ", side " << dab.side);
      RenderTexture general(kW, kH), inPlace(kW, kH);
      Scribble(general);
      Scribble(inPlace);
      auto material = Material::Create<PaintShader>();
      material->blend = BlendMode::Replace;
      material->SetTexture("_MaskTex", region);
      material->SetColor("_Color", {0.2f, 0.55f, 0.9f, 1});
      material->SetFloat("_PaintMode", 0);
      material->SetFloat("_PlayMode", glitter ? 0 : 1);
      material->SetFloat("_Rotation", 77);
      auto& shader = static_cast<PaintShader&>(material->shader());
      shader.Bind(*material, DrawContext{&general, kW, kH, nullptr});
      // Several dabs over each other, as a stroke lays them.
      for (int k = 0; k < 3; ++k) {
        const Dab moved{dab.cx + 3.1f * k, dab.cy + 0.7f * k, dab.side, dab.inRegion};
        Paint(shader, general, moved, false);
        Paint(shader, inPlace, moved, true);
      }
      RenderTexture before(kW, kH);
      Scribble(before);
      size_t differ = 0, painted = 0, outside = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          differ += !(general.row(y)[x] == inPlace.row(y)[x]);
          painted += !(general.row(y)[x] == before.row(y)[x]);
          // Outside the region the page stays exactly as it was, its twinkle marks included.
          if (region->row(y)[x].r == 0) outside += !(general.row(y)[x] == before.row(y)[x]);
        }
      EXPECT_EQ(differ, 0u);
      if (dab.inRegion) {
        EXPECT_GT(painted, 100u);
      } else {
        EXPECT_EQ(painted, 0u);
      }
      EXPECT_EQ(outside, 0u);
    }
  }
}

}  // namespace
}  // namespace cb
