// A tile of the home scene's more-games list: the promoted app's picture (fetched once), a
// spinner while it comes, and the whole tile a button to the app's store page.
#include "app/promo/MoreGame.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RawImage.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

GameObject* MoreGameTile(cb::Engine& engine, GameObject* parent, Vector2 size) {
  cb::Button* button = PictureButton(engine, "MoreGame", parent, Center, {}, size, Art(engine, "UI/panel.png"), nullptr);
  GameObject* tile = &button->gameObject();
  auto* moreGame = tile->AddComponent<MoreGame>();
  moreGame->Download = button;
  const Vector2 inner{size.x * 0.86f, size.y * 0.86f};
  auto* icon = Rect(engine, "icon", tile, Center, {}, inner)->gameObject().AddComponent<cb::RawImage>();
  icon->color = {1, 1, 1, 0};
  moreGame->icon = icon;
  GameObject* loading = &Rect(engine, "Loading", tile, Center, {}, inner)->gameObject();
  cb::Image* spinner = Picture(engine, "Spinner", loading, Center, {}, {size.x * 0.4f, size.y * 0.4f},
                               Art(engine, "UI/spinner.png"));
  auto* animator = spinner->gameObject().AddComponent<cb::Animator>();
  animator->SetClip("play", cb::AnimationClip::Spinner(1.2f));
  moreGame->Loading = loading;
  return tile;
}

cb::ObjectTemplate MoreGameTemplate(Vector2 size) {
  return [size](cb::Engine& engine, GameObject* parent) { return MoreGameTile(engine, parent, size); };
}

}  // namespace layout
