/*
 * Renders one particle burst through a camera into a small texture and reads the pixels back,
 * first while the particles are alive and again once they have expired.
 */
#include "engine/render/ParticleBurst.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

TEST(ParticleBurstTest, SparklesBrightenThePictureThenFadeAway) {
  Engine engine(test::QuietEngineOptions());
  engine.AddService<Renderer>(engine);
  auto target = std::make_shared<RenderTexture>(64, 64);
  auto* camera = engine.CreateObject("camera")->AddComponent<Camera>();
  camera->targetTexture = target;
  camera->orthographicSize = 1;
  camera->backgroundColor = {0, 0, 0, 1};
  auto* burst = engine.CreateObject("effect")->AddComponent<ParticleBurst>();
  burst->count = 12;
  burst->startColor = {1, 0.8f, 0.2f, 1};
  burst->startSpeed = 0.5f;
  burst->startLifetime = 0.5f;
  burst->startSize = 0.4f;

  engine.RunFrame();
  EXPECT_EQ(burst->aliveCount(), 12u);
  int lit = 0;
  for (const Color32& p : target->GetPixels32()) lit += p.r > 0;
  EXPECT_GT(lit, 20);

  // Running for 0.6 outlasts the lifetime of 0.5, so the camera's opaque black must be all that is
  // left; a lingering particle would show here.
  engine.RunFor(0.6);
  EXPECT_FALSE(burst->isPlaying());
  for (const Color32& p : target->GetPixels32()) ASSERT_EQ(p, (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace cb
