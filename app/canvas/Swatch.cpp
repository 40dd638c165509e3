#include "app/canvas/Swatch.h"

#include "app/canvas/DrawManager.h"
#include "app/coins/CoinsManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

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
  OnTap(*dm);
  if (!LockedByCoin) {
    Choose();
    return;
  }
  // Coin-priced: the wallet takes the price and then unlocks; without enough coins it offers more
  // and nothing here changes.
  OnPricedTap();
  CoinsManager* wallet = CoinsManager::instance.get();
  if (!wallet) return;
  cb::Ref<Swatch> self(this);
  wallet->Show(Price, [self] {
    if (self) self->UnlockByCoins();
  });
}
