// The display keeps the page as stretched on the screen: what it draws from what it kept must be,
// pixel for pixel, what sampling the page afresh draws, through glitter painted, a dab painted
// (a part of the paint marked), the whole paint replaced, the outline redrawn, the twinkle
// moving, and the page drawn at another size or place; and until the paint marks a change, the
// kept page is what is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "app/canvas/DisplayShader.h"
#include "app/canvas/PaintShader.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

namespace cb::test {
namespace {

MaterialPtr GlitterFill(const TexturePtr& mask, Color colour) {
  auto material = Material::Create<PaintShader>();
  material->blend = BlendMode::Replace;
  material->SetTexture("_MaskTex", mask);
  material->SetColor("_Color", colour);
  material->SetFloat("_PaintMode", 1);
  material->SetFloat("_PlayMode", 0);
  material->SetFloat("_Rotation", 11);
  return material;
}

int Differing(const Texture& a, const Texture& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += !(a.row(y)[x] == b.row(y)[x]);
  return n;
}

struct Display {
  MaterialPtr material = Material::Create<DisplayShader>();
  DisplayShader& shader() { return static_cast<DisplayShader&>(material->shader()); }
};

TEST(DrawnPage, DrawsWhatSamplingThePageAfreshDraws) {
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  const int w = 200, h = 300;
  auto paint = std::make_shared<RenderTexture>(w, h);
  paint->Fill({250, 250, 245, 255});
  auto outline = std::make_shared<RenderTexture>(w, h);
  outline->Fill({255, 255, 255, 255});
  for (int y = 0; y < h; ++y) outline->row(y)[w / 2] = {20, 20, 20, 255};  // a line down the middle
  outline->Apply();
  auto mask = std::make_shared<Texture>(w, h);
  mask->Fill({0, 0, 0, 0});
  for (int y = 20; y < 260; ++y)
    for (int x = 10; x < 190; ++x) mask->row(y)[x] = {255, 255, 255, 255};
  mask->Apply();

  Display kept, fresh;
  fresh.shader().keepDrawnPage = false;
  for (Display* d : {&kept, &fresh}) {
    d->material->blend = BlendMode::Replace;
    d->material->SetTexture("_MainTex", paint);
    d->material->SetTexture("_MaskTex", outline);
  }
  RenderTexture a(420, 520), b(420, 520);
  // Draws the page at (x, y, width, height) into both targets and compares them.
  auto same = [&](Rect at, float shimmer, const char* moment) {
    for (Display* d : {&kept, &fresh}) d->material->SetFloat("_Shimmer", shimmer);
    const Quad quad{{{at.x, at.y}, {at.x, at.yMax()}, {at.xMax(), at.yMax()}, {at.xMax(), at.y}}};
    for (auto [target, d] : {std::pair{&a, &kept}, std::pair{&b, &fresh}}) {
      target->Fill({0, 0, 0, 255});
      DrawOptions options;
      options.texture = paint.get();
      options.material = d->material.get();
      renderer.DrawQuad(*target, quad, options);
    }
    if (*moment) {
      EXPECT_EQ(Differing(a, b), 0) << moment;
    }
  };
  const Rect bigger{7.5f, 3, 300, 450}, smaller{40, 60, 130, 195};

  same(bigger, 0, "a plain page, stretched");
  renderer.MaterialPass(paint.get(), *paint, *GlitterFill(mask, {0.9f, 0.7f, 0.1f, 1}));
  same(bigger, 1.3f, "glitter painted");
  for (float shimmer : {1.35f, 1.5f, 1.8f, 1.05f}) same(bigger, shimmer, "twinkling");
  // A dab: a few pixels of the paint changed. Until it is marked, the kept page is what is
  // drawn (the paint is not sampled again); once marked, the dab shows.
  const std::vector<Color32> before = a.GetPixels32();
  for (int y = 140; y < 150; ++y)
    for (int x = 60; x < 75; ++x) paint->row(y)[x] = {200, 20, 40, 255};
  same(bigger, 1.05f, "");
  EXPECT_EQ(a.GetPixels32(), before);
  paint->MarkChanged({60, 140, 15, 10});
  same(bigger, 1.8f, "a dab painted");
  paint->Fill({10, 120, 200, 255});
  same(bigger, 1.2f, "the whole paint replaced");
  for (int y = 0; y < h; ++y) outline->row(y)[30] = {0, 0, 0, 255};
  outline->Apply();
  same(bigger, 1.2f, "the outline redrawn");
  same(smaller, 1.2f, "drawn smaller elsewhere");
  same(bigger, 1.6f, "back at the first size");
}

}  // namespace
}  // namespace cb::test
