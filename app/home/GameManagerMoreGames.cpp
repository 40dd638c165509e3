// The home scene's share of the promotion list: a more-games tile for each promoted app, its
// picture for the cycling icon, and promotion tiles among the glow book's pictures.
#include "app/catalogue/SetGlowImage.h"
#include "app/home/GameManager.h"
#include "app/promo/MoreGame.h"
#include "app/promo/MoreGameManager.h"
#include "app/promo/PromoList.h"
#include "app/shell/Globale.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Builds a set of callbacks and lets DistributeMoreGames decide which entry goes where. The
// callbacks capture locals such as the tile counter by reference, so targets must not be kept
// beyond this call. A missing list, template or icon skips only its own share of the work.
void GameManager::ReadMoreGamesData() {
  cb::Engine& e = engine();
  cb::GameObject* list = ScrollMoreGame && ScrollMoreGame->content ? &ScrollMoreGame->content->gameObject() : nullptr;
  int tiles = 0;
  MoreGamesTargets targets;
  targets.addMoreGame = [&](const PromoEntry& entry) {
    if (list && MoreGamePrefab) {
      cb::GameObject* tile = e.Instantiate(MoreGamePrefab, list);
      tile->name = "MoreGame_" + std::to_string(tiles++);
      tile->SetAsLastSibling();
      if (auto* game = tile->GetComponent<MoreGame>()) game->SetGame(entry.FileName(), entry.packageId);
    }
    if (moreGame) moreGame->SetGame(entry.FileName());
  };
  targets.glowTileCount = [this] { return GlowImageParent ? static_cast<int>(GlowImageParent->childCount()) : 0; };
  targets.addGlowPromotion = [&](const PromoEntry& entry, int position) {
    if (!GlowImageParent || !GlowPrefab) return;
    cb::GameObject* tile = e.Instantiate(GlowPrefab, GlowImageParent);
    tile->name = "Promo_" + entry.id;
    if (auto* set = tile->GetComponent<SetGlowImage>()) set->ChargeImage(true, entry.packageId, entry.FileName());
    // The tile is moved only once it is a child of the glow page, since a sibling index counts
    // among the children of that parent.
    tile->SetSiblingIndex(position);
  };
  // When adInfo holds no value, an empty text is read in its place.
  DistributeMoreGames(ReadPromoEntries(Globale::adInfo.value_or("")), cb::GetPlatform(e).packageIdentifier(),
                      NoCrossPromoTiles, targets);
  // The icon is started after the distribution, so that the pictures handed to it through SetGame
  // are already there.
  if (moreGame && moreGame->isActiveAndEnabled()) moreGame->InitGames();
}
