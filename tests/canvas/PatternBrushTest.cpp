// The pattern brush scales its tile to the brush: a small dab in a small region shows whole
// motifs, not a fragment of one; the biggest brush shows the tile at its own size.
#include <gtest/gtest.h>

#include "app/canvas/PaintShader.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

// How many of the tile's columns (its red values) a dab of `side` pixels moves on by per pixel of
// the page, along its middle row: 1 when the tile is drawn at its own size.
float TileColumnsPerPixel(int side) {
  Engine engine(test::QuietEngineOptions());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  auto tile = std::make_shared<Texture>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) tile->SetPixel(x, y, {static_cast<uint8_t>(x), 0, 0, 255});
  RenderTexture page(400, 400, "page");
  page.Fill({255, 255, 255, 255});
  MaterialPtr paint = Material::Create<PaintShader>();
  paint->SetTexture("_MaskTex", WhiteTexture());
  paint->SetTexture("_PatterneTex", tile);
  paint->SetFloat("_PaintMode", 0);
  paint->SetFloat("_PlayMode", 4);
  const float lo = 200 - side / 2.0f, hi = 200 + side / 2.0f;
  Quad quad;
  quad.corners[0] = {lo, lo};
  quad.corners[1] = {lo, hi};
  quad.corners[2] = {hi, hi};
  quad.corners[3] = {hi, lo};
  DrawOptions draw;
  draw.material = paint.get();
  renderer.DrawQuad(page, quad, draw);
  int steps = 0, moved = 0;
  for (int x = 1; x < 400; ++x) {
    Color32 a = page.GetPixel(x - 1, 200), b = page.GetPixel(x, 200);
    // Both in the dab's opaque core (the page is white, the rim blends with it), not across
    // the tile's wrap.
    if (a.g != 0 || b.g != 0 || b.r < a.r) continue;
    moved += b.r - a.r;
    ++steps;
  }
  return steps ? static_cast<float>(moved) / steps : 0;
}

TEST(PatternBrush, TheTileFollowsTheBrushSize) {
  // The smallest brush (25 px): the tile is drawn about four brushes wide (100 px), so the
  // dab holds about one of its motifs (a tile holds about four a side).
  EXPECT_NEAR(TileColumnsPerPixel(25), 256.0f / 100, 0.2f);
  // The biggest brush (70 px) shows the tile as drawn.
  EXPECT_NEAR(TileColumnsPerPixel(70), 1.0f, 0.05f);
}

}  // namespace
}  // namespace cb
