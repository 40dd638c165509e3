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
constexpr float kListBottom = 290, kListTop = 142;

// The reference canvas in units: 1080 wide on a portrait screen; on a landscape screen the
// canvas keeps 1920 units of height and gets the width (so the book has more columns).
struct HomeMetrics {
  bool landscape = false;
  Vector2 canvas{1080, 1920};
  Vector2 thumbnail{400, 551};  // a finished picture at the list area's proportions
  Vector2 cell{460, 620};
};

HomeMetrics Metrics(cb::Engine& engine) {
  const cb::Platform& platform = cb::GetPlatform(engine);
  HomeMetrics m;
  const float w = static_cast<float>(platform.screenWidth()), h = static_cast<float>(platform.screenHeight());
  m.landscape = w > h && h > 0;
  if (m.landscape) m.canvas = {1920 * w / h, 1920};
  const Vector2 list{m.canvas.x, m.canvas.y - kListBottom - kListTop};
  const float shorter = std::min(list.x, list.y);
  m.thumbnail = {400 * list.x / shorter, 400 * list.y / shorter};
  // Landscape cells hold the wide thumbnail; line drawings sit in them at their own shape.
  m.cell = {m.thumbnail.x + 60, m.thumbnail.y + 70};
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

TileArt LoadTileArt(cb::Engine& engine, bool landscape) {
  // Wide cells get frames drawn wide: a stretched frame would squash its round corners.
  const char* frame = landscape ? "UI/tile_frame_wide.png" : "UI/tile_frame.png";
  const char* glow = landscape ? "UI/glow_frame_wide.png" : "UI/glow_frame.png";
  return {Art(engine, frame), Art(engine, glow), Art(engine, "UI/tile_loading.png"),
          Art(engine, "UI/promo_badge.png"), Art(engine, "UI/price_badge.png"), Art(engine, "UI/free_drawing.png")};
}

// A spinner that turns while its "play" is on (the tile's loading indicator).
GameObject* LoadingIndicator(cb::Engine& engine, GameObject* parent, float side, const cb::TexturePtr& art) {
  cb::RectTransform* loading = Rect(engine, "Loading", parent, Center, {}, {side, side});
  cb::Image* spinner = Picture(engine, "Spinner", &loading->gameObject(), Stretch, {}, {}, art, Color{1, 0.6f, 0.2f, 1});
  spinner->raycastTarget = false;
  auto* animator = spinner->gameObject().AddComponent<cb::Animator>();
  animator->SetClip("play", cb::AnimationClip::Spinner(1.0f));
  loading->gameObject().SetActive(false);
  return &loading->gameObject();
}

cb::ObjectTemplate PictureTileTemplate(HomeMetrics m, TileArt art) {
  return [m, art](cb::Engine& engine, GameObject* parent) {
    cb::Image* frame = Picture(engine, "Tile", parent, Center, {}, m.cell, art.frame);
    GameObject* o = &frame->gameObject();
    o->transform().localScale = {0, 0, 1};
    cb::RectTransform* area = Rect(engine, "Area", o, Stretch, {0, 4}, {-64, -72});
    // A promotion picture covers the area; the frame keeps it in.
    area->gameObject().AddComponent<cb::RectMask>();
    auto* picture = engine.CreateObject("Image", &area->gameObject())->AddComponent<cb::RawImage>();
    picture->gameObject().AddComponent<cb::RectTransform>()->Stretch();
    picture->raycastTarget = false;
    auto* fit = picture->gameObject().AddComponent<cb::AspectRatioFitter>();
    fit->aspectMode = cb::AspectMode::FitInParent;
    fit->aspectRatio = 270.0f / 375.0f;
    cb::Image* hint = Picture(engine, "FreeDrawing", o, Center, {0, 0}, {300, 300}, art.freeDrawing);
    hint->raycastTarget = false;
    hint->gameObject().SetActive(false);
    GameObject* loading = LoadingIndicator(engine, o, 150, art.loading);
    cb::Image* ad = Picture(engine, "AdIcon", o, {{1, 1}, {1, 1}, {1, 1}}, {-14, -14}, {110, 110}, art.promo,
                            Color{1, 0.45f, 0.6f, 1});
    ad->raycastTarget = false;
    ad->gameObject().SetActive(false);
    cb::Image* coin = Picture(engine, "CoinsIcon", o, {{1, 0}, {1, 0}, {1, 0}}, {-10, 12}, {150, 96}, art.price,
                              Color{1, 0.8f, 0.2f, 1});
    coin->raycastTarget = false;
    cb::Text* price = Label(engine, "CoinsText", &coin->gameObject(), Stretch, {22, 2}, {-56, 0}, "0", 48,
                            Color{0.42f, 0.22f, 0.02f, 1});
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
    cb::Image* back = Picture(engine, "Back", o, Stretch, {0, 4}, {-64, -72}, nullptr, Color{0, 0, 0, 0});
    back->raycastTarget = false;
    auto* picture = engine.CreateObject("Image", &back->gameObject())->AddComponent<cb::RawImage>();
    picture->gameObject().AddComponent<cb::RectTransform>()->Stretch();
    picture->raycastTarget = false;
    auto* fit = picture->gameObject().AddComponent<cb::AspectRatioFitter>();
    fit->aspectMode = cb::AspectMode::FitInParent;
    fit->aspectRatio = 1080.0f / 1500.0f;
    GameObject* loading = LoadingIndicator(engine, o, 150, art.loading);
    cb::Image* ad = Picture(engine, "AdIcon", o, {{1, 1}, {1, 1}, {1, 1}}, {-14, -14}, {110, 110}, art.promo,
                            Color{1, 0.45f, 0.6f, 1});
    ad->raycastTarget = false;
    ad->gameObject().SetActive(false);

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
  grid->spacing = {36, 40};
  grid->padding = {20, 20, 40, 80};
  grid->childAlignment = cb::ChildAlignment::UpperCenter;
  auto* fit = o->AddComponent<cb::ContentSizeFitter>();
  fit->verticalFit = cb::FitMode::PreferredSize;
  return o;
}

cb::ObjectTemplate CategoryPageTemplate(HomeMetrics m) {
  return [m](cb::Engine& engine, GameObject* parent) { return Page(engine, "Category", parent, m); };
}

// A full-screen dimmed panel with a card; returns the card.
GameObject* PanelCard(cb::Engine& engine, const char* name, GameObject* root, Vector2 size, GameObject*& panel) {
  panel = &PanelBackdrop(engine, name, root)->gameObject();
  cb::Image* card =
      SliceAsCard(Picture(engine, "Card", panel, Center, {}, size, Art(engine, "UI/panel.png"), Color{1, 0.98f, 0.93f, 1}));
  panel->SetActive(false);
  return &card->gameObject();
}

void BuildModePage(cb::Engine& engine, GameObject* root, GameManager* gm, HomeMetrics m) {
  cb::RectTransform* mode = Rect(engine, "ModePanel", root, Stretch);
  cb::RectTransform* safe = Rect(engine, "ModeSafeArea", &mode->gameObject(), Stretch);
  GameObject* page = &safe->gameObject();
  gm->ModePanel = &mode->gameObject();
  gm->mSafeArea.push_back(safe);
  const Vector2 big{470, 520};
  const char* names[4] = {"ColorBook", "Glowbook", "PlayColoringByNumbers", "PlayShadow"};
  const char* art[4] = {"UI/mode_colorbook.png", "UI/mode_glowbook.png", "UI/mode_numbers.png", "UI/mode_shadow.png"};
  const Color fallback[4] = {{1, 0.7f, 0.3f, 1}, {0.35f, 0.3f, 0.7f, 1}, {0.4f, 0.8f, 0.5f, 1}, {0.4f, 0.6f, 0.95f, 1}};
  if (m.landscape) {
    Picture(engine, "Logo", page, Top, {0, -90}, {760, 300}, Art(engine, "UI/logo.png"));
    // One row across the width, larger than on a phone held upright.
    const Vector2 wide{big.x * 1.3f, big.y * 1.3f};
    for (int i = 0; i < 4; ++i)
      PictureButton(engine, names[i], page, Center, {(i - 1.5f) * (wide.x + 70), -200}, wide, Art(engine, art[i]),
                    nullptr, fallback[i]);
  } else {
    Picture(engine, "Logo", page, Top, {0, -190}, {860, 340}, Art(engine, "UI/logo.png"));
    for (int i = 0; i < 4; ++i) {
      Vector2 at{(i % 2 == 0 ? -1 : 1) * (big.x / 2 + 25), i < 2 ? 150.0f : -430.0f};
      PictureButton(engine, names[i], page, Center, at, big, Art(engine, art[i]), nullptr, fallback[i]);
    }
  }
}

void BuildBook(cb::Engine& engine, GameObject* root, GameManager* gm, HomeMetrics m) {
  // The book is a plain warm page: the tiles carry the pictures.
  cb::Image* book = Picture(engine, "GroupImagePanel", root, Stretch, {}, {}, nullptr, kBook);
  book->raycastTarget = true;  // taps on the book's margins never reach the mode page below
  GameObject* panel = &book->gameObject();
  gm->GroupImagePanel = panel;

  cb::RectTransform* list = Rect(engine, "CustomSize", panel, Stretch);
  list->SetOffsetMin({0, kListBottom});
  list->SetOffsetMax({0, -kListTop});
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
  cb::RectTransform* selector = Rect(engine, "CategoriesPanel", &safe->gameObject(), BottomStretch, {0, 30}, {0, 220});
  auto* group = selector->gameObject().AddComponent<cb::ToggleGroup>();
  gm->CategoriesPanel = &selector->gameObject();
  const size_t count = ImageManager::instance ? ImageManager::instance->Categories.size() : 0;
  const float step = 205;
  for (size_t i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    cb::Toggle* toggle = PictureToggle(engine, "Category_" + id, &selector->gameObject(), Center,
                                       {(static_cast<float>(i) - (count - 1) / 2.0f) * step, 0}, {190, 190},
                                       Art(engine, "UI/category_" + id + ".png"), Art(engine, "UI/category_selected.png"));
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == Globale::SelectedCategoryID);
    toggle->gameObject().AddComponent<SetCategory>()->CategoryID = static_cast<int>(i);
    toggle->gameObject().AddComponent<TemplateControl>();
  }
  selector->gameObject().SetActive(false);
}

void BuildCorners(cb::Engine& engine, GameObject* root, GameManager* gm) {
  cb::RectTransform* safe = Rect(engine, "CornerSafeArea", root, Stretch);
  gm->mSafeArea.push_back(safe);
  GameObject* corners = &safe->gameObject();
  const Anchor topLeft{{0, 1}, {0, 1}, {0.5f, 0.5f}}, topRight{{1, 1}, {1, 1}, {0.5f, 0.5f}};
  const Vector2 size{124, 124};
  gm->SettingButton = &PictureButton(engine, "SettingButton", corners, topLeft, {85, -75}, size,
                                     Art(engine, "UI/settings.png"), nullptr)->gameObject();
  gm->PagesBack = &PictureButton(engine, "PagesBack", corners, topLeft, {85, -75}, size, Art(engine, "UI/back.png"),
                                 nullptr)->gameObject();
  gm->MoreGameButton = &PictureButton(engine, "MoreGameButton", corners, topRight, {-85, -75}, size,
                                      Art(engine, "UI/more_games.png"), nullptr)->gameObject();

  // The coin counter with its more-coins button.
  cb::Image* strip = Picture(engine, "ScoreStrip", corners, Top, {0, -18}, {360, 114}, Art(engine, "UI/score_strip.png"),
                             Color{1, 1, 1, 0.85f});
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

void BuildMoreGamePanel(cb::Engine& engine, GameObject* root, GameManager* gm) {
  GameObject* panel = nullptr;
  GameObject* card = PanelCard(engine, "MoreGamePanel", root, {900, 1300}, panel);
  gm->MoreGamePanel = panel;
  cb::RectTransform* view = Rect(engine, "ScrollMoreGame", card, Stretch, {0, -20}, {-80, -200});
  cb::RectTransform* viewport = Rect(engine, "Viewport", &view->gameObject(), Stretch);
  viewport->gameObject().AddComponent<cb::RectMask>();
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
  PictureButton(engine, "PrivacyPolicyLink", card, Bottom, {-170, 70}, {150, 150}, Art(engine, "UI/privacy.png"),
                nullptr);
  PictureButton(engine, "ValiderPrivacyPolicy", card, Bottom, {130, 60}, {300, 170}, Art(engine, "UI/ok.png"), nullptr,
                Color{0.4f, 0.8f, 0.4f, 1});
}

// Binds each button of the table to its handler.
void Wire(Wiring& wiring, GameObject* root, GameManager* gm) {
  for (const HomeButton& entry : HomeButtons()) {
    GameObject* o = root->FindDescendant(entry.name);
    if (!o) continue;
    if (auto* button = o->GetComponent<cb::Button>()) wiring.Click(button, gm, entry.handlerName, entry.handler);
  }
}

}  // namespace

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
  if (m.landscape) canvas->matchWidthOrHeight = 1;
  GameObject* root = &canvas->gameObject();
  GameObject* background = Background(engine, root, "UI/home_bg.png", kSky);

  auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->HomeBackground = background;
  engine.CreateObject("LoadManager")->AddComponent<LoadManager>();
  gm->MainCanvas = root->GetComponent<cb::RectTransform>();
  const TileArt art = LoadTileArt(engine, m.landscape);
  gm->ImagePrefab = PictureTileTemplate(m, art);
  gm->GlowPrefab = GlowTileTemplate(m, art);
  gm->CategoryPrefab = CategoryPageTemplate(m);

  BuildModePage(engine, root, gm, m);
  BuildBook(engine, root, gm, m);
  BuildCorners(engine, root, gm);
  BuildSettingsPanel(engine, root, gm);
  BuildMoreGamePanel(engine, root, gm);
  BuildWelcomePanel(engine, root, gm);
  BuildMoreGamesViews(engine, gm->ModePanel->child(0), gm, m.landscape);
  Wire(wiring, root, gm);
}

const SceneRegistration kGameScene{scenes::Game, scenes::GameIndex, BuildGameScene, GameButtons};

}  // namespace layout
