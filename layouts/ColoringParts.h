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
// The bottom bar's row of tool toggles, under the palette strip.
inline constexpr float kToolRow = 128;
// The catalogue's pages are drawn at this shape; the picture itself may differ and is fitted.
inline constexpr float kPageAspect = 1080.0f / 1500.0f;
inline const Color kBarColour{0.72f, 0.88f, 1.0f, 1};

// Where the page's parts go on this screen (ScreenShape.h): on an upright or near-square screen
// the actions bar above the picture and the tools bar (palette, tool toggles, coin counter) below
// it, the picture as large as fits between them; on a wide screen the picture at the safe area's
// full height in the middle, the actions in a column at its left and the tools in one at its
// right. Sizes are canvas units of the tools canvas, which the page canvas shares.
struct Arrangement {
  ScreenUnits units;
  bool columns = false;
  float column = 0;  // each column's width
  float margin = 0;  // between the picture and the safe area's top and bottom (columns)
  // The rectangles the builders fill, and their sizes.
  Vector2 actions, palette, tools, counter;
};
Arrangement Arrange(cb::Engine& engine);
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

// The overlay that does not zoom: inset fillers, the safe area, the two bars (or columns) and in
// them the places of the action buttons, the palette, the tool toggles and the coin counter.
struct Bars {
  cb::RectTransform* safe;
  cb::RectTransform* topFiller;
  cb::RectTransform* bottomFiller;
  GameObject* actions;
  GameObject* palette;
  GameObject* tools;
  GameObject* counter;
};
Bars BuildBars(cb::Engine& engine, const Arrangement& a);

// The action buttons: back, undo, redo, trash, brush size (with its three sizes), zoom in and
// out, done.
struct TopBar {
  cb::Button* undo;
  cb::Button* redo;
  cb::RectTransform* sizes;
  cb::Button* size;
};
TopBar BuildTopBar(cb::Engine& engine, Wiring& wiring, const Bars& bars, const Arrangement& a, DrawManager* painter,
                   CameraZoom* zoom);

// The palette: colours, patterns and stickers in one scroll view, a strip that scrolls sideways
// under the picture or a grid that scrolls up and down in the tools column.
struct Palette {
  cb::ScrollRect* scroll;
  GameObject* colours;
  GameObject* patterns;
  GameObject* stickers;
};
Palette BuildPalette(cb::Engine& engine, const Bars& bars, const Arrangement& a);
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
Tools BuildTools(cb::Engine& engine, Wiring& wiring, const Bars& bars, const Arrangement& a, DrawManager* painter);

// Beside the tool toggles (at the top of the actions column): the coin count (the coordinator's
// `Score`) on a strip that opens the more-coins panel ("ShowCoinAdPanel").
void BuildCoinCounter(cb::Engine& engine, Wiring& wiring, const Bars& bars, const Arrangement& a,
                      CanvasManager* coordinator);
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

// The coordinator's margins of the drawing area: the bars' heights, or the columns' widths.
void SetAreaMargins(const Arrangement& a, CanvasManager* coordinator);

// A card of the panels' art, sliced so its round corners keep their shape at any size.
cb::Image* Card(cb::Engine& engine, GameObject* parent, Vector2 position, Vector2 size);

}  // namespace layout::coloring
