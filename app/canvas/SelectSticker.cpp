/*
 * Makes a tapped sticker the brush's sticker, and fills a swatch with its picture, price and
 * locks. The choice is kept in the Selected flags of the swatches under DrawManager's
 * StickerParent: OnClick clears them, sets its own, and RingOnChosen then copies the flags to the
 * toggles. SetSticker has to fill the swatch first, because OnClick passes on StickerTex and
 * UnlockByCoins records ID.
 */
#include "app/canvas/SelectSticker.h"

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/shell/SoundManager.h"
#include "app/shell/UnlockList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutNudge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using Sound = SoundManager::Sound;

cb::Image* SelectSticker::image() const { return gameObject().GetComponent<cb::Image>(); }

void SelectSticker::OnClick(bool withSound) {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  // Set before the Selected test, so that tapping the sticker already chosen still brings the page
  // back to drawing.
  dm->mode = Mode::Draw;
  if (Selected) {
    RingOnChosen();
    return;
  }
  if (withSound) PlaySound(Sound::Click2);
  cb::RectTransform* mine = rectTransform ? rectTransform : rect();
  // Every swatch drops back into the row; the chosen one stands 15 units higher. The row's
  // layout places them, so the raise is a nudge it keeps rather than a position it overwrites.
  if (dm->StickerParent)
    for (auto& child : dm->StickerParent->children())
      if (auto* other = child->GetComponent<SelectSticker>()) {
        auto* nudge = other->gameObject().GetComponent<cb::LayoutNudge>();
        if (!nudge) nudge = other->gameObject().AddComponent<cb::LayoutNudge>();
        nudge->offset = {0, other == this ? 15.0f : 0.0f};
        other->Selected = false;
      }
  // Set after the loop, which cleared this swatch's flag along with the others, and before
  // RingOnChosen, which reads the flags.
  Selected = true;
  RingOnChosen();
  dm->SetSticker(StickerTex, mine);
}

void SelectSticker::RingOnChosen() {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm || !dm->StickerParent) return;
  for (auto& child : dm->StickerParent->children())
    if (auto* other = child->GetComponent<SelectSticker>())
      if (cb::Toggle* t = other->toggle()) t->SetIsOn(other->Selected);
}

void SelectSticker::SetSticker(const cb::TexturePtr& sprite, bool islocked, int id, bool isLockedbycoins, int coins) {
  if (cb::Image* img = image()) img->texture = sprite;
  StickerTex = sprite;
  ID = id;
  if (PriceText) PriceText->text = std::to_string(coins);
  Price = coins;
  CanvasManager* canvas = CanvasManager::instance.get();
  // An earlier unlock wins over the locks passed in: this returns before either of them is looked
  // at.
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
  // The same token that SetSticker checks, so the two must keep building it alike.
  UnlockList::Append(engine().prefs, UnlockList::StickerToken(ID));
  ClearLocks();
}
