// The match-the-shadow scene: the level page (ten buttons, each showing its level's shadows),
// the ten level panels with their shadows and tray of pieces, the top bar with the way back, the
// sparkle of a right drop, and the wiring of every button.
#include <algorithm>

#include "app/minigames/Drag.h"
#include "app/minigames/Drop.h"
#include "app/minigames/MatchShadowManager.h"
#include "app/minigames/ShadowData.h"
#include "app/minigames/ShadowSelectLevel.h"
#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "layouts/MiniGameLayouts.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"
#include "layouts/Wiring.h"

namespace layout {

namespace {

// Height in canvas units of the strip at the top: the bar itself takes it, the level buttons leave
// it free and a level's board is lowered by it, so the three must share one number.
constexpr float kTopBar = 200;
// A resting piece is drawn at 0.8 through its transform while its rect stays p.size: 200 units
// show as 160, and at scale 1 the piece is as large as its shadow's area.
constexpr float kTrayScale = 0.8f;
const Color kBackground{0.84f, 0.95f, 0.86f, 1};
const Color kBar{1.0f, 0.93f, 0.75f, 1};
// Anchors and pivot are both the top left corner, so a position of {30, -25} puts the button's own
// corner 30 units in and 25 down.
const Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};


// Gives back a recipe, not an object: each run makes a new burst under the parent it is handed.
cb::ObjectTemplate SparkleTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    GameObject* o = engine.CreateObject("RightAnswerEffect", parent);
    auto* burst = o->AddComponent<cb::ParticleBurst>();
    burst->count = 30;
    burst->startSpeed = 380;
    burst->startLifetime = 0.9f;
    burst->startSize = 40;
    burst->sparkle = true;
    return o;
  };
}

// HomePage and the loop in BuildShadowScene read levels[n - 1] up to kShadowLevels without a
// check, so the list needs at least that many entries. With no content service or no readable file
// it is filled with empty levels, which keeps those reads valid and hides the buttons.
std::vector<ShadowLevel> LoadLevels(cb::Engine& engine) {
  AppContent* content = engine.GetService<AppContent>();
  std::optional<std::string> text;
  if (content) text = cb::files::ReadText(content->Path("Shadow/levels.json"));
  if (!text) {
    engine.log.Info("Match the shadow: no level list");
    return std::vector<ShadowLevel>(kShadowLevels);
  }
  return ParseShadowLevels(*text, engine.log);
}

// The level page: a button a level, and the way home.
void HomePage(cb::Engine& engine, Wiring& wiring, GameObject* safe, MatchShadowManager& manager,
              const std::vector<ShadowLevel>& levels) {
  cb::RectTransform* page = Rect(engine, "HomePage", safe, Stretch);
  manager.HomePage = page;
  const bool wide = Wide(engine);
  // Whole division: the level count must be a multiple of both 5 and 2, or the last row would be
  // missing from the height worked out below.
  const int cols = wide ? 5 : 2, rows = kShadowLevels / cols;
  const Vector2 room = SafeSize(engine);
  const float gap = 40;
  // The largest square that fits both ways, up to a cap. A room of 1080 × 1920 gives min(280, 1680
  // / 5 - 40 = 296, 540 - 40 = 500) = 280; one of 1920 × 1080 gives min(360, 840 / 2 - 40 = 380,
  // 384 - 40 = 344) = 344.
  const float side = std::min({wide ? 360.0f : 280.0f, (room.y - kTopBar - gap) / rows - gap, room.x / cols - gap});
  for (int n = 1; n <= kShadowLevels; ++n) {
    const int c = (n - 1) % cols, r = (n - 1) / cols;
    // Offset from the page's centre, y upwards, with the grid moved down 80 to clear the top
    // strip. Level 1 in two columns of side 280 lands at x = -0.5 * 320 = -160 and y = 2 * 320 -
    // 80 = 560.
    const Vector2 at{(c - (cols - 1) / 2.0f) * (side + gap), ((rows - 1) / 2.0f - r) * (side + gap) - kTopBar / 2 + gap / 2};
    const std::string name = "Level_" + std::to_string(n);
    cb::Button* button = PictureButton(engine, name, &page->gameObject(), Center, at, {side, side},
                                       Art(engine, levels[n - 1].icon), {});
    auto* select = button->gameObject().AddComponent<ShadowSelectLevel>();
    select->IdLevel = n;
    wiring.Click(button, select, CB_METHOD(ShadowSelectLevel, OnClick));
    // Added even when the button is hidden just below, so entry n - 1 stays level n's.
    manager.LevelesList.push_back(button->gameObject().GetComponent<cb::RectTransform>());
    // A level whose data did not load is not offered.
    if (levels[n - 1].pieces.empty()) button->gameObject().SetActive(false);
  }
  cb::Button* home = PictureButton(engine, "BackToHome", &page->gameObject(), kTopLeft, {30, -25}, {160, 160},
                                   Art(engine, "UI/home.png"), {});
  wiring.Click(home, &manager, CB_METHOD(MatchShadowManager, BackToHome));
}

// One level: its shadows, each in the drop area that judges it, then its pieces in the tray.
void LevelPanel(cb::Engine& engine, GameObject* safe, MatchShadowManager& manager, int n, const ShadowLevel& level) {
  cb::RectTransform* panel = Rect(engine, "LevelPanel_" + std::to_string(n), safe, Stretch);
  // The panel slides as a whole; the board inside it keeps clear of the top bar.
  cb::RectTransform* board = Rect(engine, "Board", &panel->gameObject(), Stretch);
  board->SetOffsetMax({0, -kTopBar});
  const bool wide = Wide(engine);
  // The manager owns both lists and n counts from 1. The pointers are used unchecked, so n must be
  // a level the manager has lists for.
  std::vector<Drag*>& pieces = *manager.DragObjects(n);
  std::vector<GameObject*>& shadows = *manager.DropObjects(n);
  for (size_t k = 0; k < level.pieces.size(); ++k) {
    const ShadowPiece& p = level.pieces[k];
    const std::string suffix = std::to_string(n) + "_" + std::to_string(k);
    const Vector2 at = wide ? p.shadowAtWide : p.shadowAt;
    // Both anchors are the same point, a fraction of the board, so the spot follows the board's
    // shape while the size stays p.size. Without a texture the given colour is kept, and its alpha
    // of 0 leaves the area unseen.
    cb::Image* area = Picture(engine, "Drop_" + suffix, &board->gameObject(), {at, at, {0.5f, 0.5f}}, {},
                              {p.size, p.size}, nullptr, {1, 1, 1, 0});
    auto* drop = area->gameObject().AddComponent<Drop>();
    // The same k becomes the id of the piece made in the second loop; that is what pairs a piece
    // with its shadow.
    drop->id = static_cast<int>(k);
    cb::Image* shadow = Picture(engine, "Shadow_" + suffix, &area->gameObject(), Stretch, {}, {}, Art(engine, p.shadow));
    // The touch has to reach the drop area, not the picture lying over it.
    shadow->raycastTarget = false;
    shadow->preserveAspect = true;
    drop->target = &shadow->gameObject();
    shadows.push_back(&shadow->gameObject());
  }
  // A second pass, so that the pieces come after the shadows among the board's children and are
  // drawn over them.
  for (size_t k = 0; k < level.pieces.size(); ++k) {
    const ShadowPiece& p = level.pieces[k];
    const Vector2 at = wide ? p.trayAtWide : p.trayAt;
    cb::Image* image = Picture(engine, "Piece_" + std::to_string(n) + "_" + std::to_string(k), &board->gameObject(),
                               {at, at, {0.5f, 0.5f}}, {}, {p.size, p.size}, Art(engine, p.picture));
    image->preserveAspect = true;
    image->transform().localScale = {kTrayScale, kTrayScale, 1};
    auto* piece = image->gameObject().AddComponent<Drag>();
    piece->id = static_cast<int>(k);
    piece->image = &image->gameObject();
    pieces.push_back(piece);
  }
  panel->gameObject().SetActive(false);
  // Panels are added in the order of the calls, so the caller must go through the levels upwards
  // for entry n - 1 to be level n.
  manager.Leveles.push_back(&panel->gameObject());
}

}  // namespace

// Each row repeats an object name and a method given to wiring.Click in this scene; renaming a
// button or its handler means changing the row too.
const ButtonTable& ShadowButtons() {
  static const ButtonTable table = [] {
    ButtonTable t = {
        {"BackToHome", "MatchShadowManager::BackToHome"},
        {"BackToLeveles", "MatchShadowManager::BackToLeveles"},
    };
    for (int n = 1; n <= kShadowLevels; ++n) t.push_back({"Level_" + std::to_string(n), "ShadowSelectLevel::OnClick"});
    return t;
  }();
  return table;
}

void BuildShadowScene(cb::Engine& engine) {
  Wiring wiring(engine);
  const cb::Platform& platform = cb::GetPlatform(engine);
  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->transform().localPosition = {0, 0, -10};
  // A world unit a screen pixel, so the sparkle is sized like the interface.
  camera->orthographicSize = std::max(1, platform.screenHeight()) / 2.0f;
  camera->backgroundColor = kBackground;

  auto* manager = engine.CreateObject("MatchShadowManager")->AddComponent<MatchShadowManager>();
  manager->effect = SparkleTemplate();
  manager->effectCamera = camera;
  const std::vector<ShadowLevel> levels = LoadLevels(engine);

  const MiniGameCanvas ui = BuildMiniGameCanvas(engine);
  manager->MainCanvas = ui.canvas;
  manager->mSafeArea = {ui.safe};
  GameObject* safeObject = &ui.safe->gameObject();

  // The manager comes first because the page and the panels fill its lists as they are built. The
  // top bar follows them, so it lies over the panels.
  HomePage(engine, wiring, safeObject, *manager, levels);
  for (int n = 1; n <= kShadowLevels; ++n) LevelPanel(engine, safeObject, *manager, n, levels[n - 1]);

  cb::Image* top = Picture(engine, "TopPanel", safeObject, TopStretch, {}, {0, kTopBar}, nullptr, kBar);
  // Out over a notch or a rounded corner too, so the bar never stops short of the screen's edge.
  BackgroundToScreenEdges(engine, &top->gameObject(), {.left = true, .right = true, .top = true}, kBar);
  cb::Button* back = PictureButton(engine, "BackToLeveles", &top->gameObject(), kTopLeft, {30, -20}, {160, 160},
                                   Art(engine, "UI/back.png"), {});
  wiring.Click(back, manager, CB_METHOD(MatchShadowManager, BackToLeveles));
  // Hidden along with the level panels, which leaves the level page as what the scene opens on.
  top->gameObject().SetActive(false);
  wiring.Set(manager, CB_FIELD(MatchShadowManager, TopPanel), &top->gameObject());
  wiring.Set(manager, CB_FIELD(MatchShadowManager, HomePage), manager->HomePage);
  wiring.Set(manager, CB_FIELD(MatchShadowManager, MainCanvas), manager->MainCanvas);
  wiring.Set(manager, CB_FIELD(MatchShadowManager, effect), manager->effect);
}

// The table is passed as a function, so it is built when first asked for and not while the program
// starts.
const SceneRegistration kShadowScene{scenes::Shadow, 5, BuildShadowScene, ShadowButtons};

}  // namespace layout
