/*
 * Builds the interface objects that layouts are put together from, and places some of them. The
 * visible pieces start at Rect, which creates and places an object; Picture adds an image to it,
 * and buttons, toggles, backdrops and covers add to a Picture. Art and font come through the
 * engine's AppContent service and are null without it, so a layout still gets built, with flat
 * colours in place of art. The font is the one thing kept between calls, in a service on the
 * engine. The grid and centring helpers work on objects that already exist.
 */
#include "layouts/UiKit.h"

#include <algorithm>

#include "app/shell/AppContent.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace layout {

namespace {

// The app's font, loaded once per engine (and again when the content folder changes).
class FontCache final : public cb::EngineService {
 public:
  // The path last tried, whether or not it loaded; empty before the first try.
  std::string loadedFrom;
  cb::FontPtr font;
};

}  // namespace

// Null without the content service; Picture then falls back to its flat colour.
cb::TexturePtr Art(cb::Engine& engine, const std::string& relative) {
  AppContent* content = engine.GetService<AppContent>();
  return content ? content->LoadArt(relative, engine) : nullptr;
}

cb::FontPtr AppFont(cb::Engine& engine) {
  AppContent* content = engine.GetService<AppContent>();
  if (!content) return nullptr;
  FontCache* cache = engine.GetService<FontCache>();
  if (!cache) cache = &engine.AddService<FontCache>();
  std::string path = content->Path("Fonts/ComicNeue-Bold.otf");
  if (path != cache->loadedFrom) {
    // Noted before the load, so a font that fails is tried and logged once for a path, and later
    // calls return null without reading the file again.
    cache->loadedFrom = path;
    std::string error;
    cache->font = cb::Font::Load(path, &error);
    if (!cache->font) engine.log.Info("Cannot load the font " + path + ": " + error);
  }
  return cache->font;
}

// What `size` means depends on the anchors: with both at one point it is the size itself, with
// Stretch it is added to the parent's, so {} there covers the parent exactly.
cb::RectTransform* Rect(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a, Vector2 position,
                        Vector2 size) {
  GameObject* o = engine.CreateObject(name, parent);
  auto* rect = o->AddComponent<cb::RectTransform>();
  rect->Set(a.min, a.max, a.pivot, position, size);
  return rect;
}

cb::Canvas* OverlayCanvas(cb::Engine& engine, const std::string& name, int sortingOrder, CanvasKind kind) {
  GameObject* o = engine.CreateObject(name);
  o->AddComponent<cb::RectTransform>();
  auto* canvas = o->AddComponent<cb::Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Reads the screen as it is at this moment; on a screen without size the canvas keeps its
  // default scaling.
  ScaleToScreen(engine, canvas, kind);
  return canvas;
}

// Fixes the kind to Panels, so that a card of up to 1080 × 1500 units fits inside the safe area.
cb::Canvas* PersistentCanvas(cb::Engine& engine, const std::string& name, int sortingOrder) {
  return OverlayCanvas(engine, name, sortingOrder, CanvasKind::Panels);
}

cb::Image* Picture(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a, Vector2 position,
                   Vector2 size, cb::TexturePtr texture, Color color) {
  cb::RectTransform* rect = Rect(engine, name, parent, a, position, size);
  auto* image = rect->gameObject().AddComponent<cb::Image>();
  // The colour stands in for missing art; art is drawn in its own colours, never tinted.
  image->color = texture ? Color::White() : color;
  image->texture = std::move(texture);
  return image;
}

namespace {

// Ties an image's texture to the object being enabled: fetched by path on each enable, let go on
// each disable, so hidden panels do not hold large pictures. It needs an Image on the same object
// and does nothing without one.
class ArtWhileShown final : public cb::Component {
 public:
  std::string relative;
  void OnEnable() override {
    if (auto* image = gameObject().GetComponent<cb::Image>()) image->texture = Art(engine(), relative);
  }
  void OnDisable() override {
    if (auto* image = gameObject().GetComponent<cb::Image>()) image->texture.reset();
  }
};

}  // namespace

cb::Image* PictureWhileShown(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                             Vector2 position, Vector2 size, std::string relative) {
  // Picture sees no texture here, so the image has Picture's default colour and keeps it once the
  // art is in.
  cb::Image* image = Picture(engine, name, parent, a, position, size, nullptr);
  image->gameObject().AddComponent<ArtWhileShown>()->relative = std::move(relative);
  return image;
}

cb::Text* Label(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a, Vector2 position,
                Vector2 size, const std::string& text, float fontSize, Color color) {
  cb::RectTransform* rect = Rect(engine, name, parent, a, position, size);
  auto* label = rect->gameObject().AddComponent<cb::Text>();
  label->text = text;
  label->font = AppFont(engine);
  label->fontSize = fontSize;
  label->color = color;
  // A label laid over a button must let the touch through to it.
  label->raycastTarget = false;
  return label;
}

// Adds a new Animator on each call, so call it once for an object; PictureButton and PictureToggle
// already do.
void AddPressAnimation(GameObject* object) {
  auto* animator = object->AddComponent<cb::Animator>();
  animator->SetClip("Pressed", cb::AnimationClip::PressBounce());
  animator->SetClip("Selected", cb::AnimationClip::PressBounce(1.1f, 0.25f));
}

cb::Button* PictureButton(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                          Vector2 position, Vector2 size, cb::TexturePtr texture, std::function<void()> onClick,
                          Color color) {
  cb::Image* image = Picture(engine, name, parent, a, position, size, std::move(texture), color);
  auto* button = image->gameObject().AddComponent<cb::Button>();
  button->targetGraphic = image;
  // An empty function adds no listener, which lets a layout pass {} or nullptr and attach the
  // handler through Wiring instead.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  AddPressAnimation(&image->gameObject());
  return button;
}

cb::Toggle* PictureToggle(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                          Vector2 position, Vector2 size, cb::TexturePtr texture, cb::TexturePtr highlight) {
  cb::RectTransform* rect = Rect(engine, name, parent, a, position, size);
  GameObject* o = &rect->gameObject();
  // Made before the icon so that it lies behind, and 24 units larger than the toggle each way, so
  // it shows as a rim around it.
  cb::Image* glow = Picture(engine, "Highlight", o, Stretch, {}, {24, 24}, std::move(highlight));
  glow->raycastTarget = false;
  cb::Image* face = Picture(engine, "Icon", o, Stretch, {}, {}, std::move(texture));
  auto* toggle = o->AddComponent<cb::Toggle>();
  toggle->targetGraphic = face;
  toggle->graphic = glow;
  AddPressAnimation(o);
  return toggle;
}

cb::Image* BackgroundCover(cb::Engine& engine, GameObject* parent, const std::string& art, Color fallback,
                           const std::string& name) {
  cb::Image* background = Picture(engine, name, parent, Center, {}, {1080, 1920}, Art(engine, art), fallback);
  auto* cover = background->gameObject().AddComponent<cb::AspectRatioFitter>();
  // Grows the picture until it covers the parent and keeps its ratio of 0.5625, so the excess is
  // cut off: a parent of 1920 × 1080 gets 1920 × 3413, centred.
  cover->aspectMode = cb::AspectMode::EnvelopeParent;
  cover->aspectRatio = 540.0f / 960.0f;
  return background;
}

cb::Image* PanelBackdrop(cb::Engine& engine, const std::string& name, GameObject* parent, Color tint) {
  // With no texture the tint is used as given, alpha included, so an alpha of 0.6 lets the scene
  // show through.
  return Picture(engine, name, parent, Stretch, {}, {}, nullptr, tint);
}

namespace {

// `view` becomes the scroller and a masked child of the same size its window. It scrolls along one
// axis only and starts with nothing inside; what scrolls belongs under the viewport.
cb::ScrollRect* ScrollView(cb::Engine& engine, cb::RectTransform* view, bool vertical) {
  cb::RectTransform* viewport = Rect(engine, "Viewport", &view->gameObject(), Stretch);
  viewport->gameObject().AddComponent<cb::RectMask>();
  auto* scroll = view->gameObject().AddComponent<cb::ScrollRect>();
  scroll->horizontal = !vertical;
  scroll->vertical = vertical;
  scroll->viewport = viewport;
  return scroll;
}

}  // namespace

cb::ScrollRect* HorizontalScrollView(cb::Engine& engine, cb::RectTransform* view) {
  return ScrollView(engine, view, false);
}

cb::ScrollRect* VerticalScrollView(cb::Engine& engine, cb::RectTransform* view) {
  return ScrollView(engine, view, true);
}

// Returns the same image, so it can wrap the call that makes it; null is not accepted.
cb::Image* SliceAsCard(cb::Image* image) {
  // The art's round corners and soft shadow lie within 56 of its 256 pixels on each side.
  image->type = cb::ImageType::Sliced;
  image->sliceLeft = image->sliceRight = image->sliceBottom = image->sliceTop = 56;
  image->sliceScale = 1.5f;
  return image;
}

cb::Image* BackgroundToScreenEdges(cb::Engine& engine, GameObject* bar, Edges edges, Color colour) {
  const ScreenUnits u = Units(engine);
  cb::Image* back = Picture(engine, "Background", bar, Stretch, {}, {}, nullptr, colour);
  // Offsets count from the bar's own edges, so the bar must reach the safe area's edge on each
  // side asked for, on a canvas of the Scene kind. With the safe area starting at x = 60, `left`
  // gives -60 and the colour reaches the screen's edge.
  back->rectTransform()->SetOffsetMin({edges.left ? -u.safe.x : 0, edges.bottom ? -u.safe.y : 0});
  back->rectTransform()->SetOffsetMax(
      {edges.right ? u.canvas.x - u.safe.xMax() : 0, edges.top ? u.canvas.y - u.safe.yMax() : 0});
  // First among the children, so the bar's buttons stay in front of it.
  back->gameObject().SetSiblingIndex(0);
  return back;
}

// `area` only picks the number of columns and the side; the cells themselves divide the parent, so
// it should be the parent's size. A short last row fills from the left.
void SpreadInGrid(const std::vector<cb::RectTransform*>& items, Vector2 area, float largest, float gap) {
  const int n = static_cast<int>(items.size());
  if (n == 0 || area.x <= 0 || area.y <= 0) return;
  int bestColumns = 1;
  float bestSide = 0;
  for (int columns = 1; columns <= n; ++columns) {
    const int rows = (n + columns - 1) / columns;
    const float side = std::min(area.x / columns, area.y / rows);
    // Must win by more than half a unit, so near ties keep fewer columns. Ten items in 1000 × 1000
    // get 250 with three columns and again with four, and three stay.
    if (side > bestSide + 0.5f) bestSide = side, bestColumns = columns;
  }
  const int rows = (n + bestColumns - 1) / bestColumns;
  // The gap comes out of the item, not the cell: a cell of 250 with a gap of 20 gives 230, or
  // `largest` if that is smaller. The gap must be below the cell's side.
  const float side = std::min(largest, bestSide - gap);
  for (int i = 0; i < n; ++i) PlaceInCell(items[static_cast<size_t>(i)], i, bestColumns, rows, {side, side});
}

void CentreOnSafeArea(cb::Engine& engine, GameObject* card) {
  auto* rect = card ? card->GetComponent<cb::RectTransform>() : nullptr;
  if (!rect) return;
  // Added to the present position, so a second call would move the card again. The offset is in
  // Panels units and is right only on a canvas of that kind.
  rect->SetAnchoredPosition(rect->anchoredPosition() + Units(engine, CanvasKind::Panels).safeCentreOffset());
}

void PlaceInCell(cb::RectTransform* rect, int index, int columns, int rows, Vector2 size) {
  if (!rect || columns <= 0 || rows <= 0) return;
  const int column = index % columns, row = index / columns;
  // The cell's centre as a fraction of the parent, rows counted from the top while y runs upwards:
  // index 4 in 3 columns and 2 rows is column 1, row 1, at {0.5, 0.25}.
  const Vector2 at{(column + 0.5f) / columns, 1 - (row + 0.5f) / rows};
  rect->Set(at, at, {0.5f, 0.5f}, {0, 0}, size);
}

}  // namespace layout
