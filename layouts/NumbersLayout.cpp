// The colour-by-numbers scene: the picture list, the pictures themselves (world-space shapes the
// main camera draws on a white page), the numbered swatch strip at the bottom, the home and back
// buttons, and the wiring of every button.
#include <algorithm>

#include "app/minigames/CBManager.h"
#include "app/minigames/NumberPictureBuilder.h"
#include "app/minigames/NumbersData.h"
#include "app/minigames/SetNumber.h"
#include "app/shell/AppContent.h"
#include "app/shell/GameKeys.h"
#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "layouts/MiniGameLayouts.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"
#include "layouts/Wiring.h"

namespace layout {

namespace {

constexpr float kTopBar = 200, kBottomBar = 230;
const Color kSky{0.78f, 0.9f, 1.0f, 1};
const Color kBar{1.0f, 0.93f, 0.75f, 1};

// One numbered swatch: the number's colour, its number, a check mark once it is done.
cb::ObjectTemplate NumberTemplate() {
  return [](cb::Engine& engine, GameObject* parent) {
    cb::Button* button = PictureButton(engine, "Number", parent, Left, {}, {120, 120}, Art(engine, "UI/swatch.png"), {});
    GameObject* o = &button->gameObject();
    auto* swatch = o->AddComponent<SetNumber>();
    swatch->image = o->GetComponent<cb::Image>();
    swatch->text = Label(engine, "Text", o, Stretch, {}, {}, "1", 72, {0.15f, 0.15f, 0.2f, 1});
    cb::Image* check = Picture(engine, "CheckMark", o, Center, {}, {92, 92}, Art(engine, "UI/done.png"));
    check->raycastTarget = false;
    swatch->CheckMark = &check->gameObject();
    button->onClick.AddListener([swatch] { swatch->OnClick(); });
    o->AddComponent<TemplateControl>();
    return o;
  };
}

// The bottom strip: a horizontal scroll view holding the swatches.
void BottomBanner(cb::Engine& engine, GameObject* safe, CBManager& manager) {
  cb::Image* bar = Picture(engine, "BottomBanner", safe, BottomStretch, {}, {0, kBottomBar}, nullptr, kBar);
  GameObject* banner = &bar->gameObject();
  // Out over a notch or a rounded corner too, so the strip never stops short of the screen's edge.
  BackgroundToScreenEdges(engine, banner, {.left = true, .bottom = true, .right = true}, kBar);
  cb::RectTransform* strip = Rect(engine, "NumbersScroll", banner, Stretch, {}, {-20, -20});
  cb::ScrollRect* scroll = HorizontalScrollView(engine, strip);
  cb::RectTransform* numbers =
      Rect(engine, "listeOfNumber", &scroll->viewport->gameObject(), {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {100, 0});
  auto* row = numbers->gameObject().AddComponent<cb::HorizontalLayoutGroup>();
  // The chosen number grows by a fifth: the gap keeps it off its neighbours.
  row->spacing = 24;
  row->padding = {14, 14, 10, 10};
  row->childAlignment = cb::ChildAlignment::MiddleLeft;
  numbers->gameObject().AddComponent<cb::ContentSizeFitter>()->horizontalFit = cb::FitMode::PreferredSize;
  scroll->content = numbers;
  banner->SetActive(false);
  manager.BottomBanner = bar->rectTransform();
  manager.listeOfNumber = numbers;
}

// The picture list: one button per picture, showing it coloured in.
void PictureList(cb::Engine& engine, Wiring& wiring, GameObject* safe, CBManager& manager,
                 const std::vector<NumberPicture>& pictures) {
  cb::RectTransform* list = Rect(engine, "listeImage", safe, Stretch);
  list->SetOffsetMax({0, -kTopBar});
  const bool wide = Wide(engine);
  const int cols = wide ? 4 : 2;
  const int rows = (static_cast<int>(pictures.size()) + cols - 1) / cols;
  // As large as the space below the top bar allows, up to a comfortable size.
  const Vector2 room = SafeSize(engine);
  const float gap = wide ? 40 : 50;
  const float side = std::min({wide ? 440.0f : 400.0f, (room.y - kTopBar - gap) / rows - gap, room.x / cols - gap});
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    const Vector2 at{(c - (cols - 1) / 2.0f) * (side + gap), ((rows - 1) / 2.0f - r) * (side + gap)};
    const std::string name = "SelectImage_" + std::to_string(i);
    const int id = static_cast<int>(i);
    cb::Image* card = Picture(engine, name, &list->gameObject(), Center, at, {side, side}, Art(engine, "UI/panel.png"));
    auto* button = card->gameObject().AddComponent<cb::Button>();
    button->targetGraphic = card;
    AddPressAnimation(&card->gameObject());
    cb::Image* icon = Picture(engine, "Icon", &card->gameObject(), Stretch, {}, {-50, -50}, Art(engine, pictures[i].icon));
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    wiring.Click(button, "CBManager::SelectImage(" + std::to_string(id) + ")", [&manager, id] { manager.SelectImage(id); });
  }
  manager.listeImage = list;
}

// The pictures, on a white page in world space; the main camera draws them under the interface.
void Pictures(cb::Engine& engine, CBManager& manager, const std::vector<NumberPicture>& pictures) {
  GameObject* root = engine.CreateObject("GamePlayParent");
  const cb::FontPtr font = AppFont(engine);
  auto loadArt = [&engine](const std::string& path) { return Art(engine, path); };
  for (size_t i = 0; i < pictures.size(); ++i) {
    ImageInfo info = BuildNumberPicture(engine, root, static_cast<int>(i), pictures[i], font, loadArt);
    // The page under the picture, a little larger than it.
    GameObject* page = engine.CreateObject("Page", info.parent);
    auto* sprite = page->AddComponent<cb::SpriteRenderer>();
    sprite->sprite = cb::WhiteTexture();
    sprite->pixelsPerUnit = 4 / ((pictures[i].size.x + 40) / kNumberPixelsPerUnit);
    sprite->pivot = {0.5f, 0.5f};
    sprite->sortingOrder = -100;
    page->transform().localPosition = {pictures[i].size.x / 2 / kNumberPixelsPerUnit,
                                       pictures[i].size.y / 2 / kNumberPixelsPerUnit, 0};
    manager.imageInfos.push_back(std::move(info));
  }
  manager.GamePlayParent = root;
}

std::vector<NumberPicture> LoadPictures(cb::Engine& engine) {
  AppContent* content = engine.GetService<AppContent>();
  if (!content) return {};
  std::optional<std::string> text = cb::files::ReadText(content->Path("Numbers/pictures.json"));
  if (!text) {
    engine.log.Info("Colour by numbers: no picture list");
    return {};
  }
  return ParseNumberPictures(*text, engine.log);
}

}  // namespace

// The shipped pictures: the content's checker holds the list to at least this many, and the
// wiring test finds a picture missing from it or one more than its rows.
constexpr int kPictures = 8;

const ButtonTable& NumbersButtons() {
  static const ButtonTable table = [] {
    ButtonTable t = {
        {"BackToHome", "CBManager::BackToHome"},
        {"BackToListeImage", "CBManager::BackToListeImage"},
    };
    for (int i = 0; i < kPictures; ++i)
      t.push_back({"SelectImage_" + std::to_string(i), "CBManager::SelectImage(" + std::to_string(i) + ")"});
    return t;
  }();
  return table;
}

void BuildNumbersScene(cb::Engine& engine) {
  Wiring wiring(engine);
  auto* camera = engine.CreateObject("Main Camera")->AddComponent<cb::Camera>();
  camera->transform().localPosition = {0, 0, -10};
  camera->orthographicSize = 5;
  camera->backgroundColor = kSky;

  auto* manager = engine.CreateObject("CBManager")->AddComponent<CBManager>();
  wiring.Set(manager, CB_FIELD(CBManager, number), NumberTemplate());
  const std::vector<NumberPicture> pictures = LoadPictures(engine);
  Pictures(engine, *manager, pictures);

  const MiniGameCanvas ui = BuildMiniGameCanvas(engine);
  manager->MainCanvas = ui.canvas;
  manager->mSafeArea = {ui.safe};
  GameObject* safeObject = &ui.safe->gameObject();

  cb::RectTransform* place = Rect(engine, "SafePosition", safeObject, Stretch);
  place->SetOffsetMin({0, kBottomBar});
  place->SetOffsetMax({0, -kTopBar});
  manager->SafePosition = place;

  PictureList(engine, wiring, safeObject, *manager, pictures);
  BottomBanner(engine, safeObject, *manager);

  const Anchor topLeft{{0, 1}, {0, 1}, {0, 1}};
  cb::Button* home = PictureButton(engine, "BackToHome", safeObject, topLeft, {30, -25}, {160, 160},
                                   Art(engine, "UI/home.png"), {});
  cb::Button* back = PictureButton(engine, "BackToListeImage", safeObject, topLeft, {30, -25}, {160, 160},
                                   Art(engine, "UI/back.png"), {});
  wiring.Click(home, manager, CB_METHOD(CBManager, BackToHome));
  wiring.Click(back, manager, CB_METHOD(CBManager, BackToListeImage));
  back->gameObject().SetActive(false);
  wiring.Set(manager, CB_FIELD(CBManager, ButtonHome), &home->gameObject());
  wiring.Set(manager, CB_FIELD(CBManager, ButtonBack), &back->gameObject());
  wiring.Set(manager, CB_FIELD(CBManager, listeImage), manager->listeImage);
  wiring.Set(manager, CB_FIELD(CBManager, BottomBanner), manager->BottomBanner);
  wiring.Set(manager, CB_FIELD(CBManager, listeOfNumber), manager->listeOfNumber);
  wiring.Set(manager, CB_FIELD(CBManager, GamePlayParent), manager->GamePlayParent);
  wiring.Set(manager, CB_FIELD(CBManager, SafePosition), manager->SafePosition);
  wiring.Set(manager, CB_FIELD(CBManager, MainCanvas), manager->MainCanvas);
}

const SceneRegistration kNumbersScene{scenes::ColoringByNumbers, 4, BuildNumbersScene, NumbersButtons};

}  // namespace layout
