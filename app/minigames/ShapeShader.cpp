#include "app/minigames/ShapeShader.h"

#include <algorithm>
#include <cmath>

namespace {

class ShapeShader final : public cb::Shader {
 public:
  void Bind(const cb::Material& material, const cb::DrawContext& context) override {
    texture_ = context.source ? context.source : cb::WhiteTexture().get();
    selected_ = material.GetFloat("_SelectShape") > 0.5f;
    // Between about 0.4 and 0.8 once a second: strong enough to see, soft enough to read as "not yet".
    const float pulse = 0.6f + 0.2f * std::sin(material.GetFloat("_Time") * 6.2831853f);
    strong_ = static_cast<uint32_t>(pulse * 256);
    faint_ = strong_ / 4;
  }

  void ShadeSpan(const cb::Span& s) override {
    cb::Color32* __restrict out = s.out;
    const int n = s.count;
    const cb::Color32 tint = cb::Color32::From(s.tint);
    if (tint.a == 0 && !selected_) {
      std::fill(out, out + n, cb::Color32{});
      return;
    }
    cb::SpanBuffer scratch;
    const cb::Color32* texels = cb::SampleSpan(*texture_, s, scratch);
    if (tint.a != 0) {
      cb::TintRow(texels, out, n, tint);
      return;
    }
    // Diagonal stripes 12 px wide, fixed to the screen so they do not crawl as the shape moves.
    for (int i = 0; i < n; ++i) {
      const cb::Color32 c = texels[i];
      const bool stripe = (((s.x + i + s.y) / 12) & 1) == 0;
      const uint32_t a = (c.a * (stripe ? strong_ : faint_)) >> 8;
      out[i] = {c.r, c.g, c.b, static_cast<uint8_t>(a)};
    }
  }

 private:
  const cb::Texture* texture_ = nullptr;
  bool selected_ = false;
  uint32_t strong_ = 0, faint_ = 0;
};

}  // namespace

cb::MaterialPtr CreateShapeMaterial() {
  auto material = cb::Material::Create<ShapeShader>();
  material->SetFloat("_SelectShape", 0);
  return material;
}
