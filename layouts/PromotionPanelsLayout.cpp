// The overlay's promotion cards, one for each of a few of the maker's other apps, and the
// rate-us card. Each is a dimmed screen with a card that pops up on a change of scene: a big
// picture of the app (or of five stars), one big button to follow it and a big close button in
// the card's top corner, so a child needs no words.
#include <string>

#include "app/shell/DisablePanel.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {

struct PromotedApp {
  const char* picture;  // the bundled copy of the promotion server's picture
  const char* packageId;
};

constexpr PromotedApp kPromotedApps[] = {
    {"promo-server/Content/Cross Promo/1.png", "com.crayonbox.puzzles"},
    {"promo-server/Content/Cross Promo/5.png", "com.crayonbox.piano"},
    {"promo-server/Content/Cross Promo/8.png", "com.crayonbox.glow_draw"},
};

constexpr Vector2 kCardSize{760, 1000};

// A hidden full-screen panel that dims what is behind it and catches every touch, with its card
// as the first child (the pop-up grows the card).
// The card's art is read only while the card is up.
GameObject* CardPanel(cb::Engine& engine, const std::string& name, GameObject* parent, const std::string& picture,
                      Vector2 pictureSize) {
  GameObject* panel = &PanelBackdrop(engine, name, parent, Color{0.06f, 0.08f, 0.2f, 0.6f})->gameObject();
  GameObject* card = &PictureWhileShown(engine, "Card", panel, Center, {0, 0}, kCardSize, "UI/promo_card.png")->gameObject();
  CentreOnSafeArea(engine, card);
  PictureWhileShown(engine, "Rays", card, Center, {0, 170}, {620, 620}, "UI/promo_rays.png");
  PictureWhileShown(engine, "Picture", card, Center, {0, 170}, pictureSize, picture);
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildPromotionPanels(cb::Engine& engine, DisablePanel& overlay, GameObject* root) {
  Wiring wiring = Wiring::Overlay(engine);
  for (size_t i = 0; i < std::size(kPromotedApps); ++i) {
    const PromotedApp& app = kPromotedApps[i];
    GameObject* panel = CardPanel(engine, "AdPanel_" + std::to_string(i), root, app.picture, {440, 440});
    GameObject* card = panel->child(0);
    std::string packageId = app.packageId;
    cb::Button* open = PictureButton(engine, "OpenLink", card, Center, {0, -300}, {280, 280}, Art(engine, "UI/promo_get.png"),
                                     nullptr);
    cb::Ref<DisablePanel> owner(&overlay);
    wiring.Click(open, "DisablePanel::OpenLink(" + packageId + ")", [owner, packageId] {
      if (owner) owner->OpenLink(packageId);
    });
    wiring.Click(PictureButton(engine, "HideAdPanel", card, Center, {300, 430}, {170, 170}, Art(engine, "UI/close.png"),
                               nullptr),
                 &overlay, CB_METHOD(DisablePanel, HideAdPanel));
    overlay.AdPanels.push_back(panel);
  }

  GameObject* rate = CardPanel(engine, "RateUsPanel", root, "UI/rate_stars.png", {620, 360});
  GameObject* card = rate->child(0);
  wiring.Click(PictureButton(engine, "RateUs", card, Center, {0, -300}, {280, 280}, Art(engine, "UI/rate_go.png"), nullptr),
               &overlay, CB_METHOD(DisablePanel, RateUs));
  wiring.Click(PictureButton(engine, "HideRateUsPanel", card, Center, {300, 430}, {170, 170}, Art(engine, "UI/close.png"),
                             nullptr),
               &overlay, CB_METHOD(DisablePanel, HideRateUsPanel));
  overlay.RateUsPanel = rate;
}

}  // namespace layout
