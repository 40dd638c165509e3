#include "app/canvas/SelectColor.h"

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

cb::Toggle* Swatch::toggle() const { return gameObject().GetComponent<cb::Toggle>(); }

cb::RectTransform* Swatch::rect() const { return gameObject().GetComponent<cb::RectTransform>(); }

void Swatch::ClearLocks() {
  locked_ = false;
  LockedByCoin = false;
  if (LockedIcon) LockedIcon->SetActive(false);
  if (CoinsIcon) CoinsIcon->SetActive(false);
}

void Swatch::OnPointerClick(cb::PointerEventData&) {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  if (dynamic_cast<SelectColor*>(this)) dm->mode = Mode::Draw;
  if (!LockedByCoin) {
    Choose();
    return;
  }
  // Coin-priced: the wallet takes the price and unlocks (it comes with the coins).
}

void SelectColor::OnClick() {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  Set();
  PlaySound(Sound::Click2);
  dm->SetTools(ToolsType::Brush);
  if (cb::Toggle* t = toggle()) t->SetIsOn(true);
}

void SelectColor::Set() {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  dm->mode = Mode::Draw;
  dm->colorsMode = isGlitter ? ColorsMode::Glitter : ColorsMode::Colors;
  if (isGlitter) dm->SetGlitter(_color, rect());
  else dm->SetColor(_color, rect());
  dm->_color = _color;
}

void SelectColor::Unlock() {
  Locked = false;
  ClearLocks();
  if (cb::Toggle* t = toggle()) t->interactable = true;
}

void SelectColor::UnlockByCoins() {
  UnlockList::Append(engine().prefs, UnlockList::ColorToken(ID));
  Unlock();
  engine().log.Info("Unlock : " + std::to_string(ID));
  Set();
}

cb::Image* SelectPattern::image() const { return gameObject().GetComponent<cb::Image>(); }

void SelectPattern::OnClick(bool withSound) {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  dm->mode = Mode::Draw;
  if (withSound) PlaySound(Sound::Click2);
  dm->SetPatterne(PatternTex, rect());
  if (cb::Toggle* t = toggle()) t->SetIsOn(true);
}

void SelectPattern::SetPatterne(const cb::TexturePtr& sprite, bool islocked, int id, bool isLockedbycoins, int coins) {
  if (cb::Image* img = image()) img->texture = sprite;
  PatternTex = sprite;
  ID = id;
  if (PriceText) PriceText->text = std::to_string(coins);
  cb::Toggle* t = toggle();
  if ((islocked || isLockedbycoins) && t) t->interactable = false;
  CanvasManager* canvas = CanvasManager::instance.get();
  if (canvas && canvas->CheckIfUnlocked(UnlockList::PatternToken(id))) {
    ClearLocks();
    if (t) t->interactable = true;
    return;
  }
  locked_ = islocked;
  if (LockedIcon) LockedIcon->SetActive(islocked);
  if (isLockedbycoins) {
    LockedByCoin = true;
    if (CoinsIcon) CoinsIcon->SetActive(true);
    Price = coins;
  }
}

void SelectPattern::UnlockByCoins() {
  UnlockList::Append(engine().prefs, UnlockList::PatternToken(ID));
  ClearLocks();
  if (cb::Toggle* t = toggle()) t->interactable = true;
  OnClick(false);
}

cb::Image* SelectSticker::image() const { return gameObject().GetComponent<cb::Image>(); }

void SelectSticker::OnClick(bool withSound) {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  dm->mode = Mode::Draw;
  // One ring, on the chosen sticker: a tap flips a toggle of its own, so each is set here.
  auto ringsOnlyOn = [dm](const SelectSticker* chosen) {
    if (!dm->StickerParent) return;
    for (auto& child : dm->StickerParent->children())
      if (auto* other = child->GetComponent<SelectSticker>())
        if (cb::Toggle* t = other->toggle()) t->SetIsOn(other == chosen);
  };
  if (Selected) {
    ringsOnlyOn(this);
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
  ringsOnlyOn(this);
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
