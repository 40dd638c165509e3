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

void BuildCoinCounter(cb::Engine& engine, Wiring& wiring, const Bars& bars, const Arrangement& a,
                      CanvasManager* coordinator) {
  // The wallet lights its own strip up exactly over this one while its more-coins panel is open.
  cb::Button* strip = PictureButton(engine, "ShowCoinAdPanel", bars.counter, Stretch, {}, {},
                                    Art(engine, "UI/coin_strip_plus.png"), nullptr);
  GameObject* o = &strip->gameObject();
  const float k = a.counter.y / 104;
  Picture(engine, "Coin", o, Left, {4 * k, 2 * k}, {92 * k, 92 * k}, Art(engine, "UI/coin.png"))->raycastTarget = false;
  cb::Text* count = Label(engine, "Score", o, Stretch, {-4 * k, 2 * k}, {-184 * k, 0}, "0", 52 * k, {0.45f, 0.25f, 0.02f, 1});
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
