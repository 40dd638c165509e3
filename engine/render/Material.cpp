// Material parameters (a short list searched by name once per draw) and the default sprite
// shader: the draw's texture, sampled by its own filter and wrap, times the tint.
#include "engine/render/Material.h"

#include <algorithm>
#include <functional>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cb {

// Linear search that returns null for an unknown name. The pointer goes into params_, so a later
// emplace_back may invalidate it; the setters use it at once and don't keep it.
Material::Param* Material::FindParam(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Material::Param* Material::FindParam(std::string_view name) const {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Material::SetTexture(std::string_view name, TexturePtr texture) {
  Param* p = FindParam(name);
  // A new entry starts without a texture and with quiet false, so the texture and the value under
  // one name can be set independently.
  if (!p) p = &params_.emplace_back(Param{std::string(name), nullptr, {}});
  p->texture = std::move(texture);
}

// The float lives in x and the other three components become zero, so this overwrites a vector or
// colour stored under the same name.
void Material::SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }

void Material::SetVector(std::string_view name, Vector4 value) {
  Param* p = FindParam(name);
  if (!p) p = &params_.emplace_back(Param{std::string(name), nullptr, {}});
  p->value = value;
}

void Material::SetColor(std::string_view name, Color value) { SetVector(name, value.ToVector4()); }

TexturePtr Material::GetTexture(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->texture : nullptr;
}

float Material::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value.x : 0.0f;
}

Vector4 Material::GetVector(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : Vector4{};
}

Color Material::GetColor(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::Clear();
}

bool Material::HasProperty(std::string_view name) const { return FindParam(name) != nullptr; }

// Adds the name if it is missing, so a parameter can be marked before its first value; later
// setters find this entry and leave the flag alone.
void Material::SetQuiet(std::string_view name) {
  Param* p = FindParam(name);
  if (!p) p = &params_.emplace_back(Param{std::string(name), nullptr, {}});
  p->quiet = true;
}

// Parameters are mixed in list order, so the same set added in another order hashes differently.
// The shader counts by address, which ties the result to this run of the program.
uint64_t Material::Signature(bool withTextureVersions) const {
  uint64_t h = 0xcbf29ce484222325ull ^ reinterpret_cast<uintptr_t>(shader_.get()) ^ (static_cast<uint64_t>(blend) << 56);
  // Multiplying carries bits only upwards; the shift folds the high half back down so that later
  // steps depend on it too.
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; h ^= h >> 31; };
  for (const Param& p : params_) {
    mix(std::hash<std::string>{}(p.name));
    if (withTextureVersions || !p.quiet) {
      uint32_t v[4];
      // Hashes the raw float bits, so 0.0 and -0.0 count as different values.
      std::memcpy(v, &p.value, sizeof v);
      mix(static_cast<uint64_t>(v[0]) << 32 | v[1]);
      mix(static_cast<uint64_t>(v[2]) << 32 | v[3]);
    }
    // Quiet drops only the value: putting another texture in the parameter still changes the hash
    // through its serial.
    if (p.texture) {
      mix(p.texture->serial());
      if (withTextureVersions) mix(p.texture->version());
    }
  }
  return h;
}

const Color32* SampleSpanAtPixels(const Texture& texture, const Span& span, int targetWidth, int targetHeight,
                                  Color32* scratch) {
  // Samples at pixel centres: on a target 4 wide, x = 0 gives u = 0.125 and each pixel adds 0.25.
  // v stays constant along the row.
  const float iw = 1.0f / static_cast<float>(targetWidth), ih = 1.0f / static_cast<float>(targetHeight);
  return SampleRun(texture, (span.x + 0.5f) * iw, (span.y + 0.5f) * ih, iw, 0, span.count, scratch);
}

// Adding 1 to the tint makes 255 an exact identity (c * 256 >> 8 = c), while 0 still gives 0. For
// example, 200 under tint 127 becomes 200 * 128 >> 8 = 100.
void TintRow(const Color32* in, Color32* out, int n, Color32 tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // _mm_set_epi16 takes the highest lane first, so alpha is listed first to put red in lane 0.
  const __m128i k = _mm_set_epi16(static_cast<short>(tint.a + 1), static_cast<short>(tint.b + 1),
                                  static_cast<short>(tint.g + 1), static_cast<short>(tint.r + 1),
                                  static_cast<short>(tint.a + 1), static_cast<short>(tint.b + 1),
                                  static_cast<short>(tint.g + 1), static_cast<short>(tint.r + 1));
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // The largest product, 255 * 256 = 65280, fits 16 bits only as unsigned, hence the logical
    // shift.
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), k), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), k), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  // Finishes the last 0 to 3 pixels, or the whole row without SSE2, with the same arithmetic.
  const uint32_t tr = tint.r + 1u, tg = tint.g + 1u, tb = tint.b + 1u, ta = tint.a + 1u;
  for (; i < n; ++i) {
    const Color32 c = in[i];
    out[i] = {static_cast<uint8_t>((c.r * tr) >> 8), static_cast<uint8_t>((c.g * tg) >> 8),
              static_cast<uint8_t>((c.b * tb) >> 8), static_cast<uint8_t>((c.a * ta) >> 8)};
  }
}

namespace {

class SpriteShader final : public Shader {
 public:
  void Bind(const Material& material, const DrawContext& context) override {
    texture_ = context.source;
    if (!texture_) {
      if (TexturePtr t = material.GetTexture("_MainTex")) {
        // Holds a reference so that texture_ stays valid for the spans even if the material's
        // parameter is replaced meanwhile.
        keep_ = t;
        texture_ = keep_.get();
      }
    }
    if (!texture_) texture_ = WhiteTexture().get();
    // A plain white texture (a panel, a shadow, a filler) needs no sampling: the tint is the pixel.
    solid_ = texture_ == WhiteTexture().get();
  }
  void ShadeSpan(const Span& s) override {
    if (solid_) {
      const Color32 tint = Color32::From(s.tint);
      std::fill(s.out, s.out + s.count, tint);
      return;
    }
    SpanBuffer scratch;
    const Color32* texels = SampleSpan(*texture_, s, scratch);
    Color32 tint = Color32::From(s.tint);
    if (tint == Color32{255, 255, 255, 255}) {
      // Texels in scratch must be copied, because that buffer ends with this call; a pointer into
      // the texture can be handed on as it is.
      if (texels != scratch.data()) {
        s.ready = texels;  // straight from the texture's row
      } else {
        std::memcpy(s.out, texels, static_cast<size_t>(s.count) * sizeof(Color32));
      }
      return;
    }
    TintRow(texels, s.out, s.count, tint);
  }

 private:
  const Texture* texture_ = nullptr;
  TexturePtr keep_;
  bool solid_ = false;
};

}  // namespace

// Each call makes its own shader instance, which matters because Bind stores the draw's texture in
// the shader.
MaterialPtr CreateSpriteMaterial() { return Material::Create<SpriteShader>(); }

}  // namespace cb
