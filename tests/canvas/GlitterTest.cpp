// Glitter is worked out once when its colour is chosen and copied through the mask afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/canvas/DisplayShader.h"
#include "app/canvas/PaintShader.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

namespace cb::test {
namespace {

MaterialPtr GlitterFill(const TexturePtr& mask, Color colour, float rotation) {
  auto material = Material::Create<PaintShader>();
  material->blend = BlendMode::Replace;
  material->SetTexture("_MaskTex", mask);
  material->SetColor("_Color", colour);
  material->SetFloat("_PaintMode", 1);
  material->SetFloat("_PlayMode", 0);
  material->SetFloat("_Rotation", rotation);
  return material;
}

// A fill lays the prepared glitter exactly where the region is and leaves the page elsewhere;
// the glitter is flakes of a few pixels in the colour, with bright highlights and star glints,
// and a new choice of the same colour sparkles differently.
TEST(Glitter, AFillLaysFlakesHighlightsAndGlintsInTheColour) {
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  const int w = 600, h = 560;
  const Color32 page{250, 250, 245, 255};
  auto mask = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask->row(y)[x] = x > 20 ? Color32{255, 255, 255, 255} : Color32{};
  const Color colours[] = {{0.85f, 0.1f, 0.25f, 1}, {0.2f, 0.4f, 0.95f, 1}, {1, 0.78f, 0.2f, 1}};
  for (const Color& colour : colours) {
    const Color32 base = Color32::From(colour);
    auto material = GlitterFill(mask, colour, 17);
    RenderTexture target(w, h);
    target.Fill(page);
    renderer.MaterialPass(&target, target, *material);
    auto& shader = static_cast<PaintShader&>(material->shader());
    int sameAsRight = 0, highlights = 0, total = 0;
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w - 1; ++x) {
        const Color32 got = target.GetPixel(x, y);
        if (x <= 20) {
          ASSERT_EQ(got, page) << "outside the region at " << x << ", " << y;
          continue;
        }
        ASSERT_EQ(got, shader.GlitterAt(x, y)) << "at " << x << ", " << y;
        ++total;
        r += got.r;
        g += got.g;
        b += got.b;
        if (got == target.GetPixel(x + 1, y)) ++sameAsRight;
        auto lit = [](uint8_t v, uint8_t from) { return v >= from + (255 - from) / 2; };
        if (lit(got.r, base.r) && lit(got.g, base.g) && lit(got.b, base.b)) ++highlights;
      }
    // Flakes, not one-pixel static: many pixels share their neighbour's colour.
    EXPECT_GT(sameAsRight, total / 5);
    // Light caught here and there, but the surface stays the colour.
    EXPECT_GT(highlights, total / 400);
    EXPECT_LT(highlights, total / 8);
    EXPECT_NEAR(r / total, base.r, 30);
    EXPECT_NEAR(g / total, base.g, 30);
    EXPECT_NEAR(b / total, base.b, 30);
  }
  // The same colour chosen again with another rotation sparkles differently.
  auto first = GlitterFill(mask, colours[0], 17), second = GlitterFill(mask, colours[0], 250);
  RenderTexture a(w, h), c(w, h);
  renderer.MaterialPass(&a, a, *first);
  renderer.MaterialPass(&c, c, *second);
  EXPECT_NE(a.GetPixels32(), c.GetPixels32());
}

// Glitter that caught the light twinkles on the display as the phase moves; the finished
// picture, rendered without a phase, is the same still, opaque image at any moment.
TEST(Glitter, TwinklesOnTheDisplayOnlyAndTheFinishedPictureStaysStill) {
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  const int w = 256, h = 256;
  auto mask = std::make_shared<Texture>(w, h);
  mask->Fill({255, 255, 255, 255});
  auto paint = std::make_shared<RenderTexture>(w, h);
  paint->Fill({250, 250, 245, 255});
  renderer.MaterialPass(paint.get(), *paint, *GlitterFill(mask, {0.2f, 0.4f, 0.95f, 1}, 40));
  auto outline = std::make_shared<RenderTexture>(w, h);
  outline->Fill({255, 255, 255, 255});

  auto show = [&](float shimmer) {
    auto display = Material::Create<DisplayShader>();
    display->blend = BlendMode::Replace;
    display->SetTexture("_MainTex", paint);
    display->SetTexture("_MaskTex", outline);
    if (shimmer > 0) display->SetFloat("_Shimmer", shimmer);
    RenderTexture out(w, h);
    renderer.MaterialPass(nullptr, out, *display);
    return out.GetPixels32();
  };
  const std::vector<Color32> still = show(0), early = show(1.1f), late = show(1.6f);
  int twinkling = 0;
  for (size_t i = 0; i < still.size(); ++i) {
    const Color32 p = paint->pixels()[i];
    EXPECT_EQ(still[i], (Color32{p.r, p.g, p.b, 255}));
    EXPECT_EQ(early[i].a, 255);
    if (early[i] != late[i]) ++twinkling;
    if (p.a == 255) {
      EXPECT_EQ(early[i], still[i]);  // only glitter that caught the light moves
    }
  }
  EXPECT_GT(twinkling, 0);
  EXPECT_LT(twinkling, static_cast<int>(still.size()) / 10);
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

// The display keeps the page as stretched on the screen: what it draws from what it kept must
// be, pixel for pixel, what sampling the page afresh draws, through glitter painted, a dab
// painted (a part of the paint marked), the whole paint replaced, the outline redrawn, the
// twinkle moving, and the page drawn at another size or place; and until the paint marks a
// change, the kept page is what is drawn.
TEST(Glitter, TheDisplayKeepsTheStretchedPageAndDrawsWhatSamplingAfreshDraws) {
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  const int w = 200, h = 300;
  auto filled = [](int width, int height, Color32 c) {
    auto t = std::make_shared<RenderTexture>(width, height);
    t->Fill(c);
    return t;
  };
  auto paint = filled(w, h, {250, 250, 245, 255}), outline = filled(w, h, {255, 255, 255, 255});
  auto region = filled(w, h, {0, 0, 0, 0});
  for (int y = 0; y < h; ++y) {
    outline->row(y)[w / 2] = {20, 20, 20, 255};  // a line down the middle
    if (y >= 20 && y < 260) std::fill(region->row(y) + 10, region->row(y) + 190, Color32{255, 255, 255, 255});
  }
  outline->Apply();
  region->Apply();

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
  renderer.MaterialPass(paint.get(), *paint, *GlitterFill(region, {0.9f, 0.7f, 0.1f, 1}, 11));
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
