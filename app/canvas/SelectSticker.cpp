#include "app/canvas/SelectSticker.h"

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/shell/SoundManager.h"
#include "app/shell/UnlockList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using Sound = SoundManager::Sound;

cb::Image* SelectSticker::image() const { return gameObject().GetComponent<cb::Image>(); }

void SelectSticker::OnClick(bool withSound) {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  dm->mode = Mode::Draw;
  if (Selected) return;
  if (withSound) PlaySound(Sound::Click2);
  cb::RectTransform* mine = rectTransform ? rectTransform : rect();
  float height = mine ? mine->anchoredPosition().y : 0;
  // Every swatch drops back to this one's height; the chosen one then stands 15 units higher.
  if (dm->StickerParent)
    for (auto& child : dm->StickerParent->children())
      if (auto* other = child->GetComponent<SelectSticker>()) {
        if (auto* r = other->rect()) r->SetAnchoredPositionY(height);
        other->Selected = false;
      }
  if (mine) mine->SetAnchoredPositionY(height + 15);
  dm->SetSticker(StickerTex, mine);
  Selected = true;
}

void SelectSticker::SetSticker(const cb::TexturePtr& sprite, bool islocked, int id, bool isLockedbycoins, int coins) {
  if (cb::Image* img = image()) img->texture = sprite;
  StickerTex = sprite;
  ID = id;
  if (PriceText) PriceText->text = std::to_string(coins);
  Price = coins;
  CanvasManager* canvas = CanvasManager::instance.get();
  if (canvas && canvas->CheckIfUnlocked(UnlockList::StickerToken(id))) {
    ClearLocks();
    return;
  }
  locked_ = islocked;
  if (LockedIcon) LockedIcon->SetActive(islocked);
  LockedByCoin = isLockedbycoins;
  if (CoinsIcon) CoinsIcon->SetActive(isLockedbycoins);
}

void SelectSticker::UnlockByCoins() {
  UnlockList::Append(engine().prefs, UnlockList::StickerToken(ID));
  ClearLocks();
}
