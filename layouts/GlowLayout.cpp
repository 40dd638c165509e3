// The glow page: the chosen glow picture on its own camera, the neon strokes drawn over it by the
// line layer, and on top the controls (back, undo, clear, the colour modes, share, the swatch
// strip) and the share panel. Each part has its own builder; the buttons and their handlers
// are one table.
#include <algorithm>

#include "app/glow/Line.h"
#include "app/glow/LineCreator.h"
#include "app/glow/SetGlowColor.h"
#include "app/share/ShareManager.h"
#include "app/shell/GameKeys.h"
#include "app/shell/SceneReady.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {

constexpr float kTopBar = 170, kStrip = 190, kPen = 110, kPenGap = 30;
constexpr float kPictureAspect = 1080.0f / 1500.0f;

// Where the page's parts go (ScreenShape.h): on an upright or near-square screen the buttons in a
// bar above the picture and the swatches in a strip below it; on a wide screen the picture at the
// safe area's full height in the middle, the buttons in a column at its left and the swatches in
// one at its right.
struct Arrangement {
  ScreenUnits units;
  bool columns = false;
  float column = 0;  // each column's width
  // The picture's margins inside the safe area: left, bottom, right, top.
  float left = 0, bottom = kStrip, right = 0, top = kTopBar;
};

Arrangement Arrange(cb::Engine& engine) {
  Arrangement a;
  a.units = Units(engine);
  a.columns = a.units.landscape();
  if (a.columns) {
    const float inset = 20;
    a.column = std::max(0.0f, (a.units.safe.width - kPictureAspect * (a.units.safe.height - 2 * inset)) / 2 - inset);
    a.left = a.right = a.column;
    a.bottom = a.top = 0;
  }
  return a;
}

// A rectangle inside the margins, `inset` further in, holding a child of that aspect as large as
// fits: the picture, and its border around it.
cb::RectTransform* BetweenBars(cb::Engine& engine, const std::string& name, GameObject* parent, const Arrangement& a,
                               float inset, float aspect) {
  cb::RectTransform* space = Rect(engine, name + "Space", parent, Stretch);
  space->SetOffsetMin({a.left + inset, a.bottom + inset});
  space->SetOffsetMax({-(a.right + inset), -(a.top + inset)});
  cb::RectTransform* fitted = Rect(engine, name, &space->gameObject(), Center, {}, {1080, 1500});
  auto* fit = fitted->gameObject().AddComponent<cb::AspectRatioFitter>();
  fit->aspectMode = cb::AspectMode::FitInParent;
  fit->aspectRatio = aspect;
  return fitted;
}
// The glow pictures' own ground, so the bands above and below the picture match it.
const Color kNight{0.045f, 0.05f, 0.11f, 1};
const Color kBar{0.03f, 0.03f, 0.08f, 0.82f};

// Drawing cameras: the picture below, the strokes over it (the line layer adds their light).
struct GlowCameras {
  cb::Camera* picture = nullptr;
  cb::Camera* main = nullptr;
};

GlowCameras Cameras(cb::Engine& engine, const Arrangement& a) {
  GlowCameras c;
  GameObject* pictureObject = engine.CreateObject("PictureCamera");
  pictureObject->transform().localPosition = {0, 0, -10};
  c.picture = pictureObject->AddComponent<cb::Camera>();
  c.picture->depth = -1;
  c.picture->orthographicSize = a.units.canvas.y / 2;  // a world unit a canvas unit
  c.picture->cullingMask = 0;
  c.picture->backgroundColor = kNight;
  GameObject* mainObject = engine.CreateObject("Main Camera");
  mainObject->transform().localPosition = {0, 0, -10};
  c.main = mainObject->AddComponent<cb::Camera>();
  c.main->orthographicSize = 5;
  c.main->clearFlags = cb::CameraClear::None;
  c.main->cullingMask = 1u;  // the line layer only; the stroke layers are drawn through it
  return c;
}

// The picture, inside the drawing area, on a canvas the picture camera draws.
void PictureArea(cb::Engine& engine, Wiring& w, const Arrangement& a, cb::Camera* camera, LineCreator& creator) {
  GameObject* root = engine.CreateObject("MainCanvas");
  auto* rect = root->AddComponent<cb::RectTransform>();
  auto* canvas = root->AddComponent<cb::Canvas>();
  ScaleToScreen(engine, canvas);
  canvas->renderMode = cb::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  cb::RectTransform* area = Rect(engine, "Area", root, Stretch);
  cb::RectTransform* frame = BetweenBars(engine, "PictureFrame", &area->gameObject(), a, 20, kPictureAspect);
  GameObject* imageObject = engine.CreateObject("DrawImage", &frame->gameObject());
  imageObject->AddComponent<cb::RectTransform>()->Stretch();
  auto* image = imageObject->AddComponent<cb::RawImage>();
  image->raycastTarget = false;  // strokes start on the picture, not on a control
  w.Set(&creator, CB_FIELD(LineCreator, MainCanvas), rect);
  w.Set(&creator, CB_FIELD(LineCreator, Area), area);
  w.Set(&creator, CB_FIELD(LineCreator, DrawImage), image);
}

// One stroke line: a line renderer that adds its light, and its Line.
cb::ObjectTemplate StrokeTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject("Line", parent);
    auto* renderer = o->AddComponent<cb::LineRenderer>();
    renderer->blendMode = cb::BlendMode::Additive;
    o->AddComponent<Line>()->lineRenderer = renderer;
    return o;
  };
}

// The neon look of the two stroke layers: a wide soft halo in the stroke's colour under a
// narrow white core.
void Strokes(cb::Engine& engine, LineCreator& creator) {
  GameObject* o = engine.CreateObject("GlowLines");
  auto* layer = o->AddComponent<cb::LineLayer>();
  layer->root = &creator.gameObject();
  layer->styles = {
      {LineCreator::GlowLayer, {cb::LineProfile::Glow, 3.0f, 0.0f, 0.95f}},
      {LineCreator::WhiteLayer, {cb::LineProfile::Glow, 0.42f, 0.55f, 1.0f}},
  };
}

// One swatch: its socket ring (dark only where the art is missing), the coloured top and, on the
// gradient swatch, its rainbow.
cb::ObjectTemplate PenTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    cb::RectTransform* rect = Rect(engine, "Pen", parent, Center, {}, {kPen, kPen});
    GameObject* o = &rect->gameObject();
    cb::Image* socket = Picture(engine, "Socket", o, Stretch, {}, {12, 12}, Art(engine, "UI/swatch.png"),
                                Color{0.16f, 0.16f, 0.26f, 1});
    socket->raycastTarget = false;
    cb::Image* top = Picture(engine, "TopPen", o, Stretch, {}, {}, Art(engine, "UI/swatch.png"));
    cb::Image* rainbow = Picture(engine, "Gradient", &top->gameObject(), Stretch, {}, {},
                                 Art(engine, "UI/glow_rainbow.png"));
    rainbow->raycastTarget = false;
    rainbow->gameObject().SetActive(false);
    auto* select = o->AddComponent<SetGlowColor>();
    select->TopPen = top;
    auto* button = o->AddComponent<cb::Button>();
    button->targetGraphic = top;
    button->onClick.AddListener([select] { select->OnClick(); });
    o->AddComponent<TemplateControl>();  // made in any number at set-up, each wired to itself
    AddPressAnimation(o);
    return o;
  };
}

// The drawing controls: the buttons, the border and the swatches, in bars or in columns.
GameObject* Controls(cb::Engine& engine, Wiring& w, const Arrangement& a, LineCreator& creator) {
  cb::Canvas* canvas = OverlayCanvas(engine, "ControlsCanvas", 10);
  cb::RectTransform* safe = Rect(engine, "SafeArea", &canvas->gameObject(), Stretch);
  creator.mSafeArea.push_back(safe);
  cb::RectTransform* panel = Rect(engine, "MainPanel", &safe->gameObject(), Stretch);
  GameObject* main = &panel->gameObject();
  w.Set(&creator, CB_FIELD(LineCreator, MainPanel), main);

  cb::RectTransform* borderRect = BetweenBars(engine, "Border", main, a, 10, 1060.0f / 1464.0f);
  cb::Image* border = borderRect->gameObject().AddComponent<cb::Image>();
  border->texture = Art(engine, "UI/glow_border.png");
  border->color = Color{0.75f, 0.8f, 1, 1};
  border->raycastTarget = false;
  // The frame and its halo lie within 40 of the art's pixels from its edges: a new colour then
  // draws again only the frame, not the picture and strokes inside it.
  border->emptyMiddle = true;
  border->sliceLeft = border->sliceRight = border->sliceBottom = border->sliceTop = 48;
  w.Set(&creator, CB_FIELD(LineCreator, Border), border);

  GameObject* buttons = nullptr;
  GameObject* pens = nullptr;
  Vector2 buttonArea;
  if (!a.columns) {
    buttons = &Picture(engine, "TopBar", main, TopStretch, {}, {0, kTopBar}, nullptr, kBar)->gameObject();
    pens = &Picture(engine, "PenStrip", main, BottomStretch, {}, {0, kStrip}, nullptr, kBar)->gameObject();
    buttonArea = {a.units.safe.width, kTopBar};
  } else {
    GameObject* left = &Rect(engine, "LeftBar", main, {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {a.column, 0})->gameObject();
    GameObject* right = &Rect(engine, "RightBar", main, {{1, 0}, {1, 1}, {1, 0.5f}}, {}, {a.column, 0})->gameObject();
    BackgroundToScreenEdges(engine, left, {.left = true, .bottom = true, .top = true}, kBar);
    BackgroundToScreenEdges(engine, right, {.bottom = true, .right = true, .top = true}, kBar);
    buttons = left;
    pens = &Rect(engine, "PenStrip", right, Stretch, {}, {-16, -32})->gameObject();
    buttonArea = {a.column, a.units.safe.height};
    creator.PenColumns = std::max(1, static_cast<int>((a.column - 16 - kPenGap) / (kPen + kPenGap)));
  }
  std::vector<cb::RectTransform*> row;
  auto button = [&](const char* name, const char* art) {
    cb::Button* b = PictureButton(engine, name, buttons, Center, {}, {128, 128}, Art(engine, art), nullptr);
    row.push_back(b->gameObject().GetComponent<cb::RectTransform>());
    return b;
  };
  w.Click(button("BackScene", "UI/back.png"), &creator, CB_METHOD(LineCreator, BackScene));
  w.Click(button("Undo", "UI/undo.png"), &creator, CB_METHOD(LineCreator, Undo));
  w.Click(button("Clear", "UI/trash.png"), &creator, CB_METHOD(LineCreator, Clear));
  w.Click(button("_GradientColor", "UI/glow_gradient.png"), &creator, CB_METHOD(LineCreator, _GradientColor));
  w.Click(button("_RandomColor", "UI/glow_random.png"), &creator, CB_METHOD(LineCreator, _RandomColor));
  w.Click(button("ChangeColor", "UI/glow_change.png"), &creator, CB_METHOD(LineCreator, ChangeColor));
  w.Click(button("ShowSharePanel", "UI/share.png"), &creator, CB_METHOD(LineCreator, ShowSharePanel));
  SpreadInGrid(row, buttonArea, 128);

  cb::RectTransform* penRect = pens->GetComponent<cb::RectTransform>();
  cb::ScrollRect* scroll = a.columns ? VerticalScrollView(engine, penRect) : HorizontalScrollView(engine, penRect);
  scroll->content = a.columns ? Rect(engine, "Content", &scroll->viewport->gameObject(), TopStretch)
                              : Rect(engine, "Content", &scroll->viewport->gameObject(), {{0, 0}, {0, 1}, {0, 0.5f}});
  w.Set(&creator, CB_FIELD(LineCreator, PenParent), scroll);
  w.Set(&creator, CB_FIELD(LineCreator, Pen), PenTemplate());
  return main;
}

// The share panel: save, share and back to drawing over the drawing itself.
void SharePanel(cb::Engine& engine, Wiring& w, LineCreator& creator) {
  cb::Canvas* canvas = OverlayCanvas(engine, "PanelsCanvas", 20, CanvasKind::Panels);
  cb::RectTransform* safe = Rect(engine, "SafeArea", &canvas->gameObject(), Stretch);
  creator.mSafeArea.push_back(safe);
  cb::Image* panel = PanelBackdrop(engine, "SharePanel", &safe->gameObject(), Color{0, 0, 0, 0.18f});
  GameObject* share = &panel->gameObject();
  Picture(engine, "Card", share, Bottom, {0, 120}, {720, 260}, Art(engine, "UI/panel.png"));
  auto button = [&](const char* name, float x, const char* art) {
    return PictureButton(engine, name, share, Bottom, {x, 170}, {160, 160}, Art(engine, art), nullptr);
  };
  cb::Button* save = button("SaveScreenShots", -200, "UI/save.png");
  w.Click(save, &creator, CB_METHOD(LineCreator, SaveScreenShots));
  w.Click(button("ShareScreenShots", 0, "UI/share.png"), &creator, CB_METHOD(LineCreator, ShareScreenShots));
  w.Click(button("BackToDraw", 200, "UI/close.png"), &creator, CB_METHOD(LineCreator, BackToDraw));
  share->SetActive(false);
  w.Set(&creator, CB_FIELD(LineCreator, SharePanel), share);
  w.Set(&creator, CB_FIELD(LineCreator, SaveButon), &save->gameObject());
  engine.CreateObject("ShareManager")->AddComponent<ShareManager>();
}

// The drawing values of the creator.
void DrawingValues(cb::Engine& engine, Wiring& w, LineCreator& creator, cb::Camera* camera) {
  w.Set(&creator, CB_FIELD(LineCreator, LinePrefab), StrokeTemplate());
  w.Set(&creator, CB_FIELD(LineCreator, mainCamera), camera);
  w.Set(&creator, CB_FIELD(LineCreator, eventSystem), &engine.Get<cb::EventSystem>());
  creator.LineWith = 0.16f;  // about 30 pixels at 1920
  creator.useBezier = true;
  creator.Scale = 0.3f;
  creator.GlowMaterial = nullptr;  // the line layer's styles give the look
  creator.Gradient.SetKeys({{{1, 0.15f, 0.3f}, 0},
                            {{1, 0.75f, 0.1f}, 0.2f},
                            {{0.3f, 1, 0.3f}, 0.4f},
                            {{0.1f, 0.85f, 1}, 0.6f},
                            {{0.35f, 0.35f, 1}, 0.8f},
                            {{0.95f, 0.3f, 1}, 1}},
                           {{1, 0}, {1, 1}});
}

}  // namespace

const ButtonTable& GlowButtons() {
  static const ButtonTable table = {
      {"BackScene", "LineCreator::BackScene"},
      {"Undo", "LineCreator::Undo"},
      {"Clear", "LineCreator::Clear"},
      {"_GradientColor", "LineCreator::_GradientColor"},
      {"_RandomColor", "LineCreator::_RandomColor"},
      {"ChangeColor", "LineCreator::ChangeColor"},
      {"ShowSharePanel", "LineCreator::ShowSharePanel"},
      {"SharePanel/SaveScreenShots", "LineCreator::SaveScreenShots"},
      {"SharePanel/ShareScreenShots", "LineCreator::ShareScreenShots"},
      {"SharePanel/BackToDraw", "LineCreator::BackToDraw"},
  };
  return table;
}

void BuildGlowScene(cb::Engine& engine) {
  Wiring wiring(engine);
  const Arrangement arrangement = Arrange(engine);
  GlowCameras cameras = Cameras(engine, arrangement);
  // The creator's object holds the strokes and nothing else.
  auto* creator = engine.CreateObject("LineCreator")->AddComponent<LineCreator>();
  PictureArea(engine, wiring, arrangement, cameras.picture, *creator);
  Strokes(engine, *creator);
  Controls(engine, wiring, arrangement, *creator);
  SharePanel(engine, wiring, *creator);
  DrawingValues(engine, wiring, *creator, cameras.main);
  // Nothing to wait for: the page is ready when it starts.
  engine.CreateObject("Ready")->AddComponent<SceneReady>();
}

const SceneRegistration kGlowScene{scenes::Glow, 3, BuildGlowScene, GlowButtons};

}  // namespace layout
