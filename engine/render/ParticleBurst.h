// Particle bursts: a number of particles thrown out at once from the object's position, each
// flying, fading and shrinking over its lifetime. The sparkle look draws twinkling four-pointed
// stars added onto the picture; otherwise soft round dots are blended over it.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace cb {

class ParticleBurst final : public RendererComponent {
 public:
  int count = 24;
  Color startColor{1, 1, 1, 1};
  float startSpeed = 3;      // world units per second (each particle gets 50–100 % of it)
  float startLifetime = 1;   // seconds (each particle gets 70–100 % of it)
  float startSize = 0.3f;    // world units across
  float gravity = 0;         // world units per second², downwards
  bool sparkle = true;
  bool playOnAwake = true;

  // Throws a new burst (the particles of an earlier one are replaced).
  void Play();
  void Stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  size_t aliveCount() const { return particles_.size(); }

  void Start() override;
  void Update() override;
  void Draw(Camera& camera, RenderTexture& target) override;
  // It draws through the renderer's quads alone, which describe themselves to the screen walk.
  bool Describe(Camera& camera, RenderTexture& target) override {
    Draw(camera, target);
    return true;
  }

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size, phase;
  };
  std::vector<Particle> particles_;
  MaterialPtr material_;
  bool materialSparkle_ = false;
  bool played_ = false;
};

}  // namespace cb
