// The glow scene's coordinator: follows the finger and draws neon strokes (a coloured glow line
// and a white core line over the same points) over the chosen glow picture, with a fixed,
// random-per-stroke or gradient colour; the swatch strip, undo, clear, back, and the share
// panel with its screen capture.
#pragma once

#include <vector>

#include "app/glow/Line.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace cb {
class Camera;
class EventSystem;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
}  // namespace cb

enum class Tools { Brush = 0 };

class LineCreator final : public cb::Component {
 public:
  static inline cb::Ref<LineCreator> instance;
  static constexpr int PaletteSize = 31;
  static constexpr int GlowLayer = 8, WhiteLayer = 10;
  // A stroke's line this long (raw points) ends and a new piece carries on from the finger, so
  // one endless scribble never outgrows a frame. The pieces of one press stay one stroke: they
  // lie under its first glow line, which undo takes away with all of them.
  static constexpr size_t MaxStrokePoints = 150;

  // Drawing.
  cb::ObjectTemplate LinePrefab;  // one stroke line: a line renderer and a Line
  cb::Ref<Line> activeLine, activeLine2;
  ::Tools Tools = ::Tools::Brush;
  cb::Color m_Color = cb::Color::White();
  cb::Gradient Gradient;
  bool useGradiantColor = false;
  bool m_RandomColor = false;
  float LineWith = 0.1f;
  int CountOrder = 0;
  bool useBezier = true;
  float Scale = 0.3f;
  cb::MaterialPtr GlowMaterial;
  cb::EventSystem* eventSystem = nullptr;
  std::vector<cb::Color> PaintColors;
  // The camera the finger's position is read through.
  cb::Camera* mainCamera = nullptr;

  // Scene.
  cb::ObjectTemplate Pen;
  cb::ScrollRect* PenParent = nullptr;
  // Swatches a row when they stand in a grid that scrolls up and down (a column beside the
  // picture); 0 for one strip that scrolls sideways.
  int PenColumns = 0;
  cb::Image* Border = nullptr;
  cb::GameObject* MainPanel = nullptr;
  cb::GameObject* SharePanel = nullptr;
  cb::TexturePtr screenshotTexture;
  cb::GameObject* SaveButon = nullptr;
  cb::RectTransform* Area = nullptr;
  cb::RawImage* DrawImage = nullptr;
  cb::RectTransform* MainCanvas = nullptr;
  bool isProcessing = false;
  // The controls' roots, fitted to the safe area with `Area`.
  std::vector<cb::RectTransform*> mSafeArea;
  // Shown when the glow picture is missing or unreadable.
  cb::Color EmptyBackground{0.05f, 0.05f, 0.12f, 1};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Colour modes.
  void BrushMode();
  void ChangeColor();
  void _GradientColor();
  void _RandomColor();
  void Undo();
  void Clear();
  void GeneratColor();

  // Scene handlers.
  void BackScene();
  void ShowSharePanel();
  void SaveScreenShots();
  void ShareScreenShots();
  void BackToDraw();
  void ResizeArea();

  // The random stroke colour: any hue, full saturation, brightness 0.5 to 1.
  cb::Color RandomColor();
  static cb::Color HsvToRgb(float hueDegrees, float s, float v);

 private:
  // A stroke's lines: a new stroke under this object, or the next piece of the one being drawn
  // under `stroke`, its first glow line.
  void CreateLine(cb::GameObject* stroke = nullptr);
  void ForgetActiveStroke();
  cb::Vector2 PointerPosition() const;
  bool PointerOverUi() const;
  cb::Routine Capture();
  void BuildSwatches();
  void ShowPicture();
  mutable std::vector<cb::GameObject*> hits_;
  // The first glow line of the press being drawn, and its colour (its pieces keep it).
  cb::Ref<cb::GameObject> activeStroke_;
  cb::Color strokeColour_ = cb::Color::White();
};
