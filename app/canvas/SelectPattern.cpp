/*
 * Sets up a pattern swatch with its texture, price and locks, and hands that texture to the
 * painter when chosen. SetPatterne has to run before a choice, as OnClick passes on whatever
 * PatternTex holds.
 */
#include "app/canvas/SelectPattern.h"

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/shell/SoundManager.h"
#include "app/shell/UnlockList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using Sound = SoundManager::Sound;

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
  // An unlock found under the token that UnlockByCoins appends outranks both lock arguments: the
  // toggle disabled just above is enabled again, and the return skips the lock icons and Price
  // below.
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
  // The bought pattern becomes the current one at once, without the click sound.
  OnClick(false);
}
