// Small value types shared by every layer: vectors, colours, rectangles and the scalar helpers
// that go with them. Plain structs passed by value; no dependencies beyond <cmath>.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cb {

constexpr float kPi = 3.14159265358979323846f;

// Needs lo <= hi: lo is tested first, so Clamp(5, 10, 0) gives 10. A NaN fails both comparisons
// and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Interpolation with t clamped to [0, 1], as every "ease towards" in the app expects.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// A t outside [0, 1] runs past the ends: (0, 10, 1.5) gives 15, where Lerp stops at 10.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  // A zero divisor is not caught here; the components become infinite or NaN.
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison of the components with no tolerance, so two results of different arithmetic
  // may differ by a rounding step and compare unequal.
  bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  // The cb:: prefix is needed because this member hides the scalar function of the same name
  // inside the struct.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {cb::Lerp(a.x, b.x, t), cb::Lerp(a.y, b.y, t)}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Left implicit so that a Vector2 can be passed wherever a Vector3 is taken, landing at z = 0.
  // Going back drops z and has to be spelled out with xy().
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  bool operator==(const Vector3&) const = default;
  Vector2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Unit vector, or zero for a vector too short to have a direction.
  Vector3 Normalized() const {
    float len = Length();
    // The threshold keeps the division away from zero and tiny lengths. (3, 4, 0) has length 5 and
    // gives (0.6, 0.8, 0).
    return len > 1e-5f ? *this / len : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {cb::Lerp(a.x, b.x, t), cb::Lerp(a.y, b.y, t), cb::Lerp(a.z, b.z, t)};
  }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
  int x = 0, y = 0;
  bool operator==(const Vector2Int&) const = default;
};

// A colour of four floats, 0 to 1, straight alpha.
struct Color {
  // A default colour is opaque black, unlike Color32, whose default is fully transparent.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  // Tints channel by channel, alpha included: white leaves the other colour unchanged, and half
  // alpha times half alpha gives a quarter. Nothing is clamped, so factors above 1 can push the
  // result out of range.
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Each channel moves on its own, without weighting by alpha, so fading White to Clear also
  // darkens it: halfway is (0.5, 0.5, 0.5, 0.5). To fade only the opacity, use an end colour with
  // the same r, g and b.
  static Color Lerp(Color a, Color b, float t) {
    return {cb::Lerp(a.r, b.r, t), cb::Lerp(a.g, b.g, t), cb::Lerp(a.b, b.b, t), cb::Lerp(a.a, b.a, t)};
  }
  Vector4 ToVector4() const { return {r, g, b, a}; }
};

// One 8-bit straight-alpha RGBA pixel, the layout of every texture and render target.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
  static Color32 From(Color c) {
    // Clamping first keeps the cast within a byte, and adding 0.5 turns its truncation into
    // rounding: 0.5 becomes 127.5, then 128, while 1 becomes 255.5 and is cut to 255.
    auto q = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// An axis-aligned rectangle: lower-left corner and size, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  bool operator==(const Rect&) const = default;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  // The lower and left edges count as inside, the upper and right ones do not, so a point on the
  // edge shared by two adjoining rectangles belongs to one of them. A zero or negative width or
  // height contains nothing.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectInt&) const = default;
};

}  // namespace cb
