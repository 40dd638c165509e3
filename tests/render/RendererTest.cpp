/*
 * Drives the renderer through an engine set up for tests and compares the pixels it leaves with
 * values worked out by hand or written by a probe shader. Material passes, blits and pixel reads
 * act on textures directly, so their results are read straight after the call. Queued meshes and
 * cameras are set up first, and their results are read after RunFrame. The fixture supplies the
 * engine and its renderer to plain and parameterised tests alike.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/render/Camera.h"
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

using test::FlatMaterial;

// GoogleTest builds a new fixture for each test, so queued meshes, cameras and the active target
// do not carry over from one test to the next.
class RendererTest : public ::testing::Test {
 protected:
  Engine engine{test::QuietEngineOptions()};
  // Must stay declared after engine: members are initialised in declaration order, and this one
  // calls into the engine.
  Renderer& renderer = engine.AddService<Renderer>(engine);
};

// Colours are bytes with alpha kept apart from the colour, not multiplied in: 10, 20, 30, 40
// blended over an empty pixel comes back unchanged.
struct BlendCase {
  BlendMode mode;
  Color32 dest, src, expected;
};

// Adds the parameter through WithParamInterface because RendererTest already derives from Test;
// TestWithParam would bring in a second Test base.
class BlendTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, GivesTheExpectedPixel) {
  const BlendCase& c = GetParam();
  RenderTexture target(9, 1);  // vector groups of four and a scalar tail
  target.Fill(c.dest);
  auto material = FlatMaterial(c.src.ToColor(), c.mode);
  renderer.MaterialPass(nullptr, target, *material);
  for (int x = 0; x < 9; ++x) {
    const Color32 got = target.GetPixel(x, 0);
    // One step of tolerance leaves room for rounding, as an alpha of 128 is slightly more than
    // half.
    EXPECT_NEAR(got.r, c.expected.r, 1) << x;
    EXPECT_NEAR(got.g, c.expected.g, 1) << x;
    EXPECT_NEAR(got.b, c.expected.b, 1) << x;
    EXPECT_NEAR(got.a, c.expected.a, 1) << x;
  }
}

// With source alpha 128, about 0.502, Alpha over opaque blue gives red 128 and leaves blue 127.
// Additive scales the source by its alpha before adding: 100 + 50 = 150, while 250 + 50 stops at
// 255 instead of wrapping. Replace ignores the destination and stores the source alpha too.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    ::testing::Values(
        BlendCase{BlendMode::Replace, {0, 0, 255, 255}, {255, 0, 0, 128}, {255, 0, 0, 128}},
        BlendCase{BlendMode::Alpha, {0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
        BlendCase{BlendMode::Alpha, {0, 0, 255, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}},
        BlendCase{BlendMode::Alpha, {0, 0, 255, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}},
        BlendCase{BlendMode::Alpha, {0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        // Half over half: the result is 3/4 opaque, two thirds of its colour from the source.
        BlendCase{BlendMode::Alpha, {0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
        BlendCase{BlendMode::Additive, {100, 50, 250, 255}, {100, 100, 100, 128}, {150, 100, 255, 255}},
        BlendCase{BlendMode::Additive, {0, 0, 0, 0}, {200, 200, 200, 255}, {200, 200, 200, 255}}));

// Writes each pixel's own coordinates, and 255 minus the source where there is one.
class ProbeShader final : public Shader {
 public:
  // Overwritten at every bind, null included, since one material serves passes both with and
  // without a source.
  void Bind(const Material&, const DrawContext& c) override { source_ = c.source; }
  void ShadeSpan(const Span& s) override {
    SpanBuffer buffer;
    const Color32* src = source_ ? SampleSpan(*source_, s, buffer) : nullptr;
    for (int i = 0; i < s.count; ++i) {
      if (src) {
        s.out[i] = {static_cast<uint8_t>(255 - src[i].r), static_cast<uint8_t>(255 - src[i].g),
                    static_cast<uint8_t>(255 - src[i].b), src[i].a};
      } else {
        // Adding one to the destination's alpha exposes repeated shading: a pixel starting at 0
        // becomes 1, and shading it again would make 2. Coordinates wrap at 256, so x = 693 is
        // stored as 181.
        s.out[i] = {static_cast<uint8_t>(s.x + i), static_cast<uint8_t>(s.y), 7, static_cast<uint8_t>(s.dest[i].a + 1)};
      }
    }
  }

 private:
  const Texture* source_ = nullptr;
};

TEST_F(RendererTest, MaterialPassShadesEveryPixelOnce) {
  auto material = Material::Create<ProbeShader>();
  material->blend = BlendMode::Replace;
  RenderTexture target(700, 3);  // wider than one span
  renderer.MaterialPass(nullptr, target, *material);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 700; x += 99) EXPECT_EQ(target.GetPixel(x, y), (Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 1}));

  Texture source(2, 2);
  source.SetPixel(1, 0, {255, 200, 0, 90});
  RenderTexture inverted(2, 2);
  // Source and target have the same size, so each pixel samples one texel centre and the inverted
  // values are exact.
  renderer.MaterialPass(&source, inverted, *material);
  EXPECT_EQ(inverted.GetPixel(1, 0), (Color32{0, 55, 255, 90}));
  EXPECT_EQ(inverted.GetPixel(0, 1), (Color32{255, 255, 255, 0}));
}

TEST_F(RendererTest, MaterialPassOverSomeRowsShadesThemAsTheWholePassAndMarksOnlyThem) {
  auto material = Material::Create<ProbeShader>();
  material->blend = BlendMode::Replace;
  RenderTexture whole(700, 10), part(700, 10);
  renderer.MaterialPass(nullptr, whole, *material);
  struct Case {
    // Both ranges are half open, and the asked one may reach outside the target: -5 to 2 becomes
    // rows 0 and 1, and 8 to 40 becomes rows 8 and 9.
    int y0, y1, from, to;  // asked, and the rows that must change
  };
  for (const Case c : {Case{3, 6, 3, 6}, Case{-5, 2, 0, 2}, Case{8, 40, 8, 10}, Case{5, 5, 5, 5}}) {
    part.Fill({0, 0, 0, 0});
    // Taken after the Fill, so that the change list below holds the pass alone and not the
    // clearing.
    const uint64_t before = part.version();
    renderer.MaterialPass(nullptr, part, *material, c.y0, c.y1);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 700; x += 33)
        EXPECT_EQ(part.GetPixel(x, y), y >= c.from && y < c.to ? whole.GetPixel(x, y) : Color32{}) << c.y0 << " " << y;
    std::vector<RectInt> marked;
    EXPECT_TRUE(part.ForEachChangeSince(before, [&](RectInt r) { marked.push_back(r); }));
    // Exactly one rectangle is expected even for the empty range 5 to 5, where it has y = 5 and
    // height 0.
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].y, c.from);
    EXPECT_EQ(marked[0].height, c.to - c.from);
  }
}

TEST_F(RendererTest, BlitOfTheSameSizeIsAnExactCopyAndStretchesOtherwise) {
  Texture source(3, 2);
  for (int i = 0; i < 6; ++i) source.pixels()[i] = {static_cast<uint8_t>(i * 40), 1, 2, 255};
  RenderTexture same(3, 2);
  renderer.Blit(source, same);
  EXPECT_EQ(same.GetPixels32(), source.GetPixels32());

  RenderTexture big(6, 4);
  renderer.Blit(source, big);
  EXPECT_EQ(big.GetPixel(0, 0), source.GetPixel(0, 0));
  // Pixel 5 of 6 samples at 5.5 / 6 * 3 - 0.5 = 2.25, past the last texel centre, so clamping
  // gives texel 2 unmixed. Corners can therefore be compared exactly.
  EXPECT_EQ(big.GetPixel(5, 3), source.GetPixel(2, 1));
}

TEST_F(RendererTest, ReadPixelsCopiesFromTheActiveTarget) {
  RenderTexture target(4, 4);
  target.SetPixel(2, 3, {9, 9, 9, 9});
  Texture dest(2, 2);
  renderer.SetActiveTarget(&target);
  renderer.ReadPixels({1, 2, 2, 2}, dest);
  // The rectangle starts at (1, 2), so target pixel (2, 3) lands at (1, 1).
  EXPECT_EQ(dest.GetPixel(1, 1), (Color32{9, 9, 9, 9}));
  renderer.ReadPixels({3, 3, 5, 5}, dest);  // partly outside: clipped, no crash
}

// A quad of the canvas's kind: six vertices, two triangles, centred on its origin.
Mesh QuadMesh(float w, float h) {
  Mesh m;
  // The two triangles wind in opposite directions, so the quad is drawn whole only if triangles
  // are not culled by winding.
  m.vertices = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  m.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.colors.assign(6, Color::White());
  m.triangles = {0, 1, 2, 3, 4, 5};
  m.markedDynamic = true;
  return m;
}

TEST_F(RendererTest, QueuedMeshIsDrawnAtTheNextRenderOnlyThenDropped) {
  auto target = std::make_shared<RenderTexture>(20, 20);
  target->Fill({0, 0, 255, 255});
  GameObject* object = engine.CreateObject("cam2");
  object->transform().localPosition = {0, 0, -10};
  auto* camera = object->AddComponent<Camera>();
  camera->targetTexture = target;
  camera->orthographicSize = 10;  // one world unit a pixel
  // Without a clear, the blue fill survives the frame and shows wherever no mesh was drawn.
  camera->clearFlags = CameraClear::None;
  camera->cullingMask = 1u << 9;

  renderer.DrawMesh(QuadMesh(4, 4), {2, 3, 0}, 0, {1, 1, 1}, FlatMaterial(Color(1, 0, 0), BlendMode::Alpha), 9, camera);
  // Layer 3 is missing from the camera's mask, yet the mesh is still queued; the mask matters only
  // at render time, and the queue empties either way.
  renderer.DrawMesh(QuadMesh(4, 4), {-5, -5, 0}, 0, {1, 1, 1}, FlatMaterial(Color(0, 1, 0), BlendMode::Alpha), 3, camera);
  EXPECT_EQ(renderer.QueuedMeshCount(), 2u);
  engine.RunFrame();
  EXPECT_EQ(renderer.QueuedMeshCount(), 0u);
  // The 4×4 quad at (2, 3) covers pixels 10..13 × 11..14; layer 3 is not seen.
  EXPECT_EQ(target->GetPixel(10, 11), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(target->GetPixel(13, 14), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(target->GetPixel(14, 14), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(target->GetPixel(9, 11), (Color32{0, 0, 255, 255}));
  // The centre of the green quad, which would cover pixels 3 to 6 both ways if its layer were
  // seen.
  EXPECT_EQ(target->GetPixel(5, 5), (Color32{0, 0, 255, 255}));

  // Repainting removes the red quad, so any red after the next frame would mean the mesh was kept.
  target->Fill({0, 0, 255, 255});
  engine.RunFrame();
  for (const Color32& p : target->GetPixels32()) ASSERT_EQ(p, (Color32{0, 0, 255, 255}));

  // A mesh whose camera goes away goes with it.
  renderer.DrawMesh(QuadMesh(4, 4), {0, 0, 0}, 0, {1, 1, 1}, FlatMaterial(Color(1, 0, 0), BlendMode::Alpha), 9, camera);
  engine.Destroy(object);
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(renderer.QueuedMeshCount(), 0u);
}

TEST_F(RendererTest, CameraMapsWorldAndScreenBothWays) {
  auto target = std::make_shared<RenderTexture>(300, 150);
  GameObject* object = engine.CreateObject("cam");
  object->transform().localPosition = {3, -2, -10};
  auto* camera = object->AddComponent<Camera>();
  camera->targetTexture = target;
  // Half the view's height: 10 units over 150 pixels, and 20 units across at aspect 2. Screen z is
  // the distance from the camera's plane, so world z 5 seen from -10 gives 15.
  camera->orthographicSize = 5;  // 15 pixels a unit
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  const struct {
    Vector3 world, screen;
  } cases[] = {
      {{3, -2, 0}, {150, 75, 10}},
      {{-7, -7, 0}, {0, 0, 10}},
      {{13, 3, 0}, {300, 150, 10}},
      {{4, -2, 5}, {165, 75, 15}},
  };
  for (const auto& c : cases) {
    const Vector3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    const Vector3 w = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
  }
  EXPECT_EQ(camera->WorldRect(), (Rect{-7, -7, 20, 10}));
  // A set aspect other than the target's stretches the view sideways.
  camera->SetAspect(1);
  // At aspect 1 the view is 10 units wide, from x = -2 to 8, but still fills 300 pixels, so x = 8
  // falls on the right edge.
  EXPECT_NEAR(camera->WorldToScreenPoint({8, -2, 0}).x, 300, 1e-3f);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderAndTheFrameIsPresented) {
  auto makeCamera = [&](float depth, Color background) {
    auto* camera = engine.CreateObject("camera")->AddComponent<Camera>();
    camera->depth = depth;
    camera->backgroundColor = background;
    return camera;
  };
  renderer.SetScreenSize(8, 4);
  // The camera with the higher depth is created first, so drawing in creation order would leave
  // the frame red and fail.
  makeCamera(5, {0, 1, 0, 1});
  makeCamera(-1, {1, 0, 0, 1});
  int presented = 0;
  renderer.present = [&](const RenderTexture& frame) {
    ++presented;
    EXPECT_EQ(frame.GetPixel(0, 0), (Color32{0, 255, 0, 255}));
  };
  engine.RunFrame();
  // Two cameras share the frame, but it is presented once, after both have drawn.
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(renderer.CaptureFrame()->GetPixel(7, 3), (Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace cb
