// The colouring page's finished-picture panel.
#include "app/canvas/DrawManager.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

// Builds the panel that shows the finished picture with its save, share and close buttons, all of
// which call DrawManager. The panel starts hidden and its images empty; the returned pointers let
// other code fill and show them. Card is shared with the page's other panels.
cb::Image* Card(cb::Engine& engine, GameObject* parent, Vector2 position, Vector2 size) {
  return SliceAsCard(Picture(engine, "Card", parent, Center, position, size, Art(engine, "UI/panel.png")));
}

SharePanel BuildSharePanel(cb::Engine& engine, Wiring& wiring, DrawManager* painter) {
  cb::Canvas* panels = OverlayCanvas(engine, "PanelsCanvas", 20, CanvasKind::Panels);
  GameObject* panel = &PanelBackdrop(engine, "SharePanel", &panels->gameObject())->gameObject();
  // The card holds the picture (756 x 1050 at its scale) and, below it, the three buttons.
  GameObject* card = &Card(engine, panel, {0, 30}, {880, 1380})->gameObject();
  CentreOnSafeArea(engine, card);
  cb::Image* display = Picture(engine, "ShareDisplay", card, Center, {0, 110}, {1080, 1500}, nullptr);
  // 1080 x 1500 becomes 756 x 1050. Centred at 110, the picture ends at 110 - 525 = -415, and the
  // buttons reach up to -560 + 75 = -485, which leaves 70 units between them.
  display->transform().localScale = {0.7f, 0.7f, 1};
  display->preserveAspect = true;
  display->raycastTarget = false;
  auto button = [&](const char* name, float x, const char* art) {
    return PictureButton(engine, name, card, Center, {x, -560}, {150, 150}, Art(engine, art), nullptr);
  };
  cb::Button* save = button("SaveToGallery", -220, "UI/gallery.png");
  wiring.Click(save, painter, CB_METHOD(DrawManager, SaveToGallery));
  wiring.Click(button("ShareMyArt", 0, "UI/share.png"), painter, CB_METHOD(DrawManager, ShareMyArt));
  wiring.Click(button("BackToGamePlay", 220, "UI/close.png"), painter, CB_METHOD(DrawManager, BackToGamePlay));
  // Saving shows the picture going into the gallery; the copy that flies is drawn over all.
  cb::Image* flight = Picture(engine, "SavedFlight", panel, Center, {0, 140}, {1080, 1500}, nullptr);
  flight->preserveAspect = true;
  flight->raycastTarget = false;
  // Same size and scale as the display, and its height of 140 is the card's 30 plus the display's
  // 110, so the copy starts exactly over the picture.
  flight->transform().localScale = {0.7f, 0.7f, 1};
  flight->gameObject().SetActive(false);
  // It hangs on the panel, not the card, so it needs the same centring to stay aligned.
  CentreOnSafeArea(engine, &flight->gameObject());
  cb::Image* failed = Picture(engine, "ShareFailedSign", card, Center, {0, 110}, {360, 360}, Art(engine, "UI/share_failed.png"));
  failed->raycastTarget = false;
  failed->gameObject().SetActive(false);
  // Only the panel is hidden; its canvas stays active for the other panels on it.
  panel->SetActive(false);
  return {&panels->gameObject(), panel, display, &save->gameObject(), flight, &failed->gameObject()};
}

}  // namespace layout::coloring
