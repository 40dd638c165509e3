// Line renderers: a polyline with a width that runs from startWidth to endWidth and a colour
// from start to end colour (or along a gradient), drawn smooth and anti-aliased with round joins
// and caps. Overlapping parts of one line count once, so a glow line added over the picture
// brightens evenly along its whole length.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace cb {

struct GradientColorKey {
  Color color;
  float time = 0;  // 0..1 along the gradient
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// Colour and alpha keys, blended linearly between keys and held beyond the first and last.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }
  Color Evaluate(float t) const;
};

class LineRenderer final : public RendererComponent {
 public:
  // Points in world units (or in the object's own space when useWorldSpace is false).
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 1, endWidth = 1;  // world units
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  // When set (SetGradient), the gradient gives the colour along the line in place of the two
  // colours; SetColors goes back to them.
  Gradient colorGradient;
  bool useGradient = false;
  MaterialPtr material;  // null: plain colour; otherwise its output is multiplied by the colour
  BlendMode blendMode = BlendMode::Alpha;  // Additive for glow

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
  }
  Vector3 GetPosition(int index) const { return positions[static_cast<size_t>(index)]; }
  void SetGradient(Gradient gradient) {
    colorGradient = std::move(gradient);
    useGradient = true;
  }
  void SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
    useGradient = false;
  }
  // The colour at t (0 start, 1 end) by the current colour settings.
  Color ColorAt(float t) const;

  void Draw(Camera& camera, RenderTexture& target) override;

 private:
  struct Segment {
    float ax, ay, bx, by;  // target pixels
    float hwA, hwB;        // half widths at the ends, pixels
    float sA, sB;          // position along the whole line, 0..1
  };
  std::vector<Segment> segments_;
  std::vector<float> coverage_, along_;  // one row of the line's bounding box
};

}  // namespace cb
