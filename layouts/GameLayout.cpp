// The home scene: the mode page with its four big buttons, the book panel that slides in over it
// (category selector, the scroll view of category pages and the glow page), the corner buttons,
// the coin counter, and the settings, more-games and welcome panels. The tile and page templates
// are here too.
#include "layouts/GameLayout.h"

#include "app/catalogue/ImageManager.h"
#include "app/catalogue/LoadManager.h"
#include "app/catalogue/MyScroll.h"
#include "app/catalogue/SetCategory.h"
#include "app/catalogue/SetGlowImage.h"
#include "app/catalogue/SetImage.h"
#include "app/home/GameManager.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/CustomToggle.h"
#include "app/shell/SoundOnClick.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {

const Color kSky{0.75f, 0.9f, 1, 1};
const Color kBook{0.99f, 0.96f, 0.88f, 1};
const Color kInk{0.23f, 0.18f, 0.35f, 1};
// The corner buttons' row at the top of the safe area.
constexpr float kCornerRow = 150;
// A picture tile is drawn at the frame art's size and shape, which holds a picture of the page's
// proportions; tiles grow or shrink from it to fill the list's width, never change shape.
constexpr Vector2 kTileArt{460, 620};
constexpr float kTileGap = 36, kListPadding = 20;
// Upright, the mode page keeps this much under its cards for the cycling more-games icon.
constexpr float kMoreGamesIconRow = 270;

// The home scene on the screen it opens on (ScreenShape.h): where the category selector stands
// (a row under the list, or a column beside it on a wide screen), the list's insets from the
// safe area, and the tiles' size.
struct HomeMetrics {
  ScreenUnits units;
  bool landscape = false;
  float listBottom = 290, listTop = 142, listLeft = 0;
  Vector2 categories;  // the selector's area
  Vector2 cell = kTileArt;
};

// As many tiles a row as keep them near the art's size, and small enough that more than one row
// shows (so a child sees the list goes on).
Vector2 TileCell(Vector2 list) {
  const float inner = list.x - 2 * kListPadding;
  int columns = std::max(2, static_cast<int>(std::lround((inner + kTileGap) / (kTileArt.x + kTileGap))));
  auto width = [&](int n) { return (inner - (n - 1) * kTileGap) / n; };
  while (width(columns) * kTileArt.y / kTileArt.x > 0.75f * list.y && width(columns + 1) > 200) ++columns;
  const float w = width(columns);
  return {w, w * kTileArt.y / kTileArt.x};
}

HomeMetrics Metrics(cb::Engine& engine) {
  HomeMetrics m;
  m.units = Units(engine);
  m.landscape = m.units.landscape();
  const cb::Rect safe = m.units.safe;
  if (m.landscape) {
    // The categories stand in a column under the back button, and the list takes the height.
    m.listLeft = 250;
    m.listBottom = 24;
    m.categories = {m.listLeft, safe.height - m.listTop - m.listBottom};
  } else {
    m.categories = {safe.width, 220};
  }
  m.cell = TileCell({safe.width - m.listLeft, safe.height - m.listBottom - m.listTop});
  return m;
}

GameObject* Background(cb::Engine& engine, GameObject* root, const char* art, Color fallback) {
  cb::Image* background = BackgroundCover(engine, root, art, fallback);
  background->raycastTarget = false;
  return &background->gameObject();
}

// The pictures of the tile templates, read once when the scene is built, not once a tile.
struct TileArt {
  cb::TexturePtr frame, glowFrame, loading, promo, price, freeDrawing;
};

TileArt LoadTileArt(cb::Engine& engine) {
  return {Art(engine, "UI/tile_frame.png"), Art(engine, "UI/glow_frame.png"), Art(engine, "UI/tile_loading.png"),
          Art(engine, "UI/promo_badge.png"), Art(engine, "UI/price_badge.png"), Art(engine, "UI/free_drawing.png")};
}

// A spinner that turns while its "play" is on (the tile's loading indicator).
GameObject* LoadingIndicator(cb::Engine& engine, GameObject* parent, float side, const cb::TexturePtr& art) {
  // The outer object is the switch that the tile's script gets, and it starts off. The animation
  // runs on the child, so turning the spinner leaves the outer object's own transform alone.
  cb::RectTransform* loading = Rect(engine, "Loading", parent, Center, {}, {side, side});
  cb::Image* spinner = Picture(engine, "Spinner", &loading->gameObject(), Stretch, {}, {}, art, Color{1, 0.6f, 0.2f, 1});
  spinner->raycastTarget = false;
  auto* animator = spinner->gameObject().AddComponent<cb::Animator>();
  animator->SetClip("play", cb::AnimationClip::Spinner(1.0f));
  loading->gameObject().SetActive(false);
  return &loading->gameObject();
}

// A tile's picture area inside the frame art, and its badges, at the tile's size.
float TileScale(const HomeMetrics& m) { return m.cell.x / kTileArt.x; }
Vector2 TileArea(const HomeMetrics& m) { return {-64 * TileScale(m), -72 * TileScale(m)}; }
Vector2 Scaled(const HomeMetrics& m, Vector2 v) { return {v.x * TileScale(m), v.y * TileScale(m)}; }

// A badge in the tile's top right corner (the promotion tile's).
cb::Image* PromoBadge(cb::Engine& engine, GameObject* tile, const HomeMetrics& m, const TileArt& art) {
  cb::Image* ad = Picture(engine, "AdIcon", tile, {{1, 1}, {1, 1}, {1, 1}}, Scaled(m, {-14, -14}), Scaled(m, {110, 110}),
                          art.promo, Color{1, 0.45f, 0.6f, 1});
  ad->raycastTarget = false;
  ad->gameObject().SetActive(false);
  return ad;
}

cb::ObjectTemplate PictureTileTemplate(HomeMetrics m, TileArt art) {
  return [m, art](cb::Engine& engine, GameObject* parent) {
    cb::Image* frame = Picture(engine, "Tile", parent, Center, {}, m.cell, art.frame);
    GameObject* o = &frame->gameObject();
    o->transform().localScale = {0, 0, 1};
    cb::RectTransform* area = Rect(engine, "Area", o, Stretch, Scaled(m, {0, 4}), TileArea(m));
    // Every picture is fitted whole inside the area; the mask keeps a pop-in's overshoot in.
    area->gameObject().AddComponent<cb::RectMask>();
    auto* picture = engine.CreateObject("Image", &area->gameObject())->AddComponent<cb::RawImage>();
    picture->gameObject().AddComponent<cb::RectTransform>()->Stretch();
    picture->raycastTarget = false;
    auto* fit = picture->gameObject().AddComponent<cb::AspectRatioFitter>();
    fit->aspectMode = cb::AspectMode::FitInParent;
    fit->aspectRatio = 270.0f / 375.0f;
    cb::Image* hint = Picture(engine, "FreeDrawing", o, Center, {0, 0}, Scaled(m, {300, 300}), art.freeDrawing);
    hint->raycastTarget = false;
    hint->gameObject().SetActive(false);
    GameObject* loading = LoadingIndicator(engine, o, 150 * TileScale(m), art.loading);
    cb::Image* ad = PromoBadge(engine, o, m, art);
    cb::Image* coin = Picture(engine, "CoinsIcon", o, {{1, 0}, {1, 0}, {1, 0}}, Scaled(m, {-10, 12}),
                              Scaled(m, {150, 96}), art.price, Color{1, 0.8f, 0.2f, 1});
    coin->raycastTarget = false;
    cb::Text* price = Label(engine, "CoinsText", &coin->gameObject(), Stretch, Scaled(m, {22, 2}), Scaled(m, {-56, 0}),
                            "0", 48 * TileScale(m), Color{0.42f, 0.22f, 0.02f, 1});
    coin->gameObject().SetActive(false);

    auto* tile = o->AddComponent<SetImage>();
    tile->image = picture;
    tile->Loading = loading;
    tile->AdIcon = ad;
    tile->CoinsIcon = coin;
    tile->CoinsText = price;
    tile->FreeDrawing = &hint->gameObject();
    auto* button = o->AddComponent<cb::Button>();
    button->targetGraphic = frame;
    button->onClick.AddListener([tile] { tile->OnClick(); });
    o->AddComponent<TemplateControl>();
    return o;
  };
}

cb::ObjectTemplate GlowTileTemplate(HomeMetrics m, TileArt art) {
  return [m, art](cb::Engine& engine, GameObject* parent) {
    cb::Image* frame = Picture(engine, "Tile", parent, Center, {}, m.cell, art.glowFrame, Color{0.16f, 0.12f, 0.32f, 1});
    GameObject* o = &frame->gameObject();
    o->transform().localScale = {0, 0, 1};
    cb::Image* back = Picture(engine, "Back", o, Stretch, Scaled(m, {0, 4}), TileArea(m), nullptr, Color{0, 0, 0, 0});
    back->raycastTarget = false;
    auto* picture = engine.CreateObject("Image", &back->gameObject())->AddComponent<cb::RawImage>();
    picture->gameObject().AddComponent<cb::RectTransform>()->Stretch();
    picture->raycastTarget = false;
    auto* fit = picture->gameObject().AddComponent<cb::AspectRatioFitter>();
    fit->aspectMode = cb::AspectMode::FitInParent;
    fit->aspectRatio = 1080.0f / 1500.0f;
    GameObject* loading = LoadingIndicator(engine, o, 150 * TileScale(m), art.loading);
    cb::Image* ad = PromoBadge(engine, o, m, art);

    auto* tile = o->AddComponent<SetGlowImage>();
    tile->image = picture;
    tile->Loading = loading;
    tile->AdIcon = ad;
    auto* button = o->AddComponent<cb::Button>();
    button->targetGraphic = frame;
    button->onClick.AddListener([tile] { tile->OnClick(); });
    o->AddComponent<TemplateControl>();
    return o;
  };
}

// A page: a grid of tiles anchored at the top of the scroll view, as tall as its rows.
GameObject* Page(cb::Engine& engine, const std::string& name, GameObject* parent, HomeMetrics m) {
  cb::RectTransform* rect = Rect(engine, name, parent, TopStretch, {}, {0, 0});
  GameObject* o = &rect->gameObject();
  auto* grid = o->AddComponent<cb::GridLayoutGroup>();
  grid->cellSize = m.cell;
  grid->spacing = {kTileGap, 40};
  grid->padding = {kListPadding, kListPadding, 40, 80};
  grid->childAlignment = cb::ChildAlignment::UpperCenter;
  auto* fit = o->AddComponent<cb::ContentSizeFitter>();
  fit->verticalFit = cb::FitMode::PreferredSize;
  return o;
}

// Category pages come from the same builder as the glow page, so their grids have the same cells
// and margins and either kind can be the content of the one scroll view.
cb::ObjectTemplate CategoryPageTemplate(HomeMetrics m) {
  return [m](cb::Engine& engine, GameObject* parent) { return Page(engine, "Category", parent, m); };
}

// A full-screen dimmed panel with a card; returns the card.
GameObject* PanelCard(cb::Engine& engine, const char* name, GameObject* root, Vector2 size, GameObject*& panel) {
  panel = &PanelBackdrop(engine, name, root)->gameObject();
  cb::Image* card =
      SliceAsCard(Picture(engine, "Card", panel, Center, {}, size, Art(engine, "UI/panel.png"), Color{1, 0.98f, 0.93f, 1}));
  CentreOnSafeArea(engine, &card->gameObject());
  panel->SetActive(false);
  return &card->gameObject();
}

// The four mode cards as large as the room under the logo takes them, in a row or two by two,
// whichever makes them larger.
void ModeCards(cb::Engine& engine, GameObject* page, const HomeMetrics& m, cb::Rect room) {
  const char* names[4] = {"ColorBook", "Glowbook", "PlayColoringByNumbers", "PlayShadow"};
  const char* art[4] = {"UI/mode_colorbook.png", "UI/mode_glowbook.png", "UI/mode_numbers.png", "UI/mode_shadow.png"};
  const Color fallback[4] = {{1, 0.7f, 0.3f, 1}, {0.35f, 0.3f, 0.7f, 1}, {0.4f, 0.8f, 0.5f, 1}, {0.4f, 0.6f, 0.95f, 1}};
  constexpr float kAspect = 470.0f / 520.0f, kGap = 50, kLargest = 680;
  auto height = [&](int columns) {
    const int rows = 4 / columns;
    return std::min({kLargest, (room.height - (rows - 1) * kGap) / rows,
                     (room.width - (columns - 1) * kGap) / columns / kAspect});
  };
  const int columns = height(4) > height(2) ? 4 : 2, rows = 4 / columns;
  const Vector2 card{height(columns) * kAspect, height(columns)};
  // Positions from the safe area's centre, where the page's rectangle has its own.
  const Vector2 centre{room.x + room.width / 2 - m.units.safe.width / 2, room.y + room.height / 2 - m.units.safe.height / 2};
  for (int i = 0; i < 4; ++i) {
    const int c = i % columns, r = i / columns;
    const Vector2 at{centre.x + (c - (columns - 1) / 2.0f) * (card.x + kGap),
                     centre.y + ((rows - 1) / 2.0f - r) * (card.y + kGap)};
    PictureButton(engine, names[i], page, Center, at, card, Art(engine, art[i]), nullptr, fallback[i]);
  }
}

void BuildModePage(cb::Engine& engine, GameObject* root, GameManager* gm, HomeMetrics m) {
  cb::RectTransform* mode = Rect(engine, "ModePanel", root, Stretch);
  cb::RectTransform* safe = Rect(engine, "ModeSafeArea", &mode->gameObject(), Stretch);
  GameObject* page = &safe->gameObject();
  gm->ModePanel = &mode->gameObject();
  gm->mSafeArea.push_back(safe);
  // From the top: the corner buttons' row, the logo, the cards; upright, the cycling more-games
  // icon stands under the cards (on a wide screen it joins the corner row).
  const cb::Rect area = m.units.safe;
  const float logoHeight = std::clamp(area.height * (m.landscape ? 0.2f : 0.16f), 150.0f, 340.0f);
  const float logoWidth = std::min(logoHeight * 860 / 340, area.width - 40);
  Picture(engine, "Logo", page, Top, {0, -(kCornerRow + 10)}, {logoWidth, logoWidth * 340 / 860},
          Art(engine, "UI/logo.png"));
  const float below = m.landscape ? 30 : kMoreGamesIconRow;
  const float above = kCornerRow + 10 + logoWidth * 340 / 860 + 30;
  ModeCards(engine, page, m, {30, below, area.width - 60, area.height - below - above});
}

void BuildBook(cb::Engine& engine, GameObject* root, GameManager* gm, HomeMetrics m) {
  // The book is a plain warm page: the tiles carry the pictures.
  cb::Image* book = Picture(engine, "GroupImagePanel", root, Stretch, {}, {}, nullptr, kBook);
  book->raycastTarget = true;  // taps on the book's margins never reach the mode page below
  GameObject* panel = &book->gameObject();
  gm->GroupImagePanel = panel;

  // ResizeArea fits the list to the safe area less these insets.
  cb::RectTransform* list = Rect(engine, "CustomSize", panel, Stretch);
  gm->ListBottom = m.listBottom;
  gm->ListTop = m.listTop;
  gm->ListLeft = m.listLeft;
  gm->CustomSize = list;
  cb::RectTransform* viewport = Rect(engine, "Viewport", &list->gameObject(), Stretch);
  viewport->gameObject().AddComponent<cb::RectMask>();
  // Drags anywhere in the list scroll it, between tiles too.
  viewport->gameObject().AddComponent<cb::Image>()->color = {1, 1, 1, 0};
  auto* scroll = list->gameObject().AddComponent<cb::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->viewport = viewport;
  scroll->scrollSensitivity = 120;
  gm->scrollImages = scroll;
  auto* recycle = list->gameObject().AddComponent<MyScroll>();
  recycle->scroll = scroll;

  GameObject* glow = Page(engine, "GlowImageParent", &viewport->gameObject(), m);
  glow->SetActive(false);
  gm->GlowImageParent = glow;
  scroll->content = glow->GetComponent<cb::RectTransform>();

  cb::RectTransform* safe = Rect(engine, "BookSafeArea", panel, Stretch);
  gm->mSafeArea.push_back(safe);
  // A row under the list, or a column beside it on a wide screen.
  cb::RectTransform* selector =
      m.landscape ? Rect(engine, "CategoriesPanel", &safe->gameObject(), {{0, 0}, {0, 1}, {0, 0.5f}}, {0, (m.listBottom - m.listTop) / 2},
                         {m.categories.x, -(m.listBottom + m.listTop)})
                  : Rect(engine, "CategoriesPanel", &safe->gameObject(), BottomStretch, {0, 30}, {0, m.categories.y});
  auto* group = selector->gameObject().AddComponent<cb::ToggleGroup>();
  gm->CategoriesPanel = &selector->gameObject();
  const size_t count = ImageManager::instance ? ImageManager::instance->Categories.size() : 0;
  std::vector<cb::RectTransform*> toggles;
  for (size_t i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    cb::Toggle* toggle = PictureToggle(engine, "Category_" + id, &selector->gameObject(), Center, {}, {190, 190},
                                       Art(engine, "UI/category_" + id + ".png"), Art(engine, "UI/category_selected.png"));
    toggles.push_back(toggle->gameObject().GetComponent<cb::RectTransform>());
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == Globale::SelectedCategoryID);
    toggle->gameObject().AddComponent<SetCategory>()->CategoryID = static_cast<int>(i);
    toggle->gameObject().AddComponent<TemplateControl>();
  }
  // The selection ring stands 12 out of a toggle: the gap keeps the next one clear of it.
  SpreadInGrid(toggles, m.categories, 190, 40);
  selector->gameObject().SetActive(false);
}

void BuildCorners(cb::Engine& engine, GameObject* root, GameManager* gm) {
  cb::RectTransform* safe = Rect(engine, "CornerSafeArea", root, Stretch);
  gm->mSafeArea.push_back(safe);
  GameObject* corners = &safe->gameObject();
  const Anchor topLeft{{0, 1}, {0, 1}, {0.5f, 0.5f}}, topRight{{1, 1}, {1, 1}, {0.5f, 0.5f}};
  const Vector2 size{124, 124};
  // The settings and back buttons share one size and one place in the top left corner. Both are
  // handed to the GameManager so that it can switch them; with both on, one would cover the other.
  gm->SettingButton = &PictureButton(engine, "SettingButton", corners, topLeft, {85, -75}, size,
                                     Art(engine, "UI/settings.png"), nullptr)->gameObject();
  gm->PagesBack = &PictureButton(engine, "PagesBack", corners, topLeft, {85, -75}, size, Art(engine, "UI/back.png"),
                                 nullptr)->gameObject();
  gm->MoreGameButton = &PictureButton(engine, "MoreGameButton", corners, topRight, {-85, -75}, size,
                                      Art(engine, "UI/more_games.png"), nullptr)->gameObject();

  // The coin counter with its more-coins button.
  cb::Image* strip = Picture(engine, "ScoreStrip", corners, Top, {0, -18}, {360, 114}, Art(engine, "UI/score_strip.png"),
                             Color{1, 1, 1, 0.85f});
  // The strip itself takes no taps, so what lies under it can still get them. The plus button on
  // it is a separate object and takes its own.
  strip->raycastTarget = false;
  Picture(engine, "CoinIcon", &strip->gameObject(), Left, {14, 0}, {86, 86}, Art(engine, "UI/coin.png"))->raycastTarget = false;
  gm->Score = Label(engine, "Score", &strip->gameObject(), Stretch, {0, 0}, {-120, 0}, "0", 60, kInk);
  PictureButton(engine, "ShowCoinAdPanel", &strip->gameObject(), Right, {-10, 0}, {92, 92}, Art(engine, "UI/plus.png"),
                nullptr);
}

void BuildSettingsPanel(cb::Engine& engine, GameObject* root, GameManager* gm) {
  GameObject* panel = nullptr;
  GameObject* card = PanelCard(engine, "SettingsPanel", root, {860, 900}, panel);
  gm->SettingsPanel = panel;
  cb::Toggle* sound = PictureToggle(engine, "SoundButton", card, Center, {-190, 190}, {200, 200},
                                    Art(engine, "UI/sound_on.png"), Art(engine, "UI/sound_off.png"));
  // The toggle shows the muted picture while it is on (muted); CustomToggle hides the other one.
  sound->gameObject().AddComponent<CustomToggle>()->toggle = sound;
  gm->SoundButton = sound;
  GameObject* rate = &PictureButton(engine, "RateUs", card, Center, {190, 190}, {200, 200}, Art(engine, "UI/rate_us.png"),
                                    nullptr)->gameObject();
  GameObject* privacy = &PictureButton(engine, "PrivacyPolicy", card, Center, {-190, -130}, {200, 200},
                                       Art(engine, "UI/privacy.png"), nullptr)->gameObject();
  GameObject* contact = &PictureButton(engine, "ContactUs", card, Center, {190, -130}, {200, 200},
                                       Art(engine, "UI/contact.png"), nullptr)->gameObject();
  // The panel is for grown-ups, who read: each icon says what it does under it (and a tap on
  // the words counts as one on the icon).
  const std::pair<GameObject*, const char*> captions[] = {
      {&sound->gameObject(), "Sound"}, {rate, "Rate the app"}, {privacy, "Privacy policy"}, {contact, "Contact us"}};
  for (const auto& [button, words] : captions) {
    cb::Text* caption = Label(engine, "Caption", button, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}}, {0, -6}, {380, 64}, words, 46, kInk);
    caption->alignment = cb::TextAlign::MiddleCenter;
    caption->raycastTarget = true;
  }
  PictureButton(engine, "CloseSettingsPanel", card, {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-40, -40}, {120, 120},
                Art(engine, "UI/close.png"), nullptr);
}

// Only the empty list is built here; what goes in it reaches the content through `ScrollMoreGame`.
// The view is 820 wide (900 less 80), so two cells of 360 and their gap of 30 take 750 and a third
// does not fit. As on the book's pages, the content has no height of its own and grows with its
// rows.
void BuildMoreGamePanel(cb::Engine& engine, GameObject* root, GameManager* gm) {
  GameObject* panel = nullptr;
  GameObject* card = PanelCard(engine, "MoreGamePanel", root, {900, 1300}, panel);
  gm->MoreGamePanel = panel;
  cb::RectTransform* view = Rect(engine, "ScrollMoreGame", card, Stretch, {0, -20}, {-80, -200});
  cb::RectTransform* viewport = Rect(engine, "Viewport", &view->gameObject(), Stretch);
  viewport->gameObject().AddComponent<cb::RectMask>();
  // Invisible, but it is there to catch drags that begin between the cells, as in the book's list.
  viewport->gameObject().AddComponent<cb::Image>()->color = {1, 1, 1, 0};
  cb::RectTransform* content = Rect(engine, "Content", &viewport->gameObject(), TopStretch, {}, {0, 0});
  auto* grid = content->gameObject().AddComponent<cb::GridLayoutGroup>();
  grid->cellSize = {360, 360};
  grid->spacing = {30, 30};
  grid->childAlignment = cb::ChildAlignment::UpperCenter;
  content->gameObject().AddComponent<cb::ContentSizeFitter>()->verticalFit = cb::FitMode::PreferredSize;
  auto* scroll = view->gameObject().AddComponent<cb::ScrollRect>();
  scroll->horizontal = false;
  scroll->viewport = viewport;
  scroll->content = content;
  gm->ScrollMoreGame = scroll;
  PictureButton(engine, "CloseMoreGamePanel", card, {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-40, -40}, {120, 120},
                Art(engine, "UI/close.png"), nullptr);
}

void BuildWelcomePanel(cb::Engine& engine, GameObject* root, GameManager* gm) {
  GameObject* panel = nullptr;
  GameObject* card = PanelCard(engine, "WelcomeParentPanel", root, {900, 1100}, panel);
  gm->WelcomeParentPanel = panel;
  Picture(engine, "Welcome", card, Top, {0, -60}, {360, 300}, Art(engine, "UI/welcome.png"))->raycastTarget = false;
  // For the grown-up, so in words.
  Label(engine, "WelcomeText", card, Center, {0, -60}, {800, 420},
        "Hello, grown-ups!\n\nEvery picture stays on this device.\nThe shield tells how we look\nafter your child's privacy.\nThe tick starts the fun.",
        44, kInk)->alignment = cb::TextAlign::MiddleCenter;
  // The name differs from the settings panel's "PrivacyPolicy" because Wire looks up one object
  // for each name; with equal names one of the two would stay unbound. The table gives both names
  // the same handler.
  PictureButton(engine, "PrivacyPolicyLink", card, Bottom, {-170, 70}, {150, 150}, Art(engine, "UI/privacy.png"),
                nullptr);
  PictureButton(engine, "ValiderPrivacyPolicy", card, Bottom, {130, 60}, {300, 170}, Art(engine, "UI/ok.png"), nullptr,
                Color{0.4f, 0.8f, 0.4f, 1});
}

// Binds each button of the table to its handler.
void Wire(Wiring& wiring, GameObject* root, GameManager* gm) {
  for (const HomeButton& entry : HomeButtons()) {
    // The settings, more-games and welcome panels are already switched off when this runs, so the
    // search has to find inactive objects too. A name that is not found, or an object without a
    // Button, is passed over with no message, so after renaming a button check that its table row
    // was renamed as well.
    GameObject* o = root->FindDescendant(entry.name);
    if (!o) continue;
    if (auto* button = o->GetComponent<cb::Button>()) wiring.Click(button, gm, entry.handlerName, entry.handler);
  }
}

}  // namespace

// The table is made on the first call and then shared by reference. CB_METHOD supplies two values,
// the handler's name and the handler itself, which fill the last two fields of a row. A new home
// button needs a row here and an object of that name under the main canvas, and the name must be
// unique there.
const std::vector<HomeButton>& HomeButtons() {
  static const std::vector<HomeButton> table = {
      {"ColorBook", CB_METHOD(GameManager, ColorBook)},
      {"Glowbook", CB_METHOD(GameManager, Glowbook)},
      {"PlayColoringByNumbers", CB_METHOD(GameManager, PlayColoringByNumbers)},
      {"PlayShadow", CB_METHOD(GameManager, PlayShadow)},
      {"PagesBack", CB_METHOD(GameManager, Back_From_Pages)},
      {"SettingButton", CB_METHOD(GameManager, OpenSettingsPanel)},
      {"MoreGameButton", CB_METHOD(GameManager, OpenMoreGames)},
      {"MoreGameIcon", CB_METHOD(GameManager, OpenMoreGames)},
      {"ShowCoinAdPanel", CB_METHOD(GameManager, ShowCoinAdPanel)},
      {"RateUs", CB_METHOD(GameManager, RateUs)},
      {"PrivacyPolicy", CB_METHOD(GameManager, PrivacyPolicy)},
      {"ContactUs", CB_METHOD(GameManager, ContactUs)},
      {"CloseSettingsPanel", CB_METHOD(GameManager, CloseSettingsPanel)},
      {"CloseMoreGamePanel", CB_METHOD(GameManager, CloseMoreGamePanel)},
      {"ValiderPrivacyPolicy", CB_METHOD(GameManager, ValiderPrivacyPolicy)},
      {"PrivacyPolicyLink", CB_METHOD(GameManager, PrivacyPolicy)},
  };
  return table;
}

// The same table reduced to names, without the handlers. It is derived from HomeButtons rather
// than written out again, so a new row there shows up here by itself.
const ButtonTable& GameButtons() {
  static const ButtonTable table = [] {
    ButtonTable rows;
    for (const HomeButton& entry : HomeButtons()) rows.push_back({entry.name, entry.handlerName});
    return rows;
  }();
  return table;
}

void BuildGameScene(cb::Engine& engine) {
  Wiring wiring(engine);
  const HomeMetrics m = Metrics(engine);
  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->backgroundColor = kSky;
  cb::Canvas* canvas = OverlayCanvas(engine, "MainCanvas", 0);
  GameObject* root = &canvas->gameObject();
  // The settings, more-games and welcome panels open over the pages, on a canvas that holds cards.
  GameObject* panels = &OverlayCanvas(engine, "PanelsCanvas", 5, CanvasKind::Panels)->gameObject();
  GameObject* background = Background(engine, root, "UI/home_bg.png", kSky);

  auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->HomeBackground = background;
  engine.CreateObject("LoadManager")->AddComponent<LoadManager>();
  gm->MainCanvas = root->GetComponent<cb::RectTransform>();
  const TileArt art = LoadTileArt(engine);
  gm->ImagePrefab = PictureTileTemplate(m, art);
  gm->GlowPrefab = GlowTileTemplate(m, art);
  gm->CategoryPrefab = CategoryPageTemplate(m);

  BuildModePage(engine, root, gm, m);
  BuildBook(engine, root, gm, m);
  BuildCorners(engine, root, gm);
  BuildSettingsPanel(engine, panels, gm);
  BuildMoreGamePanel(engine, panels, gm);
  BuildWelcomePanel(engine, panels, gm);
  BuildMoreGamesViews(engine, gm->ModePanel->child(0), gm, m.landscape);
  for (GameObject* r : {root, panels}) Wire(wiring, r, gm);
}

const SceneRegistration kGameScene{scenes::Game, scenes::GameIndex, BuildGameScene, GameButtons};

}  // namespace layout
