// Helpers shared by the renderer's tests: a quiet engine (tests/core/TestEngine.h) and tiny shaders.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/core/TestEngine.h"

namespace cb::test {

// Every pixel the same colour, taken from "_Color".
class FlatShader final : public Shader {
 public:
  void Bind(const Material& m, const DrawContext&) override { color_ = Color32::From(m.GetColor("_Color")); }
  void ShadeSpan(const Span& s) override {
    for (int i = 0; i < s.count; ++i) s.out[i] = color_;
  }

 private:
  Color32 color_;
};

inline MaterialPtr FlatMaterial(Color color, BlendMode blend) {
  auto m = Material::Create<FlatShader>();
  m->SetColor("_Color", color);
  m->blend = blend;
  return m;
}

}  // namespace cb::test
