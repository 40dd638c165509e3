// Line renderers: a polyline with a width that runs from startWidth to endWidth and a colour
// from start to end colour (or along a gradient), drawn smooth and anti-aliased with round joins
// and caps. Overlapping parts of one line count once, so a glow line added over the picture
// brightens evenly along its whole length.
//
// A line's look across its band is its style: a solid anti-aliased band, or a glow that is
// brightest on the centre line and fades smoothly to nothing at its edge. A LineLayer draws
// many lines that add light (neon strokes): the lines that stopped changing are kept as pixels
// and only the changing ones are drawn each frame, so a page of finished strokes costs one
// composite; a line that grows is drawn again only around its new end (in colours that run along it,
// the whole line). Limits: a layer's kept pixels are the camera target's size.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace cb {

class LineLayer;
struct LineShape;
// A few segments of a line as the walk of the screen sees them: what they draw, and where.
struct LineMark {
  uint64_t hash = 0;
  Rect box;
};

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
  bool operator==(const Gradient&) const;
};

enum class LineProfile {
  Solid,  // full colour across the width, one pixel of soft edge
  Glow,   // full up to `core` of the band, then a smooth fall to nothing at the band's edge
};

struct LineStyle {
  LineProfile profile = LineProfile::Solid;
  float spread = 1;     // the band's width as a multiple of the line's width
  float core = 0;       // Glow: share of the band's half width kept at full strength, 0..1
  float intensity = 1;  // Glow: strength at the centre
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
  LineStyle style;  // how the line draws itself (a LineLayer that draws it uses its own styles)
  // Round ends; false ends the line square at that point (where another line carries it on).
  bool capStart = true, capEnd = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
  }
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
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

  LineRenderer();
  ~LineRenderer() override;
  void Draw(Camera& camera, RenderTexture& target) override;
  void OnDisable() override;

  // The rasteriser's scratch: per pixel of the line's box, the nearest distance (as a share of
  // the band's half width, squared) and the position along the line there.
  struct Field {
    int x0 = 0, y0 = 0, w = 0, h = 0;  // the box in target pixels
    std::vector<float> q2, along;      // all 1 / undefined between uses
    std::vector<int> spanX0, spanX1;   // per row of the box: touched pixels [x0, x1)
    int rowMin = 0, rowMax = -1;       // touched rows of the box
  };

 private:
  friend class LineLayer;
  Field field_;
  std::unique_ptr<LineShape> shape_;  // kept between frames: drawing allocates nothing
  // A layer's book-keeping of this line: whether its pixels hold the line, what the line was
  // checked as, for how many frames it stayed so, and the frame it was last seen.
  Ref<LineLayer> keptBy_;
  const LineLayer* seenBy_ = nullptr;
  uint64_t signature_ = 0;
  int stableFrames_ = 0;
  uint32_t seenFrame_ = 0;
  // What the line draws where on the layer's target, a few segments at a time, as of signature
  // marksSignature_ and view marksView_ of layer marksFrom_.
  std::vector<LineMark> marks_;
  uint64_t marksSignature_ = 0;
  uint32_t marksView_ = 0;
  const LineLayer* marksFrom_ = nullptr;
};

// Draws the lines under `root` whose render layer has a style here, adding their light to the
// target. A line that stays unchanged for `settleFrames` frames is kept in the layer's pixels;
// undoing, hiding or changing it takes exactly its light out again, so the picture is always
// what drawing every line would give. The scene's cameras should not also draw those layers.
class LineLayer final : public RendererComponent {
 public:
  struct LayerStyle {
    int layer = 0;
    LineStyle style;
  };
  Ref<GameObject> root;
  std::vector<LayerStyle> styles;
  int settleFrames = 20;

  LineLayer();
  ~LineLayer() override;
  void Draw(Camera& camera, RenderTexture& target) override;
  // Each line, as it is and where it lies: a frame in which only the stroke being drawn grows
  // is drawn again only around it, and one in which nothing changes not at all.
  bool Describe(Camera& camera, RenderTexture& target) override;

  // Lines kept as pixels, and how many times the pixels were rebuilt from every line.
  size_t keptCount() const;
  int rebuildCount() const { return rebuilds_; }

 private:
  friend class LineRenderer;
  struct Impl;
  // The style of render layer `layer` (the first entry for it), or null when it has none here.
  const LineStyle* StyleOf(int layer) const;
  // Once a frame: which lines there are, which changed, which settled into the kept pixels.
  void Prepare(Camera& camera, RenderTexture& target);
  void Release(LineRenderer& line);
  Impl& impl();
  std::unique_ptr<Impl> impl_;
  int rebuilds_ = 0;
};

}  // namespace cb
