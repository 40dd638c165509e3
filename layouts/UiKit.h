// Building blocks the scene layouts are written with: rectangles, images, labels, buttons and
// toggles placed by anchors, and the app's pictures and font. Construction only, no behaviour.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "layouts/ScreenShape.h"

namespace cb {
class ScrollRect;
}

namespace layout {

using cb::Color;
using cb::GameObject;
using cb::Vector2;

// Common anchor presets (anchorMin, anchorMax, pivot).
struct Anchor {
  Vector2 min, max, pivot;
};
inline constexpr Anchor Center{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor Stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchor Top{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor Bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor TopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchor BottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
inline constexpr Anchor Left{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor Right{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};

// A texture of the content folder (null when missing: the layout still works, drawn plain); its
// pixels may follow a frame later, decoded on another thread (AppContent::LoadArt).
cb::TexturePtr Art(cb::Engine& engine, const std::string& relative);
cb::FontPtr AppFont(cb::Engine& engine);

cb::RectTransform* Rect(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                        Vector2 position = {}, Vector2 size = {0, 0});
// A canvas over the whole screen, scaled for its kind (ScreenShape.h).
cb::Canvas* OverlayCanvas(cb::Engine& engine, const std::string& name, int sortingOrder,
                          CanvasKind kind = CanvasKind::Scene);
// The same for the objects that live across scenes (the overlay, the wallet): they hold panels.
cb::Canvas* PersistentCanvas(cb::Engine& engine, const std::string& name, int sortingOrder);
// `color` is what the picture shows when its art is missing; art keeps its own colours.
cb::Image* Picture(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a, Vector2 position,
                   Vector2 size, cb::TexturePtr texture, Color color = Color::White());
// A picture whose art is read each time it is shown and let go when it is hidden, for the big
// art of panels that stay closed most of a run (the promotion and rating cards).
cb::Image* PictureWhileShown(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                             Vector2 position, Vector2 size, std::string relative);
cb::Text* Label(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a, Vector2 position,
                Vector2 size, const std::string& text, float fontSize, Color color);
// A picture button that runs `onClick`; the object carries the handler's name.
cb::Button* PictureButton(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                          Vector2 position, Vector2 size, cb::TexturePtr texture, std::function<void()> onClick,
                          Color color = Color::White());
// A picture toggle whose check mark is a highlight behind the picture.
cb::Toggle* PictureToggle(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                          Vector2 position, Vector2 size, cb::TexturePtr texture, cb::TexturePtr highlight);
// Draws the panel art (UI/panel.png) as a nine-patch, so a card of any size keeps its round
// corners and soft shadow instead of stretching them into ovals.
cb::Image* SliceAsCard(cb::Image* image);
// The press bounce every button of the app makes.
void AddPressAnimation(GameObject* object);

// Presets for the pieces that recur across scenes.
//
// A full-screen background: the picture (or `fallback` where it is missing) covers the screen
// whatever its shape, cropping rather than leaving bars.
cb::Image* BackgroundCover(cb::Engine& engine, GameObject* parent, const std::string& art, Color fallback,
                           const std::string& name = "Background");
// A panel's backdrop: a full-screen tint that also catches the taps meant for what lies under it.
cb::Image* PanelBackdrop(cb::Engine& engine, const std::string& name, GameObject* parent,
                         Color tint = Color{0, 0, 0, 0.55f});
// Makes `view` a strip that scrolls sideways only, through a masked "Viewport" filling it; the
// strip's content goes under `scroll->viewport` and becomes `scroll->content`.
cb::ScrollRect* HorizontalScrollView(cb::Engine& engine, cb::RectTransform* view);
// The same for a list that scrolls up and down.
cb::ScrollRect* VerticalScrollView(cb::Engine& engine, cb::RectTransform* view);

// Puts `rect` at the middle of cell `index` of a grid of `columns` × `rows` equal cells that fill
// its parent, row by row from the top left, at `size`: a row of buttons spread across a bar is a
// grid of one row, and it holds at any width.
void PlaceInCell(cb::RectTransform* rect, int index, int columns, int rows, Vector2 size);
// A bar's or column's background in `colour`, reaching from it out over the safe area's insets to
// the screen's edges on the sides named; like the bar, it takes the taps that miss its controls.
struct Edges {
  bool left = false, bottom = false, right = false, top = false;
};
cb::Image* BackgroundToScreenEdges(cb::Engine& engine, GameObject* bar, Edges edges, Color colour);
// Spreads `items` over a grid of equal cells filling their parent, of `area` units: as many columns
// and rows as give the items the largest cells, each item at most `largest` units a side and a
// gap smaller than its cell. A bar's row and a column's grid of the same buttons come out of it.
void SpreadInGrid(const std::vector<cb::RectTransform*>& items, Vector2 area, float largest, float gap = 16);
// Moves a card placed from the middle of a panels canvas to the middle of its safe area; a card
// within kPanelRoom then lies inside the safe area on every screen.
void CentreOnSafeArea(cb::Engine& engine, GameObject* card);

}  // namespace layout
