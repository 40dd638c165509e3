// Particle bursts: simulated in Update, drawn as small squares through a procedural shader
// (a star or a soft dot) so that no sprite texture is needed.
#include "engine/render/ParticleBurst.h"

#include "engine/core/Engine.h"
#include "engine/render/Blend.h"
#include "engine/render/Camera.h"

namespace cb {
namespace {

// Two crossed rays and a bright core; the square's uv runs 0..1 across the particle.
class SparkleShader final : public Shader {
 public:
  explicit SparkleShader(bool star) : star_(star) {}
  void Bind(const Material&, const DrawContext&) override {}
  // The row's v is read once and dv is ignored, which suits the axis-aligned squares Draw() emits.
  // Only alpha varies across the particle; the colour stays the tint's, so the blend mode does the
  // rest.
  void ShadeSpan(const Span& s) override {
    const Color32 tint = Color32::From(s.tint);
    const float dy = std::fabs(s.v * 2 - 1);
    float u = s.u;
    for (int i = 0; i < s.count; ++i, u += s.du) {
      const float dx = std::fabs(u * 2 - 1);
      float k;
      if (star_) {
        // The core fades to nothing at distance 0.4 from the centre, since 0.4 * 2.5 = 1.
        const float core = Clamp01(1 - std::sqrt(dx * dx + dy * dy) * 2.5f);
        const float rays = Clamp01(1 - dx * 7) * Clamp01(1 - dy) + Clamp01(1 - dy * 7) * Clamp01(1 - dx);
        // At the centre the core gives 1 and the rays 2, so the sum is capped; otherwise the alpha
        // below would not fit its byte.
        k = std::min(1.0f, core + rays);
      } else {
        k = Clamp01(1 - (dx * dx + dy * dy));
      }
      Color32 c = tint;
      c.a = static_cast<uint8_t>(tint.a * k);
      s.out[i] = c;
    }
  }

 private:
  bool star_;
};

}  // namespace

void ParticleBurst::Start() {
  // A burst already thrown by an earlier Play() is not restarted here.
  if (playOnAwake && !played_) Play();
}

void ParticleBurst::Play() {
  played_ = true;
  Random& random = engine().random;
  particles_.clear();
  // A negative count must become 0 before the cast, or it would turn into a huge reservation.
  particles_.reserve(static_cast<size_t>(std::max(0, count)));
  const Vector3 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    const float angle = random.Range(0.0f, 2 * kPi);
    const float speed = startSpeed * random.Range(0.5f, 1.0f);
    // The lifetime is at least 0.01 s, so Draw() can divide age by it.
    particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed, 0}, 0,
                          std::max(0.01f, startLifetime * random.Range(0.7f, 1.0f)),
                          startSize * random.Range(0.6f, 1.0f), random.Range(0.0f, 2 * kPi)});
  }
}

void ParticleBurst::Update() {
  const float dt = engine().time.deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing expired particles here keeps age / lifetime below 1 in Draw(), so neither alpha nor
  // size reaches zero or turns negative.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Draw(Camera& camera, RenderTexture& target) {
  if (particles_.empty()) return;
  // The shader fixes its look when constructed, so flipping `sparkle` needs a new material, with
  // the matching blend.
  if (!material_ || materialSparkle_ != sparkle) {
    materialSparkle_ = sparkle;
    material_ = Material::Create<SparkleShader>(sparkle);
    material_->blend = sparkle ? BlendMode::Additive : BlendMode::Alpha;
  }
  const float pixelsPerUnit = camera.pixelHeight() / (2 * camera.orthographicSize);
  Renderer& renderer = GetRenderer(engine());
  DrawOptions options;
  options.material = material_.get();
  for (const auto& p : particles_) {
    const float life = p.age / p.lifetime;
    // The factor swings between 0.5 and 1, and each particle's random phase keeps the stars from
    // pulsing in step.
    const float twinkle = sparkle ? 0.75f + 0.25f * std::sin(p.phase + p.age * 18) : 1.0f;
    // Half the side in pixels: a size of 0.3 at 100 pixels a unit starts at 15 and nears 7.5 at
    // the end of life, before twinkling.
    const float half = 0.5f * p.size * pixelsPerUnit * (1 - 0.5f * life) * twinkle;
    const Vector2 c = camera.WorldToScreenPoint(p.position).xy();
    Quad q;
    q.corners[0] = {c.x - half, c.y - half};
    q.corners[1] = {c.x - half, c.y + half};
    q.corners[2] = {c.x + half, c.y + half};
    q.corners[3] = {c.x + half, c.y - half};
    q.tint = startColor;
    q.tint.a *= 1 - life;
    renderer.DrawQuad(target, q, options);
  }
}

}  // namespace cb
