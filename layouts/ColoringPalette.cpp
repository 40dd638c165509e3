// The colouring page's bottom bar: the palette strip (colours, patterns, stickers) and the tool
// toggles, and the templates of the swatches and the sparkle.
#include "app/canvas/DrawManager.h"
#include "app/canvas/SelectColor.h"
#include "app/canvas/SelectPattern.h"
#include "app/canvas/SelectSticker.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

// Fills the places BuildBars laid out with the palette and the tool toggles, so the bars must
// exist first. BuildPalette turns its place into a scroll view with three parents in one viewport,
// of which only the colours are filled and shown; the patterns and stickers start empty and
// hidden. Colour swatches and the pattern and sticker templates all go through MakeSwatch, so a
// change there reaches every kind. BuildTools puts its toggles in one group and connects each to a
// DrawManager method.
constexpr float kSwatch = 100, kItemSwatch = 104, kSwatchGap = 18;

struct PaletteColour {
  Color colour;
  bool glitter;
};

// Sixteen plain colours and eight glitter ones, a glitter after every two plain.
std::vector<PaletteColour> Colours() {
  // A colour's place in the merged list becomes its ID and its object's name, so inserting or
  // reordering here renumbers the swatches after it.
  const Color plain[16] = {{0.93f, 0.18f, 0.18f}, {1.0f, 0.55f, 0.1f}, {1.0f, 0.87f, 0.12f}, {0.6f, 0.85f, 0.2f},
                           {0.13f, 0.63f, 0.3f},  {0.1f, 0.72f, 0.72f}, {0.35f, 0.7f, 1.0f},  {0.15f, 0.35f, 0.85f},
                           {0.55f, 0.3f, 0.8f},   {1.0f, 0.5f, 0.75f},  {0.85f, 0.2f, 0.6f},  {0.55f, 0.33f, 0.15f},
                           {1.0f, 0.8f, 0.65f},   {0.6f, 0.6f, 0.6f},   {0.12f, 0.12f, 0.12f}, {1, 1, 1}};
  const Color glitter[8] = {{1.0f, 0.78f, 0.2f}, {0.78f, 0.8f, 0.86f}, {0.85f, 0.1f, 0.25f}, {0.1f, 0.7f, 0.4f},
                            {0.2f, 0.4f, 0.95f}, {0.65f, 0.35f, 0.9f}, {1.0f, 0.45f, 0.7f}, {0.2f, 0.85f, 0.9f}};
  std::vector<PaletteColour> out;
  for (int i = 0, g = 0; i < 16; ++i) {
    out.push_back({plain[i], false});
    // Odd indices take a glitter, so the list runs plain 0, plain 1, glitter 0, and glitters land
    // at 2, 5, 8 up to 23. Sixteen plain colours use exactly the eight glitters; more plain ones
    // without more glitters would read past the array.
    if (i % 2 == 1) out.push_back({glitter[g++], true});
  }
  return out;
}

// A palette: children side by side in a strip as wide as they need, or in a grid of `columns` as
// tall as it needs (the tools column). The swatches keep their own size in the strip; the grid's
// cells are `cell` a side.
GameObject* PaletteParent(cb::Engine& engine, const char* name, GameObject* viewport, int columns, float cell) {
  // Zero columns stands for the strip, not for an empty grid.
  if (columns == 0) {
    cb::RectTransform* rect = Rect(engine, name, viewport, {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {100, 0});
    GameObject* o = &rect->gameObject();
    auto* row = o->AddComponent<cb::HorizontalLayoutGroup>();
    row->spacing = kSwatchGap;
    row->padding = {20, 20, 8, 8};
    row->childAlignment = cb::ChildAlignment::MiddleLeft;
    // Only the width is fitted, replacing the 100 given above; the height keeps following the
    // viewport.
    o->AddComponent<cb::ContentSizeFitter>()->horizontalFit = cb::FitMode::PreferredSize;
    return o;
  }
  cb::RectTransform* rect = Rect(engine, name, viewport, TopStretch, {}, {0, 100});
  GameObject* o = &rect->gameObject();
  auto* grid = o->AddComponent<cb::GridLayoutGroup>();
  // The grid sets its children's size, so `cell` takes the place of the side a swatch was made
  // with.
  grid->cellSize = {cell, cell};
  grid->spacing = {kSwatchGap, kSwatchGap};
  // The left and right padding add up to the 24 that BuildPalette subtracts when it counts
  // columns; change both together.
  grid->padding = {12, 12, 12, 12};
  grid->constraint = cb::GridConstraint::FixedColumnCount;
  grid->constraintCount = columns;
  grid->childAlignment = cb::ChildAlignment::UpperCenter;
  o->AddComponent<cb::ContentSizeFitter>()->verticalFit = cb::FitMode::PreferredSize;
  return o;
}

// Lock and coin badges of a swatch, hidden until a price is set.
void Badges(cb::Engine& engine, GameObject* swatch, Swatch& select) {
  // The badges lie over the swatch, so they take no touches and leave them to its toggle.
  cb::Image* lock = Picture(engine, "LockedIcon", swatch, Center, {}, {56, 56}, Art(engine, "UI/lock.png"));
  lock->raycastTarget = false;
  lock->gameObject().SetActive(false);
  cb::Image* coin = Picture(engine, "CoinsIcon", swatch, {{1, 0}, {1, 0}, {1, 0}}, {6, -6}, {56, 56},
                            Art(engine, "UI/coin.png"));
  coin->raycastTarget = false;
  // The price is a child of the coin, so hiding or showing the coin does the same to the number.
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
  // The ring is 26 units larger than the swatch, 13 on each side, so a swatch of 100 has a ring of
  // 126 showing around it. As the toggle's graphic it is seen only while the swatch is on.
  cb::Image* ring = Picture(engine, "Ring", o, Stretch, {}, {26, 26}, Art(engine, "UI/swatch_ring.png"),
                            Color{1, 0.6f, 0.1f, 1});
  ring->raycastTarget = false;
  // The face sits on the swatch's own object, where ColourSwatches looks it up; the ring and
  // badges are children and draw over it.
  auto* face = o->AddComponent<cb::Image>();
  auto* toggle = o->AddComponent<cb::Toggle>();
  toggle->targetGraphic = face;
  toggle->graphic = ring;
  AddPressAnimation(o);
  S* select = o->AddComponent<S>();
  // Passing `*select` as a Swatch means S must derive from Swatch.
  Badges(engine, o, *select);
  return select;
}

// Makes one swatch per entry of Colours and joins them in a group, so that choosing one turns off
// the last. The colour goes both to the face, which shows it, and to the component, which carries
// it for painting.
void ColourSwatches(cb::Engine& engine, GameObject* colours) {
  auto* colourGroup = colours->AddComponent<cb::ToggleGroup>();
  std::vector<PaletteColour> palette = Colours();
  for (size_t i = 0; i < palette.size(); ++i) {
    auto* swatch = MakeSwatch<SelectColor>(engine, "Color_" + std::to_string(i), colours, kSwatch);
    cb::Image* face = swatch->gameObject().GetComponent<cb::Image>();
    face->texture = Art(engine, palette[i].glitter ? "UI/swatch_glitter.png" : "UI/swatch.png");
    face->color = palette[i].colour;
    swatch->_image = face;
    swatch->_color = palette[i].colour;
    swatch->isGlitter = palette[i].glitter;
    // The same index as in the name Color_N, by which PriceColours finds the swatch.
    swatch->ID = static_cast<int>(i);
    swatch->toggle()->SetGroup(colourGroup);
    // The page opens on the first colour: start with its toggle on so the group has nothing to fix.
    if (i == 0) swatch->toggle()->SetIsOnWithoutNotify(true);
  }
}

}  // namespace

// Expects `bars.palette` to be an empty place with its final size in `a.palette`, since the number
// of columns is worked out once, here.
Palette BuildPalette(cb::Engine& engine, const Bars& bars, const Arrangement& a) {
  cb::RectTransform* strip = bars.palette->GetComponent<cb::RectTransform>();
  cb::ScrollRect* scroll = a.columns ? VerticalScrollView(engine, strip) : HorizontalScrollView(engine, strip);
  GameObject* viewport = &scroll->viewport->gameObject();
  // In the column, as many swatches a row as its width holds.
  const int columns =
      a.columns ? std::max(1, static_cast<int>((a.palette.x - 24 + kSwatchGap) / (kItemSwatch + kSwatchGap))) : 0;
  // A row of n swatches needs n sides and n - 1 gaps, hence the one gap added before dividing: a
  // width of 270 gives (270 - 24 + 18) / 122 = 2.16, so 2 columns. The minimum of 1 matters
  // because 0 would select the strip. The larger item side is used for all three parents, so the
  // smaller colours fit too.
  GameObject* colours = PaletteParent(engine, "ColorsParent", viewport, columns, kSwatch);
  GameObject* patterns = PaletteParent(engine, "PatternParent", viewport, columns, kItemSwatch);
  // The group is for pattern swatches that are added later; the sticker parent gets none here.
  patterns->AddComponent<cb::ToggleGroup>();
  patterns->SetActive(false);
  GameObject* stickers = PaletteParent(engine, "StickerParent", viewport, columns, kItemSwatch);
  stickers->SetActive(false);
  // The scroll view moves one content at a time, so showing another parent also means pointing
  // `content` at it.
  scroll->content = colours->GetComponent<cb::RectTransform>();
  ColourSwatches(engine, colours);
  return {scroll, colours, patterns, stickers};
}

Tools BuildTools(cb::Engine& engine, Wiring& wiring, const Bars& bars, const Arrangement& a, DrawManager* painter) {
  auto* toolGroup = bars.tools->AddComponent<cb::ToggleGroup>();
  // Collects the toggles in creation order. They are all made at the centre, on top of each other,
  // until SpreadInGrid places them.
  std::vector<cb::RectTransform*> row;
  auto tool = [&](const char* name, const char* art) {
    cb::Toggle* t = PictureToggle(engine, name, bars.tools, Center, {}, {124, 124}, Art(engine, art),
                                  Art(engine, "UI/tool_selected.png"));
    t->SetGroup(toolGroup);
    row.push_back(t->gameObject().GetComponent<cb::RectTransform>());
    return t;
  };
  Tools tools{};
  tools.brush = tool("BrushToggle", "UI/brush.png");
  tools.fill = tool("fillToggle", "UI/fill.png");
  tools.pattern = tool("PatternToggle", "UI/pattern.png");
  tools.sticker = tool("StickerToggle", "UI/sticker.png");
  tools.eraser = tool("EraserToggle", "UI/eraser.png");
  tools.magnifier = tool("ZoomMode", "UI/zoom.png");
  // The 124 must equal the side the toggles are made with.
  SpreadInGrid(row, a.tools, 124);
  // Set without notifying, so DrawManager gets no Fill call from this.
  tools.fill->SetIsOnWithoutNotify(true);  // the page opens with the fill tool
  wiring.Toggle(tools.brush, painter, CB_METHOD(DrawManager, Brush));
  wiring.Toggle(tools.fill, painter, CB_METHOD(DrawManager, Fill));
  wiring.Toggle(tools.pattern, painter, CB_METHOD(DrawManager, PatternMode));
  wiring.Toggle(tools.sticker, painter, CB_METHOD(DrawManager, StickerMode));
  wiring.Toggle(tools.eraser, painter, CB_METHOD(DrawManager, Eraser));
  // Zoom shares the group with the drawing tools, so turning it on turns the current tool off.
  wiring.Toggle(tools.magnifier, painter, CB_METHOD(DrawManager, ZoomMode));
  return tools;
}

// Returns a factory, not an object: each call makes a new swatch under the given parent. The
// lambda captures nothing, so it may be kept after this function returns.
cb::ObjectTemplate PatternTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    SelectPattern* s = MakeSwatch<SelectPattern>(engine, "Pattern", parent, kItemSwatch);
    return &s->gameObject();
  };
}

cb::ObjectTemplate StickerTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    SelectSticker* s = MakeSwatch<SelectSticker>(engine, "Sticker", parent, kItemSwatch);
    // The sticker component also needs its own rectangle, which MakeSwatch does not set.
    s->rectTransform = s->rect();
    return &s->gameObject();
  };
}

cb::ObjectTemplate SparkleTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject("Sparkle", parent);
    // A camera has to include this layer to show the sparkle.
    o->layer = kEffectLayer;
    auto* burst = o->AddComponent<cb::ParticleBurst>();
    burst->count = 28;
    burst->startSpeed = 340;
    burst->startLifetime = 0.9f;
    burst->startSize = 34;
    burst->sparkle = true;
    // Making the object shows nothing; the burst must be played. At a steady 340 units a second
    // for 0.9 seconds a particle travels about 306 units.
    burst->playOnAwake = false;
    return o;
  };
}

}  // namespace layout::coloring
