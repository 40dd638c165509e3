// The colouring page's builders, one per panel: what each makes and hands to the next. Only the
// files of the colouring layout include this.
#pragma once

#include "layouts/UiKit.h"
#include "layouts/Wiring.h"

class CameraDrag;
class CameraZoom;
class CanvasManager;
class DrawManager;

namespace cb {
class Camera;
class ScrollRect;
}  // namespace cb

namespace layout::coloring {

inline constexpr int kEffectLayer = 8;
inline constexpr float kTopBar = 170, kBottomBar = 250;
// On a wide screen the bars stand in a column this wide beside the page.
inline constexpr float kSideColumn = 1080;
inline const Color kBarColour{0.72f, 0.88f, 1.0f, 1};
inline const Color kPageBackground{0.93f, 0.95f, 0.98f, 1};

// The outline and paint cameras draw into the page's targets; the canvas camera shows the page
// (and zooms and pans it); the sparkle camera follows it and draws over the page.
struct Cameras {
  cb::Camera* outline;
  cb::Camera* paint;
  cb::Camera* main;
  CameraZoom* zoom;
  CameraDrag* drag;
};
Cameras BuildCameras(cb::Engine& engine);

// The page on a canvas the canvas camera draws: the outline picture, the drawing area with the
// painted preview and its border.
struct Page {
  cb::RectTransform* mainCanvas;
  cb::RectTransform* previewParent;
  cb::RectTransform* imageSize;
  cb::Image* drawImage;
  cb::RectTransform* area;
  cb::Image* preview;
  GameObject* frame;
};
Page BuildPage(cb::Engine& engine, cb::Camera* camera);

// The overlay that does not zoom: inset fillers, the safe area and the two bars.
struct Bars {
  cb::RectTransform* safe;
  cb::RectTransform* topFiller;
  cb::RectTransform* bottomFiller;
  GameObject* top;
  GameObject* bottom;
};
Bars BuildBars(cb::Engine& engine);

// The top bar: back, undo, redo, trash, brush size (with its three sizes), zoom in and out, done.
struct TopBar {
  cb::Button* undo;
  cb::Button* redo;
  cb::RectTransform* sizes;
  cb::Button* size;
};
TopBar BuildTopBar(cb::Engine& engine, Wiring& wiring, GameObject* bar, DrawManager* painter, CameraZoom* zoom);

// The palette strip of the bottom bar: colours, patterns and stickers in one scroll view.
struct Palette {
  cb::ScrollRect* scroll;
  GameObject* colours;
  GameObject* patterns;
  GameObject* stickers;
};
Palette BuildPalette(cb::Engine& engine, GameObject* bar);
// The swatches the coordinator fills the pattern and sticker strips with.
cb::ObjectTemplate PatternTemplate();
cb::ObjectTemplate StickerTemplate();
cb::ObjectTemplate SparkleTemplate();

// The tool toggles under the palette strip; the page opens with the fill tool.
struct Tools {
  cb::Toggle* brush;
  cb::Toggle* fill;
  cb::Toggle* pattern;
  cb::Toggle* sticker;
  cb::Toggle* eraser;
  cb::Toggle* magnifier;
};
Tools BuildTools(cb::Engine& engine, Wiring& wiring, GameObject* bar, DrawManager* painter);

// Under the top bar, right of its centre: the coin count (the coordinator's `Score`) on a strip
// that opens the more-coins panel ("ShowCoinAdPanel").
void BuildCoinCounter(cb::Engine& engine, Wiring& wiring, GameObject* safeArea, CanvasManager* coordinator);
// The layout's coin prices on the colour swatches (Color_N) under `colours`.
void PriceColours(GameObject* colours);

// The finished-picture panel: the picture on a card with save, share and close; the picture that
// flies into the gallery when saved, and the sign that a share (or a save) did not work. Its
// canvas also carries the other panels of the page.
struct SharePanel {
  GameObject* canvas;
  GameObject* panel;
  cb::Image* display;
  GameObject* gallery;
  cb::Image* flight;
  GameObject* failed;
};
SharePanel BuildSharePanel(cb::Engine& engine, Wiring& wiring, DrawManager* painter);

// The trash's question, with no words: the trash, a big tick that clears and a big cross that
// keeps the page; and the sign shown when leaving could not keep the picture.
struct ClearPanel {
  GameObject* panel;
  GameObject* notKept;
};
ClearPanel BuildClearPanel(cb::Engine& engine, Wiring& wiring, GameObject* canvas, DrawManager* painter);

// A screen wider than tall (WideScreen) gets the wide arrangement: the bars in a column beside
// the page.
void ArrangeForWideScreen(cb::Engine& engine, const Page& page, const Bars& bars, GameObject* panels,
                          CanvasManager* coordinator);

// A card of the panels' art, sliced so its round corners keep their shape at any size.
cb::Image* Card(cb::Engine& engine, GameObject* parent, Vector2 position, Vector2 size);

}  // namespace layout::coloring
