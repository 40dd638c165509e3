// Materials and shaders. A shader is a C++ class that colours whole spans of a row; a material
// is a shader with named parameters (textures, floats, four-float vectors, colours) set and read
// by name. Names are looked up once per draw in Bind(), never per pixel.
//
//   class TintShader : public Shader {
//     void Bind(const Material& m, const DrawContext&) override { tint_ = m.GetColor("_Color"); }
//     void ShadeSpan(const Span& s) override { for (int i = 0; i < s.count; ++i) s.out[i] = ...; }
//   };
//   auto material = Material::Create<TintShader>();
//
// For speed: fetch texels with SampleSpan / SampleSpanAtPixels (a pointer straight into the
// texture when the span lands 1:1), copy s.out and s.count into __restrict locals before the
// loop, and move whole pixels with LoadPixel32 / StorePixel32 so that the loop vectorises. A
// shader that changes few of a span's pixels (a brush dab) may write them into Span::target.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace cb {

enum class BlendMode {
  Replace,   // the shader's output replaces the target's pixels
  Alpha,     // straight-alpha "over"
  Additive,  // rgb·a added, for glow
};

class Material;

// What the draw is writing into, handed to Bind once per draw.
struct DrawContext {
  const RenderTexture* target = nullptr;
  int targetWidth = 0, targetHeight = 0;
  const Texture* source = nullptr;  // a pass's source texture, or the draw's own texture
};

// Longest run handed to a shader at once; shaders may keep stack buffers of this size.
constexpr int kMaxSpanLength = 512;

// Room for one span's pixels, left uninitialised: a plain Color32 array would be zeroed on
// every span, which costs more than many shaders do.
struct SpanBuffer {
  alignas(16) unsigned char bytes[kMaxSpanLength * sizeof(Color32)];
  Color32* data() { return reinterpret_cast<Color32*>(bytes); }
  operator Color32*() { return data(); }
};

// A pixel as one 32-bit word, red in the low byte (little-endian layout). Shader loops that read
// and write whole words this way vectorise where byte-by-byte channel stores do not.
inline uint32_t LoadPixel32(const Color32* p) {
  uint32_t v;
  std::memcpy(&v, static_cast<const void*>(p), 4);
  return v;
}
inline void StorePixel32(Color32* p, uint32_t v) { std::memcpy(static_cast<void*>(p), &v, 4); }

// One run of pixels of one row of the target (at most kMaxSpanLength).
struct Span {
  int x = 0, y = 0, count = 0;  // target pixels [x, x + count) of row y
  float u = 0, v = 0;           // texture coordinates at the centre of the first pixel
  float du = 0, dv = 0;         // their change from one pixel to the next
  Color tint{1, 1, 1, 1};       // vertex colour
  const Color32* dest = nullptr;  // the target's pixels under the span (before this draw)
  Color32* out = nullptr;         // the shader writes `count` straight-alpha pixels here
  // Or, instead of writing `out`, a shader may point this at `count` finished pixels that stay
  // valid until the span is blended (a texture row handed back by SampleSpan): no copy.
  mutable const Color32* ready = nullptr;
  // Or, where the rasteriser offers it, the target's own pixels under the span (the same memory
  // as `dest`) and the blend it would lay `out` over them with: a shader may write the finished
  // pixels there itself, touching only what changes, and set `blended` so nothing more is done.
  Color32* target = nullptr;
  BlendMode blend = BlendMode::Alpha;
  mutable bool blended = false;
  // For a span that is a whole row of an axis-aligned rectangle: the rectangle's rows
  // [first, end), all with this span's x, count, u and du, row y's v being
  // v0 + (y + 0.5 - top) * dv. A shader may work out what depends on v for all of them at once.
  struct Rows {
    int first = 0, end = 0;
    float v0 = 0, top = 0, dv = 0;
  };
  const Rows* rows = nullptr;
};

class Shader {
 public:
  virtual ~Shader() = default;
  virtual void Bind(const Material& material, const DrawContext& context) = 0;
  virtual void ShadeSpan(const Span& span) = 0;
};

class Material {
 public:
  template <class S, class... Args>
  static std::shared_ptr<Material> Create(Args&&... args) {
    return std::make_shared<Material>(std::make_unique<S>(std::forward<Args>(args)...));
  }
  explicit Material(std::unique_ptr<Shader> shader) : shader_(std::move(shader)) {}

  Shader& shader() const { return *shader_; }
  BlendMode blend = BlendMode::Alpha;

  void SetTexture(std::string_view name, TexturePtr texture);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, Vector4 value);
  void SetColor(std::string_view name, Color value);
  // Unknown names read as the type's default: no texture, 0, (0,0,0,0), transparent black.
  TexturePtr GetTexture(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  // A parameter whose changes show only where the one who changes it says: the screen walk
  // compares draws without its value, and whoever changes it marks the parts that change on a
  // texture the material reads (Texture::MarkChanged), so a frame redraws only those (the
  // glitter's twinkle marks the tiles whose glitter changes).
  void SetQuiet(std::string_view name);
  // A hash of everything a draw with this material reads: its shader, blend, every parameter
  // and the contents (serial and version) of every texture it holds. Without the textures'
  // versions, quiet parameters are left out too.
  uint64_t Signature(bool withTextureVersions = true) const;
  // Every texture the material holds.
  template <class F>
  void ForEachTexture(F&& f) const {
    for (const Param& p : params_)
      if (p.texture) f(p.texture);
  }

 private:
  struct Param {
    std::string name;
    TexturePtr texture;
    Vector4 value;
    bool quiet = false;
  };
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  std::unique_ptr<Shader> shader_;
  std::vector<Param> params_;
};

using MaterialPtr = std::shared_ptr<Material>;

// The texels of `texture` under the span's uv run (see SampleRun), with the texture's own
// filter and wrap modes.
inline const Color32* SampleSpan(const Texture& texture, const Span& span, Color32* scratch) {
  return SampleRun(texture, span.u, span.v, span.du, span.dv, span.count, scratch);
}
// The texels of a texture laid over the whole target (target pixel (x, y) at its uv
// ((x + 0.5) / W, (y + 0.5) / H)), under the span's pixels: masks and the target's companions.
const Color32* SampleSpanAtPixels(const Texture& texture, const Span& span, int targetWidth, int targetHeight,
                                  Color32* scratch);

// Texels times a tint, channel by channel: (c · (t + 1)) >> 8, as the default material does it.
void TintRow(const Color32* in, Color32* out, int count, Color32 tint);

// The default material: the draw's texture sampled by its own filter and wrap, times the tint.
MaterialPtr CreateSpriteMaterial();

}  // namespace cb
