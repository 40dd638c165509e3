// Pictures drawn at another size than their texture are sampled once and copied afterwards: the
// copies must give exactly the pixels of sampling every time, follow a texture that changes, and
// keep within their memory bound.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/PictureCache.h"
#include "tests/render/RenderTestSupport.h"

namespace cb::test {
namespace {

TexturePtr Gradient(int w, int h) {
  auto t = std::make_shared<Texture>(w, h, "gradient");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->row(y)[x] = {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                      static_cast<uint8_t>((x * 7 + y * 13) & 255), static_cast<uint8_t>(128 + (x + y) % 128)};
  t->Apply();
  return t;
}

Quad At(float x, float y, float w, float h) {
  Quad q;
  q.corners[0] = {x, y};
  q.corners[1] = {x, y + h};
  q.corners[2] = {x + w, y + h};
  q.corners[3] = {x + w, y};
  return q;
}

struct Placement {
  float x, y, w, h;
  Color tint;
  bool clipped;
};

class PictureCacheTest : public ::testing::Test {
 protected:
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);

  // The frame drawn three times (the cache keeps a placement from its second use).
  TexturePtr Draw(const Texture& picture, const std::vector<Placement>& placements, bool cached) {
    renderer.pictureCacheEnabled = cached;
    RenderTexture target(320, 240);
    const Rect clip{40, 30, 200, 150};
    for (int frame = 0; frame < 3; ++frame) {
      target.Fill({20, 40, 60, 255});
      for (const Placement& p : placements) {
        Quad q = At(p.x, p.y, p.w, p.h);
        q.tint = p.tint;
        DrawOptions options;
        options.texture = &picture;
        options.clip = p.clipped ? &clip : nullptr;
        renderer.DrawQuad(target, q, options);
      }
    }
    return CopyTexture(target);
  }
};

// Whole pictures come out exactly as sampled. A picture cut by a mask or the target's edge is
// sampled by the direct draw from its first visible pixel on, so the two may round the texel
// position one step apart: at most 1 per channel.
TEST_F(PictureCacheTest, CopiesGiveTheSampledPixels) {
  TexturePtr picture = Gradient(64, 48);
  struct Case {
    Placement placement;
    int tolerance;
  };
  const Case cases[] = {
      {{10, 10, 100, 75, Color::White(), false}, 0},               // enlarged
      {{150.25f, 20.6f, 33.3f, 20, Color::White(), false}, 0},    // reduced, off the pixel grid
      {{200, 100, -80, 60, Color{1, 0.5f, 0.25f, 0.8f}, false}, 0},  // mirrored and tinted
      {{30, 120, 160, 90, Color::White(), true}, 1},              // clipped by a mask
      {{-20, -15, 90, 70, Color::White(), false}, 1},             // partly off the target
  };
  for (const Case& c : cases) {
    TexturePtr sampled = Draw(*picture, {c.placement}, false);
    TexturePtr copied = Draw(*picture, {c.placement}, true);
    int worst = 0;
    for (int y = 0; y < sampled->height(); ++y)
      for (int x = 0; x < sampled->width(); ++x) {
        const Color32 a = sampled->GetPixel(x, y), b = copied->GetPixel(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      }
    EXPECT_LE(worst, c.tolerance) << "picture at " << c.placement.x << ", " << c.placement.y;
  }
}

TEST_F(PictureCacheTest, APictureThatChangesIsSampledAgain) {
  TexturePtr picture = Gradient(32, 32);
  const std::vector<Placement> one = {{0, 0, 100, 100, Color::White(), false}};
  Draw(*picture, one, true);
  picture->Fill({255, 0, 0, 255});
  picture->Apply();
  TexturePtr after = Draw(*picture, one, true);
  EXPECT_EQ(after->GetPixel(50, 50), (Color32{255, 0, 0, 255}));
}

TEST(PictureCacheBound, EvictsTheLeastRecentlyUsedToStayWithinItsBytes) {
  PictureCache cache(4 * 100 * 100 * 4);  // room for four 100×100 pictures
  Texture picture(10, 10);
  auto place = [](int k) {
    SampledRect r;
    r.u0 = 0.005f + 0.0001f * static_cast<float>(k);
    r.du = 0.01f;
    r.dv = 0.01f;
    r.width = r.height = 100;
    return r;
  };
  const SampledPicture* first = nullptr;
  for (int k = 0; k < 10; ++k) {
    cache.Find(picture, FilterMode::Bilinear, WrapMode::Clamp, place(k));  // first sight: nothing kept
    const SampledPicture* kept = cache.Find(picture, FilterMode::Bilinear, WrapMode::Clamp, place(k));
    ASSERT_NE(kept, nullptr);
    if (k == 0) first = kept;
    if (k < 5) {
      EXPECT_EQ(cache.Find(picture, FilterMode::Bilinear, WrapMode::Clamp, place(0)), first);
    }
    EXPECT_LE(cache.bytes(), size_t{4 * 100 * 100 * 4});
  }
  // Placement 0 was in use up to the fifth; since then it is the oldest and went first.
  EXPECT_EQ(cache.entryCount(), 4u);
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

// The screen camera's clear is left out only where an opaque background covers the screen; any
// other first drawing (a picture that leaves a border, a see-through one, a capture before any
// drawing) sees the cleared screen.
TEST(ScreenClear, IsSkippedOnlyUnderAnOpaqueBackgroundOverTheWholeScreen) {
  Engine engine{QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
  renderer.SetScreenSize(64, 48);
  auto* camera = engine.CreateObject("cam")->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {1, 0, 0, 1};
  const Color32 red{255, 0, 0, 255};

  auto picture = std::make_shared<Texture>(16, 12);
  picture->Fill({0, 0, 255, 255});
  picture->Apply();
  struct Case {
    const char* what;
    Rect where;
    float alpha;
    Color32 corner;  // the screen's pixel (0, 0) after the frame
  };
  const Case cases[] = {
      {"covering background", {0, 0, 64, 48}, 1, {0, 0, 255, 255}},
      {"picture with a border", {4, 4, 56, 40}, 1, red},
      {"see-through background", {0, 0, 64, 48}, 0.5f, {127, 0, 128, 255}},
  };
  for (const Case& c : cases) {
    int id = renderer.AddOverlayDrawer([&](RenderTexture& screen) {
      Quad q = At(c.where.x, c.where.y, c.where.width, c.where.height);
      q.tint = {1, 1, 1, c.alpha};
      DrawOptions options;
      options.texture = picture.get();
      renderer.DrawQuad(screen, q, options);
    });
    for (int frame = 0; frame < 3; ++frame) {
      renderer.screen().Fill({9, 9, 9, 255});  // what a skipped clear would leave showing
      renderer.OnRender();
    }
    const Color32 got = renderer.CaptureFrame()->GetPixel(0, 0);
    EXPECT_NEAR(got.r, c.corner.r, 1) << c.what;
    EXPECT_NEAR(got.b, c.corner.b, 1) << c.what;
    renderer.RemoveDrawer(id);
  }
  // Nothing drawn at all: the capture shows the clear.
  renderer.screen().Fill({9, 9, 9, 255});
  renderer.OnRender();
  EXPECT_EQ(renderer.CaptureFrame()->GetPixel(10, 10), red);
}

}  // namespace
}  // namespace cb::test
