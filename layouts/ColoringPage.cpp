// The colouring page's picture and the overlay bars around it.
#include "app/canvas/DisplayShader.h"
#include "engine/render/Camera.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

// The page's border: four plain strips (no picture to hold or blend over the whole page).
GameObject* Border(cb::Engine& engine, GameObject* area) {
  // On a stretched anchor the size is added to the parent's, so the frame is 24 units wider and
  // higher than the drawing area, 12 beyond each side. Strips 12 thick along its inner edge
  // therefore lie just outside the picture and cover none of it.
  cb::RectTransform* frame = Rect(engine, "HandleImage", area, Stretch, {}, {24, 24});
  const Color kBorder{1, 0.62f, 0.25f, 1};
  // Each entry is lower anchor, upper anchor and pivot, in the order top, bottom, left, right. The
  // pivot sits on the frame's edge, so a strip's thickness grows inwards.
  const Anchor edges[4] = {{{0, 1}, {1, 1}, {0.5f, 1}}, {{0, 0}, {1, 0}, {0.5f, 0}}, {{0, 0}, {0, 1}, {0, 0.5f}},
                           {{1, 0}, {1, 1}, {1, 0.5f}}};
  // In the order of `edges`. The zero is the stretched axis, where the strip takes the frame's
  // whole length.
  const Vector2 edgeSizes[4] = {{0, 12}, {0, 12}, {12, 0}, {12, 0}};
  for (int i = 0; i < 4; ++i) {
    cb::Image* edge = Picture(engine, "Edge", &frame->gameObject(), edges[i], {}, edgeSizes[i], nullptr, kBorder);
    edge->raycastTarget = false;
  }
  frame->gameObject().SetActive(false);
  return &frame->gameObject();
}

}  // namespace

// Parents are made before their children, and siblings in drawing order, a later one over an
// earlier one. The images get no texture here; the returned pointers are how other code reaches
// them.
Page BuildPage(cb::Engine& engine, cb::Camera* camera) {
  GameObject* mainObject = engine.CreateObject("MainCanvas");
  auto* mainRect = mainObject->AddComponent<cb::RectTransform>();
  auto* mainCanvas = mainObject->AddComponent<cb::Canvas>();
  ScaleToScreen(engine, mainCanvas);
  // This canvas is drawn through `camera`, so the page can zoom and pan while the bars, on an
  // overlay canvas, stay put.
  mainCanvas->renderMode = cb::RenderMode::ScreenSpaceCamera;
  mainCanvas->worldCamera = camera;
  cb::RectTransform* previewParent = Rect(engine, "PreviewParent", mainObject, Center, {}, {1080, 1920});
  cb::RectTransform* imageSize = Rect(engine, "ImageSize", &previewParent->gameObject(), Stretch);
  cb::Image* drawImage = Picture(engine, "DrawImage", &imageSize->gameObject(), Stretch, {}, {}, nullptr);
  drawImage->preserveAspect = true;
  drawImage->SetEnabled(false);  // only the outline camera shows it
  cb::RectTransform* area = Rect(engine, "CustomSize", &previewParent->gameObject(), Stretch);
  cb::Image* preview = Picture(engine, "PreviewImage", &area->gameObject(), Stretch, {}, {}, nullptr);
  // The page makes its own material, so the blend mode set on it stays with the preview.
  preview->material = cb::Material::Create<DisplayShader>();
  preview->material->blend = cb::BlendMode::Replace;
  preview->gameObject().SetActive(false);
  // As a child of the stretched area, the border follows when the area is resized.
  GameObject* frame = Border(engine, &area->gameObject());
  // The order must match the fields of Page: several neighbours share a type, so a swap would
  // still compile.
  return {mainRect, previewParent, imageSize, drawImage, area, preview, frame};
}

namespace {

GameObject* Place(cb::Engine& engine, const char* name, GameObject* parent, Anchor anchor, Vector2 at, Vector2 size) {
  return &Rect(engine, name, parent, anchor, at, size)->gameObject();
}

}  // namespace

Bars BuildBars(cb::Engine& engine, const Arrangement& a) {
  cb::Canvas* tools = OverlayCanvas(engine, "ToolsCanvas", 10);
  GameObject* toolsRoot = &tools->gameObject();
  // Both fillers start with no height and hang on the canvas root, not in the safe area, so they
  // can cover the insets outside it once given a height.
  cb::RectTransform* bottomFiller = Rect(engine, "BottomInsetFiller", toolsRoot, BottomStretch, {}, {0, 0});
  bottomFiller->gameObject().AddComponent<cb::Image>()->color = kBarColour;
  cb::RectTransform* topFiller = Rect(engine, "TopInsetFiller", toolsRoot, TopStretch, {}, {0, 0});
  topFiller->gameObject().AddComponent<cb::Image>()->color = kBarColour;
  cb::RectTransform* safe = Rect(engine, "SafeArea", toolsRoot, Stretch);
  GameObject* safeObject = &safe->gameObject();
  // Top filler before bottom, the reverse of their creation; both have the same type. The four
  // nulls are filled in by either branch below.
  Bars bars{safe, topFiller, bottomFiller, nullptr, nullptr, nullptr, nullptr};
  if (!a.columns) {
    GameObject* top = &Picture(engine, "TopBar", safeObject, TopStretch, {}, {0, kTopBar}, Art(engine, "UI/bar_top.png"),
                               kBarColour)->gameObject();
    GameObject* bottom = &Picture(engine, "BottomBar", safeObject, BottomStretch, {}, {0, kBottomBar},
                                  Art(engine, "UI/bar_bottom.png"), kBarColour)->gameObject();
    bars.actions = top;
    // Zero width on a stretched anchor means the full width of the bar, so only the palette's
    // height is used here.
    bars.palette = Place(engine, "ToolsScrollRect", bottom, TopStretch, {0, -6}, {0, a.palette.y});
    bars.tools = Place(engine, "ToolToggles", bottom, {{0, 0}, {0, 0}, {0, 0}}, {0, 4}, a.tools);
    // Centres the counter on the tool row, which starts 4 units up: a counter 80 high sits at 4 +
    // (128 - 80) / 2 = 28, and its middle at 68 is the row's middle, 4 + 64.
    bars.counter = Place(engine, "CounterPlace", bottom, {{1, 0}, {1, 0}, {1, 0}}, {-12, 4 + (kToolRow - a.counter.y) / 2},
                         a.counter);
    return bars;
  }
  // The columns are open rectangles; each draws its background out to the screen's edge.
  GameObject* left = Place(engine, "LeftBar", safeObject, {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {a.column, 0});
  GameObject* right = Place(engine, "RightBar", safeObject, {{1, 0}, {1, 1}, {1, 0.5f}}, {}, {a.column, 0});
  // The side facing the picture is left out of the list. Designated initialisers must keep the
  // order in which the fields are declared.
  BackgroundToScreenEdges(engine, left, {.left = true, .bottom = true, .top = true}, kBarColour);
  BackgroundToScreenEdges(engine, right, {.bottom = true, .right = true, .top = true}, kBarColour);
  bars.counter = Place(engine, "CounterPlace", left, Top, {0, -20}, a.counter);
  bars.actions = Place(engine, "Actions", left, Bottom, {0, 8}, a.actions);
  bars.tools = Place(engine, "ToolToggles", right, Bottom, {0, 8}, a.tools);
  bars.palette = Place(engine, "ToolsScrollRect", right, Top, {0, -16}, a.palette);
  return bars;
}

}  // namespace layout::coloring
