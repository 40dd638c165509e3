// A tile of the home scene's more-games list: the promoted app's picture (fetched once), a
// spinner while it comes, and the whole tile a button to the app's store page.
#include "app/home/GameManager.h"
#include "app/promo/AnimatedMoreGame.h"
#include "app/promo/MoreGame.h"
#include "app/promo/MoreGameManager.h"
#include "app/promo/Notification.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RawImage.h"
#include "layouts/GameLayout.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

GameObject* MoreGameTile(cb::Engine& engine, GameObject* parent, Vector2 size) {
  cb::Button* button = PictureButton(engine, "MoreGame", parent, Center, {}, size, Art(engine, "UI/panel.png"), nullptr);
  if (auto* frame = button->gameObject().GetComponent<cb::Image>()) SliceAsCard(frame);
  GameObject* tile = &button->gameObject();
  auto* moreGame = tile->AddComponent<MoreGame>();
  tile->AddComponent<TemplateControl>();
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

void BuildMoreGamesViews(cb::Engine& engine, GameObject* modePage, GameManager* gm, bool landscape) {
  const Vector2 tile{360, 360};
  gm->MoreGamePrefab = MoreGameTemplate(tile);

  // The corner button: a sunburst turning behind the catalogue's more-games pictures.
  if (GameObject* button = gm->MoreGameButton) {
    auto* animated = button->AddComponent<AnimatedMoreGame>();
    animated->Sol = Picture(engine, "Sol", button, Center, {}, {210, 210}, Art(engine, "UI/promo_rays.png"));
    animated->Sol->raycastTarget = false;
    animated->Sol->gameObject().SetAsFirstSibling();
    animated->Speed = 40;
    animated->TimeBetween = 3;
    animated->icon = Picture(engine, "Icon", button, Center, {}, {96, 96}, nullptr);
    animated->icon->raycastTarget = false;
  }

  // The cycling icon on the mode page: one promoted app after another, a tap opens the list.
  // Upright it stands under the cards; on a wide screen in the corner row, left of the corner button.
  const Anchor where = landscape ? Anchor{{1, 1}, {1, 1}, {0.5f, 0.5f}} : Bottom;
  const Vector2 at = landscape ? Vector2{-250, -75} : Vector2{0, 30};
  const Vector2 size = landscape ? Vector2{124, 124} : Vector2{220, 220};
  // Nothing shows until a promoted app's picture is in the download cache.
  cb::Button* icon = PictureButton(engine, "MoreGameIcon", modePage, where, at, size, nullptr, nullptr, {1, 1, 1, 0});
  auto* cycling = icon->gameObject().AddComponent<MoreGameManager>();
  auto* picture = Rect(engine, "Picture", &icon->gameObject(), Stretch)->gameObject().AddComponent<cb::RawImage>();
  picture->raycastTarget = false;
  picture->color = {1, 1, 1, 0};
  cycling->icon = picture;
  gm->moreGame = cycling;

  auto* reminders = engine.CreateObject("Notification")->AddComponent<Notification>();
  reminders->NotificationMsg = {
      "Your crayons miss you! Come and colour a picture.",
      "A new page is waiting for your colours.",
      "Time for some glitter? Come and paint!",
      "Your pictures would love a few more colours.",
      "Draw a glowing rainbow today!",
      "The colouring book is open. Come and play!",
  };
}

}  // namespace layout
