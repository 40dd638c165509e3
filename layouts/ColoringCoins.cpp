// The colouring page's coin parts: the counter with its more-coins button, and which colours of
// the palette cost coins.
#include "app/canvas/CanvasManager.h"
#include "app/canvas/SelectColor.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

struct ColourPrice {
  int id;
  int coins;
};
// Three of the eight glitter colours and two plain ones; black, white and the everyday colours
// stay free so every picture can be finished without coins.
constexpr ColourPrice kColourPrices[] = {{11, 20}, {17, 30}, {23, 40}, {18, 20}, {19, 20}};

}  // namespace

void BuildCoinCounter(cb::Engine& engine, Wiring& wiring, GameObject* safeArea, CanvasManager* coordinator) {
  // Where the wallet's own strip appears over the canvas when the more-coins panel opens.
  cb::Button* strip = PictureButton(engine, "ShowCoinAdPanel", safeArea, Top, {250, -(kTopBar + 10)}, {300, 112},
                                    Art(engine, "UI/coin_strip_plus.png"), nullptr);
  GameObject* o = &strip->gameObject();
  Picture(engine, "Coin", o, Left, {4, 2}, {100, 100}, Art(engine, "UI/coin.png"))->raycastTarget = false;
  cb::Text* count = Label(engine, "Score", o, Stretch, {-4, 2}, {-200, 0}, "0", 56, {0.45f, 0.25f, 0.02f, 1});
  wiring.Set(coordinator, CB_FIELD(CanvasManager, Score), count);
  wiring.Click(strip, coordinator, CB_METHOD(CanvasManager, ShowCoinAdPanel));
}

void PriceColours(GameObject* colours) {
  if (!colours) return;
  for (const ColourPrice& p : kColourPrices) {
    GameObject* o = colours->FindChild("Color_" + std::to_string(p.id));
    auto* swatch = o ? o->GetComponent<SelectColor>() : nullptr;
    if (!swatch) continue;
    swatch->LockedByCoin = true;
    swatch->Price = p.coins;
    if (swatch->PriceText) swatch->PriceText->text = std::to_string(p.coins);
    if (swatch->CoinsIcon) swatch->CoinsIcon->SetActive(true);
    if (cb::Toggle* t = swatch->toggle()) t->interactable = false;
  }
}

}  // namespace layout::coloring
