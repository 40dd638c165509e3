// Glitter is worked out once for the page when its colour is chosen and copied through the mask
// afterwards: a glitter fill must look as the shader that worked it out per pixel made it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/canvas/PaintShader.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

namespace cb::test {
namespace {

// The glitter of one page pixel as the per-pixel shader worked it out (the look being held).
Color32 HeldGlitter(Color32 base, int x, int y, float rotation) {
  const uint32_t seed = static_cast<uint32_t>(rotation) + 1;
  const float radians = rotation * kPi / 180.0f, c = std::cos(radians), s = std::sin(radians);
  uint32_t h = static_cast<uint32_t>(x >> 1) * 0x8da6b343u ^ static_cast<uint32_t>(y >> 1) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  const float band = std::sin((x * c + y * s) * 0.02f);
  const int shade = static_cast<int>(band * 10.0f) + static_cast<int>(h & 63) - 36;
  auto channel = [shade](uint8_t v) {
    const int out = v + ((shade * (96 + v)) >> 7);
    return static_cast<uint8_t>(out < 0 ? 0 : out > 255 ? 255 : out);
  };
  Color32 out{channel(base.r), channel(base.g), channel(base.b), 255};
  auto mix = [](Color32 a, Color32 b, int w) {
    auto m = [w](uint8_t f, uint8_t t) { return static_cast<uint8_t>(f + (((static_cast<int>(t) - f) * w) >> 8)); };
    return Color32{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
  };
  const uint32_t spark = (h >> 8) & 1023;
  if (spark < 18) return mix(out, {255, 255, 255, 255}, 235);
  if (spark < 80) return mix(out, {255, 255, 240, 255}, 120);
  return out;
}

TEST(Glitter, AFillLooksAsThePerPixelShaderMadeIt) {
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  const int w = 320, h = 240;
  const Color32 page{250, 250, 245, 255};
  auto mask = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      mask->row(y)[x] = (x - 160) * (x - 160) + (y - 120) * (y - 120) < 100 * 100 ? Color32{255, 255, 255, 255} : Color32{};
  struct Case {
    Color colour;
    float rotation;
  };
  const Case cases[] = {{{0.85f, 0.3f, 0.6f, 1}, 17}, {{0.1f, 0.2f, 0.9f, 1}, 379}, {{1, 0.85f, 0.1f, 1}, 0}};
  for (const Case& c : cases) {
    auto material = Material::Create<PaintShader>();
    material->blend = BlendMode::Replace;
    material->SetTexture("_MaskTex", mask);
    material->SetColor("_Color", c.colour);
    material->SetFloat("_PaintMode", 1);
    material->SetFloat("_PlayMode", 0);
    material->SetFloat("_Rotation", c.rotation);
    RenderTexture target(w, h);
    target.Fill(page);
    renderer.MaterialPass(&target, target, *material);
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color32 want = mask->row(y)[x].r ? HeldGlitter(Color32::From(c.colour), x, y, c.rotation) : page;
        const Color32 got = target.GetPixel(x, y);
        worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b),
                          std::abs(want.a - got.a)});
      }
    EXPECT_LE(worst, 1) << "rotation " << c.rotation;
  }
}

}  // namespace
}  // namespace cb::test
