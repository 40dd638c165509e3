#include "layouts/UiKit.h"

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
  std::string loadedFrom;
  cb::FontPtr font;
};

}  // namespace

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
    cache->loadedFrom = path;
    std::string error;
    cache->font = cb::Font::Load(path, &error);
    if (!cache->font) engine.log.Info("Cannot load the font " + path + ": " + error);
  }
  return cache->font;
}

cb::RectTransform* Rect(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a, Vector2 position,
                        Vector2 size) {
  GameObject* o = engine.CreateObject(name, parent);
  auto* rect = o->AddComponent<cb::RectTransform>();
  rect->Set(a.min, a.max, a.pivot, position, size);
  return rect;
}

cb::Canvas* OverlayCanvas(cb::Engine& engine, const std::string& name, int sortingOrder) {
  GameObject* o = engine.CreateObject(name);
  o->AddComponent<cb::RectTransform>();
  auto* canvas = o->AddComponent<cb::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

cb::Canvas* PersistentCanvas(cb::Engine& engine, const std::string& name, int sortingOrder) {
  cb::Canvas* canvas = OverlayCanvas(engine, name, sortingOrder);
  if (WideScreen(engine)) canvas->matchWidthOrHeight = 1;
  return canvas;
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
  label->raycastTarget = false;
  return label;
}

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
  if (onClick) button->onClick.AddListener(std::move(onClick));
  AddPressAnimation(&image->gameObject());
  return button;
}

cb::Toggle* PictureToggle(cb::Engine& engine, const std::string& name, GameObject* parent, Anchor a,
                          Vector2 position, Vector2 size, cb::TexturePtr texture, cb::TexturePtr highlight) {
  cb::RectTransform* rect = Rect(engine, name, parent, a, position, size);
  GameObject* o = &rect->gameObject();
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
  cover->aspectMode = cb::AspectMode::EnvelopeParent;
  cover->aspectRatio = 540.0f / 960.0f;
  return background;
}

cb::Image* PanelBackdrop(cb::Engine& engine, const std::string& name, GameObject* parent, Color tint) {
  return Picture(engine, name, parent, Stretch, {}, {}, nullptr, tint);
}

cb::ScrollRect* HorizontalScrollView(cb::Engine& engine, cb::RectTransform* view) {
  cb::RectTransform* viewport = Rect(engine, "Viewport", &view->gameObject(), Stretch);
  viewport->gameObject().AddComponent<cb::RectMask>();
  auto* scroll = view->gameObject().AddComponent<cb::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->viewport = viewport;
  return scroll;
}

cb::Image* SliceAsCard(cb::Image* image) {
  // The art's round corners and soft shadow lie within 56 of its 256 pixels on each side.
  image->type = cb::ImageType::Sliced;
  image->sliceLeft = image->sliceRight = image->sliceBottom = image->sliceTop = 56;
  image->sliceScale = 1.5f;
  return image;
}

bool WideScreen(cb::Engine& engine) {
  const cb::Platform* platform = engine.GetService<cb::Platform>();
  return platform && platform->screenWidth() > platform->screenHeight();
}

}  // namespace layout
