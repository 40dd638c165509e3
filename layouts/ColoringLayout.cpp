// The colouring page: the drawing area between a top bar (back, undo, trash, brush size, zoom
// buttons, done) and a bottom bar (the palette strip and the tool toggles), the cameras of the
// paint pipeline, the finished-picture panel, and the wiring of every handler.
#include "app/canvas/CameraDrag.h"
#include "app/canvas/CameraZoom.h"
#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/FollowCamera.h"
#include "app/canvas/DisplayShader.h"
#include "app/canvas/PaintShader.h"
#include "app/canvas/SelectColor.h"
#include "app/canvas/SelectPattern.h"
#include "app/canvas/SelectSticker.h"
#include "app/share/ShareManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {

constexpr int kEffectLayer = 8;
constexpr float kTopBar = 170, kBottomBar = 250;
const Color kBarColour{0.72f, 0.88f, 1.0f, 1};
const Color kPageBackground{0.93f, 0.95f, 0.98f, 1};

struct PaletteColour {
  Color colour;
  bool glitter;
};

// Sixteen plain colours and eight glitter ones, a glitter after every two plain.
std::vector<PaletteColour> Palette() {
  const Color plain[16] = {{0.93f, 0.18f, 0.18f}, {1.0f, 0.55f, 0.1f}, {1.0f, 0.87f, 0.12f}, {0.6f, 0.85f, 0.2f},
                           {0.13f, 0.63f, 0.3f},  {0.1f, 0.72f, 0.72f}, {0.35f, 0.7f, 1.0f},  {0.15f, 0.35f, 0.85f},
                           {0.55f, 0.3f, 0.8f},   {1.0f, 0.5f, 0.75f},  {0.85f, 0.2f, 0.6f},  {0.55f, 0.33f, 0.15f},
                           {1.0f, 0.8f, 0.65f},   {0.6f, 0.6f, 0.6f},   {0.12f, 0.12f, 0.12f}, {1, 1, 1}};
  const Color glitter[8] = {{1.0f, 0.78f, 0.2f}, {0.78f, 0.8f, 0.86f}, {0.85f, 0.1f, 0.25f}, {0.1f, 0.7f, 0.4f},
                            {0.2f, 0.4f, 0.95f}, {0.65f, 0.35f, 0.9f}, {1.0f, 0.45f, 0.7f}, {0.2f, 0.85f, 0.9f}};
  std::vector<PaletteColour> out;
  for (int i = 0, g = 0; i < 16; ++i) {
    out.push_back({plain[i], false});
    if (i % 2 == 1) out.push_back({glitter[g++], true});
  }
  return out;
}

// A strip palette: children side by side, as wide as they need.
GameObject* PaletteParent(cb::Engine& engine, const char* name, GameObject* viewport) {
  cb::RectTransform* rect = Rect(engine, name, viewport, {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {100, 0});
  GameObject* o = &rect->gameObject();
  auto* row = o->AddComponent<cb::HorizontalLayoutGroup>();
  row->spacing = 18;
  row->padding = {20, 20, 8, 8};
  row->childAlignment = cb::ChildAlignment::MiddleLeft;
  auto* fit = o->AddComponent<cb::ContentSizeFitter>();
  fit->horizontalFit = cb::FitMode::PreferredSize;
  return o;
}

// Lock and coin badges of a swatch, hidden until a price is set.
void Badges(cb::Engine& engine, GameObject* swatch, Swatch& select) {
  cb::Image* lock = Picture(engine, "LockedIcon", swatch, Center, {}, {56, 56}, Art(engine, "UI/lock.png"));
  lock->raycastTarget = false;
  lock->gameObject().SetActive(false);
  cb::Image* coin = Picture(engine, "CoinsIcon", swatch, {{1, 0}, {1, 0}, {1, 0}}, {6, -6}, {56, 56},
                            Art(engine, "UI/coin.png"));
  coin->raycastTarget = false;
  cb::Text* price = Label(engine, "PriceText", &coin->gameObject(), Stretch, {}, {}, "0", 26, {0.35f, 0.2f, 0, 1});
  coin->gameObject().SetActive(false);
  select.LockedIcon = &lock->gameObject();
  select.CoinsIcon = &coin->gameObject();
  select.PriceText = price;
}

// A palette swatch: a picture with a selection ring, a toggle and the swatch component.
template <class S>
S* MakeSwatch(cb::Engine& engine, const std::string& name, GameObject* parent, float side) {
  cb::RectTransform* rect = Rect(engine, name, parent, Left, {}, {side, side});
  GameObject* o = &rect->gameObject();
  cb::Image* ring = Picture(engine, "Ring", o, Stretch, {}, {26, 26}, Art(engine, "UI/swatch_ring.png"),
                            Color{1, 0.6f, 0.1f, 1});
  ring->raycastTarget = false;
  auto* face = o->AddComponent<cb::Image>();
  auto* toggle = o->AddComponent<cb::Toggle>();
  toggle->targetGraphic = face;
  toggle->graphic = ring;
  AddPressAnimation(o);
  S* select = o->AddComponent<S>();
  Badges(engine, o, *select);
  return select;
}

cb::ObjectTemplate PatternTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    SelectPattern* s = MakeSwatch<SelectPattern>(engine, "Pattern", parent, 104);
    return &s->gameObject();
  };
}

cb::ObjectTemplate StickerTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    SelectSticker* s = MakeSwatch<SelectSticker>(engine, "Sticker", parent, 104);
    s->rectTransform = s->rect();
    return &s->gameObject();
  };
}

cb::ObjectTemplate SparkleTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject("Sparkle", parent);
    o->layer = kEffectLayer;
    auto* burst = o->AddComponent<cb::ParticleBurst>();
    burst->count = 28;
    burst->startSpeed = 340;
    burst->startLifetime = 0.9f;
    burst->startSize = 34;
    burst->sparkle = true;
    burst->playOnAwake = false;
    return o;
  };
}

cb::Camera* MakeCamera(cb::Engine& engine, const char* name, float depth, uint32_t mask, cb::CameraClear clear) {
  GameObject* o = engine.CreateObject(name);
  o->transform().localPosition = {0, 0, -10};
  auto* camera = o->AddComponent<cb::Camera>();
  camera->depth = depth;
  camera->cullingMask = mask;
  camera->clearFlags = clear;
  camera->backgroundColor = kPageBackground;
  return camera;
}

}  // namespace

void BuildColoringScene(cb::Engine& engine) {
  // Cameras: the outline and paint cameras draw into the page's targets; the canvas camera
  // shows the page (and zooms it); the sparkle camera follows it and draws over the page.
  cb::Camera* outlineCamera = MakeCamera(engine, "ImageCamera", -3, 0, cb::CameraClear::SolidColor);
  outlineCamera->backgroundColor = Color::White();
  outlineCamera->SetEnabled(false);
  cb::Camera* paintCamera = MakeCamera(engine, "PaintCamera", -2, 1u << DrawManager::PaintLayer, cb::CameraClear::None);
  cb::Camera* cam = MakeCamera(engine, "Main Camera", 0, 1u, cb::CameraClear::SolidColor);
  auto* zoom = cam->gameObject().AddComponent<CameraZoom>();
  zoom->targetCamera = cam;
  // A spread of half the screen's width (540 px) takes the half-height from 960 to 474, about
  // twice as close; a flick of five wheel notches or half a second on a zoom button does about
  // the same, and the size settles within a third of a second.
  zoom->factor = 0.9f;
  zoom->speed = 8;
  zoom->zoomInOutValue = 6000;
  zoom->buttonZoomValue = 1000;
  auto* drag = cam->gameObject().AddComponent<CameraDrag>();
  drag->targetCamera = cam;
  cb::Camera* sparkleCamera = MakeCamera(engine, "SparkleCamera", 1, 1u << kEffectLayer, cb::CameraClear::None);
  sparkleCamera->gameObject().AddComponent<FollowCamera>()->source = cam;

  // The page, on a canvas the canvas camera draws.
  GameObject* mainObject = engine.CreateObject("MainCanvas");
  auto* mainRect = mainObject->AddComponent<cb::RectTransform>();
  auto* mainCanvas = mainObject->AddComponent<cb::Canvas>();
  mainCanvas->renderMode = cb::RenderMode::ScreenSpaceCamera;
  mainCanvas->worldCamera = cam;
  cb::RectTransform* previewParent = Rect(engine, "PreviewParent", mainObject, Center, {}, {1080, 1920});
  cb::RectTransform* imageSize = Rect(engine, "ImageSize", &previewParent->gameObject(), Stretch);
  cb::Image* drawImage = Picture(engine, "DrawImage", &imageSize->gameObject(), Stretch, {}, {}, nullptr);
  drawImage->preserveAspect = true;
  drawImage->SetEnabled(false);  // only the outline camera shows it
  cb::RectTransform* area = Rect(engine, "CustomSize", &previewParent->gameObject(), Stretch);
  cb::Image* preview = Picture(engine, "PreviewImage", &area->gameObject(), Stretch, {}, {}, nullptr);
  preview->material = cb::Material::Create<DisplayShader>();
  preview->material->blend = cb::BlendMode::Replace;
  preview->gameObject().SetActive(false);
  // The page's border: four plain strips (no picture to hold or blend over the whole page).
  cb::RectTransform* frame = Rect(engine, "HandleImage", &area->gameObject(), Stretch, {}, {24, 24});
  const Color kBorder{1, 0.62f, 0.25f, 1};
  const Anchor edges[4] = {{{0, 1}, {1, 1}, {0.5f, 1}}, {{0, 0}, {1, 0}, {0.5f, 0}}, {{0, 0}, {0, 1}, {0, 0.5f}},
                           {{1, 0}, {1, 1}, {1, 0.5f}}};
  const Vector2 edgeSizes[4] = {{0, 12}, {0, 12}, {12, 0}, {12, 0}};
  for (int i = 0; i < 4; ++i) {
    cb::Image* edge = Picture(engine, "Edge", &frame->gameObject(), edges[i], {}, edgeSizes[i], nullptr, kBorder);
    edge->raycastTarget = false;
  }
  frame->gameObject().SetActive(false);

  // Tool bars, palette and panels on an overlay that does not zoom.
  cb::Canvas* tools = OverlayCanvas(engine, "ToolsCanvas", 10);
  GameObject* toolsRoot = &tools->gameObject();
  cb::RectTransform* bottomFiller = Rect(engine, "BottomInsetFiller", toolsRoot, BottomStretch, {}, {0, 0});
  bottomFiller->gameObject().AddComponent<cb::Image>()->color = kBarColour;
  cb::RectTransform* topFiller = Rect(engine, "TopInsetFiller", toolsRoot, TopStretch, {}, {0, 0});
  topFiller->gameObject().AddComponent<cb::Image>()->color = kBarColour;
  cb::RectTransform* safe = Rect(engine, "SafeArea", toolsRoot, Stretch);
  GameObject* safeObject = &safe->gameObject();

  cb::Image* topBar = Picture(engine, "TopBar", safeObject, TopStretch, {}, {0, kTopBar}, Art(engine, "UI/bar_top.png"), kBarColour);
  cb::Image* bottomBar = Picture(engine, "BottomBar", safeObject, BottomStretch, {}, {0, kBottomBar},
                                 Art(engine, "UI/bar_bottom.png"), kBarColour);

  auto* painter = engine.CreateObject("DrawManager")->AddComponent<DrawManager>();
  zoom->drawMode = drag->drawMode = &painter->mode;
  auto* coordinator = engine.CreateObject("CanvasManager")->AddComponent<CanvasManager>();
  auto* share = engine.CreateObject("ShareManager")->AddComponent<ShareManager>();
  (void)share;

  // Top bar.
  GameObject* top = &topBar->gameObject();
  const Anchor topLeft{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}};
  const Vector2 button{128, 128};
  auto at = [](float x) { return Vector2{x, 0}; };
  PictureButton(engine, "BackWithoutSave", top, topLeft, at(84), button, Art(engine, "UI/back.png"),
                [painter] { painter->BackWithoutSave(); });
  cb::Button* undo = PictureButton(engine, "UndoButton", top, topLeft, at(236), button, Art(engine, "UI/undo.png"),
                                   [painter] { painter->Undo(); });
  PictureButton(engine, "Clear", top, topLeft, at(388), button, Art(engine, "UI/trash.png"), [painter] { painter->Clear(); });
  cb::Button* size = PictureButton(engine, "SizeValue", top, topLeft, at(540), button, Art(engine, "UI/brush_size.png"),
                                   [painter] { painter->SizeValue(); });
  // The three sizes sit on the size button; the one that is on shows which size is chosen.
  cb::RectTransform* sizes = Rect(engine, "BrushSizePanel", &size->gameObject(), Stretch);
  auto* sizeGroup = sizes->gameObject().AddComponent<cb::ToggleGroup>();
  const char* sizeArt[3] = {"UI/size_small.png", "UI/size_medium.png", "UI/size_large.png"};
  for (int i = 0; i < 3; ++i) {
    cb::RectTransform* r = Rect(engine, "Size" + std::to_string(DrawManager::BrushSizes[i]), &sizes->gameObject(), Stretch);
    cb::Image* face = r->gameObject().AddComponent<cb::Image>();
    face->texture = Art(engine, sizeArt[i]);
    face->raycastTarget = false;
    auto* t = r->gameObject().AddComponent<cb::Toggle>();
    t->graphic = face;
    t->interactable = false;  // the size button cycles them
    t->SetGroup(sizeGroup);
    t->SetIsOnWithoutNotify(i == 2);
  }
  cb::Button* zoomIn = PictureButton(engine, "ZoomIn", top, topLeft, at(692), button, Art(engine, "UI/zoom_in.png"), nullptr);
  cb::Button* zoomOut = PictureButton(engine, "ZoomOut", top, topLeft, at(844), button, Art(engine, "UI/zoom_out.png"), nullptr);
  // Zoom buttons act while held: press and release, not click.
  auto whileHeld = [](cb::Button* b, std::function<void()> press, std::function<void()> release) {
    auto* trigger = b->gameObject().AddComponent<cb::EventTrigger>();
    trigger->Add(cb::PointerEventType::Down, [press](cb::PointerEventData&) { press(); });
    trigger->Add(cb::PointerEventType::Up, [release](cb::PointerEventData&) { release(); });
  };
  whileHeld(zoomIn, [zoom] { zoom->OnZoomInPress(); }, [zoom] { zoom->OnZoomInPressRelease(); });
  whileHeld(zoomOut, [zoom] { zoom->OnZoomOutPress(); }, [zoom] { zoom->OnZoomOutPressRelease(); });
  PictureButton(engine, "Valide", top, {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}, at(-84), button, Art(engine, "UI/done.png"),
                [painter] { painter->Valide(); });

  // Bottom bar: the palette strip above the tool toggles.
  GameObject* bottom = &bottomBar->gameObject();
  cb::RectTransform* strip = Rect(engine, "ToolsScrollRect", bottom, TopStretch, {0, -6}, {0, 124});
  cb::RectTransform* viewport = Rect(engine, "Viewport", &strip->gameObject(), Stretch);
  viewport->gameObject().AddComponent<cb::RectMask>();
  auto* scroll = strip->gameObject().AddComponent<cb::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->viewport = viewport;
  GameObject* colours = PaletteParent(engine, "ColorsParent", &viewport->gameObject());
  GameObject* patterns = PaletteParent(engine, "PatternParent", &viewport->gameObject());
  patterns->AddComponent<cb::ToggleGroup>();
  patterns->SetActive(false);
  GameObject* stickers = PaletteParent(engine, "StickerParent", &viewport->gameObject());
  stickers->SetActive(false);
  scroll->content = colours->GetComponent<cb::RectTransform>();

  auto* colourGroup = colours->AddComponent<cb::ToggleGroup>();
  std::vector<PaletteColour> palette = Palette();
  for (size_t i = 0; i < palette.size(); ++i) {
    auto* swatch = MakeSwatch<SelectColor>(engine, "Color_" + std::to_string(i), colours, 100);
    cb::Image* face = swatch->gameObject().GetComponent<cb::Image>();
    face->texture = Art(engine, palette[i].glitter ? "UI/swatch_glitter.png" : "UI/swatch.png");
    face->color = palette[i].colour;
    swatch->_image = face;
    swatch->_color = palette[i].colour;
    swatch->isGlitter = palette[i].glitter;
    swatch->ID = static_cast<int>(i);
    swatch->toggle()->SetGroup(colourGroup);
    // The page opens on the first colour: start with its toggle on so the group has nothing to fix.
    if (i == 0) swatch->toggle()->SetIsOnWithoutNotify(true);
  }

  cb::RectTransform* toolRow = Rect(engine, "ToolToggles", bottom, BottomStretch, {0, 4}, {0, 128});
  auto* toolGroup = toolRow->gameObject().AddComponent<cb::ToggleGroup>();
  auto tool = [&](const char* name, const char* art, float x) {
    cb::Toggle* t = PictureToggle(engine, name, &toolRow->gameObject(), Center, {x, 0}, {124, 124}, Art(engine, art),
                                  Art(engine, "UI/tool_selected.png"));
    t->SetGroup(toolGroup);
    return t;
  };
  cb::Toggle* brush = tool("BrushToggle", "UI/brush.png", -380);
  cb::Toggle* fill = tool("fillToggle", "UI/fill.png", -190);
  cb::Toggle* pattern = tool("PatternToggle", "UI/pattern.png", 0);
  cb::Toggle* sticker = tool("StickerToggle", "UI/sticker.png", 190);
  cb::Toggle* magnifier = tool("ZoomMode", "UI/zoom.png", 380);
  fill->SetIsOnWithoutNotify(true);  // the page opens with the fill tool
  brush->onValueChanged.AddListener([painter](bool v) { painter->Brush(v); });
  fill->onValueChanged.AddListener([painter](bool v) { painter->Fill(v); });
  pattern->onValueChanged.AddListener([painter](bool v) { painter->PatternMode(v); });
  sticker->onValueChanged.AddListener([painter](bool v) { painter->StickerMode(v); });
  magnifier->onValueChanged.AddListener([painter](bool v) { painter->ZoomMode(v); });

  // The finished-picture panel.
  cb::Canvas* panels = OverlayCanvas(engine, "PanelsCanvas", 20);
  cb::Image* sharePanel = Picture(engine, "SharePanel", &panels->gameObject(), Stretch, {}, {}, nullptr, Color{0, 0, 0, 0.55f});
  GameObject* shareObject = &sharePanel->gameObject();
  Picture(engine, "Card", shareObject, Center, {0, 60}, {860, 1260}, Art(engine, "UI/panel.png"));
  cb::Image* display = Picture(engine, "ShareDisplay", shareObject, Center, {0, 130}, {1080, 1500}, nullptr);
  display->transform().localScale = {0.7f, 0.7f, 1};
  display->preserveAspect = true;
  PictureButton(engine, "SaveToGallery", shareObject, Center, {-200, -520}, {150, 150}, Art(engine, "UI/save.png"),
                [painter] { painter->SaveToGallery(); });
  PictureButton(engine, "ShareMyArt", shareObject, Center, {0, -520}, {150, 150}, Art(engine, "UI/share.png"),
                [painter] { painter->ShareMyArt(); });
  PictureButton(engine, "BackToGamePlay", shareObject, Center, {200, -520}, {150, 150}, Art(engine, "UI/close.png"),
                [painter] { painter->BackToGamePlay(); });
  shareObject->SetActive(false);

  // The drawing area's pointer events.
  auto* areaEvents = area->gameObject().AddComponent<cb::EventTrigger>();
  areaEvents->Add(cb::PointerEventType::Down, [painter](cb::PointerEventData&) { painter->ClickDown(); });
  areaEvents->Add(cb::PointerEventType::Drag, [painter](cb::PointerEventData&) { painter->ClickDrag(); });
  areaEvents->Add(cb::PointerEventType::Up, [painter](cb::PointerEventData&) { painter->ClickUp(); });
  areaEvents->Add(cb::PointerEventType::Enter, [drag](cb::PointerEventData&) { drag->PointerOverImage(true); });
  areaEvents->Add(cb::PointerEventType::Exit, [drag](cb::PointerEventData&) { drag->PointerOverImage(false); });

  // The painter's scene values.
  painter->_image = preview;
  painter->_blitMaterial = cb::Material::Create<PaintShader>();
  painter->_blitMaterial->blend = cb::BlendMode::Replace;
  painter->_FinalMaterial = cb::Material::Create<DisplayShader>();
  painter->_FinalMaterial->blend = cb::BlendMode::Replace;
  painter->PreviewImage = &preview->gameObject();
  painter->HandleImage = &frame->gameObject();
  painter->_CustomSize = area;
  painter->StickerSize = 16;
  painter->_Tollerance = 100;
  painter->ToolsScrollRect = scroll;
  painter->ColorsParent = colours;
  painter->PatternParent = patterns;
  painter->StickerParent = stickers;
  painter->BrushToggle = brush;
  painter->fillToggle = fill;
  painter->PatternToggle = pattern;
  painter->StickerToggle = sticker;
  painter->UndoButton = &undo->gameObject();
  painter->ImageCamera = outlineCamera;
  painter->cam = cam;
  painter->cam2 = paintCamera;
  painter->BrushSizePanel = sizes;
  painter->Effect = SparkleTemplate();
  painter->SharePanel = shareObject;
  painter->ShareDisplay = display;
  painter->spacing = 3;

  coordinator->drawManager = painter;
  coordinator->BottomBannerHeight = kBottomBar;
  coordinator->TopBannerHeight = kTopBar;
  coordinator->cam = cam;
  coordinator->cam2 = paintCamera;
  coordinator->cameraZoom = zoom;
  coordinator->cameraDrag = drag;
  coordinator->mSafeArea = {safe};
  coordinator->MainCanvas = mainRect;
  coordinator->CustomSize = area;
  coordinator->BottomInsetFiller = bottomFiller;
  coordinator->TopInsetFiller = topFiller;
  coordinator->ImageSize = imageSize;
  coordinator->PreviewParent = previewParent;
  coordinator->DrawImage = drawImage;
  coordinator->PatternSwatch = PatternTemplate();
  coordinator->StickerSwatch = StickerTemplate();
}

}  // namespace layout
