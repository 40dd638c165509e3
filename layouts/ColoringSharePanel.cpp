// The colouring page's finished-picture panel.
#include "app/canvas/DrawManager.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

SharePanel BuildSharePanel(cb::Engine& engine, Wiring& wiring, DrawManager* painter) {
  cb::Canvas* panels = OverlayCanvas(engine, "PanelsCanvas", 20);
  GameObject* panel = &PanelBackdrop(engine, "SharePanel", &panels->gameObject())->gameObject();
  Picture(engine, "Card", panel, Center, {0, 60}, {860, 1260}, Art(engine, "UI/panel.png"));
  cb::Image* display = Picture(engine, "ShareDisplay", panel, Center, {0, 130}, {1080, 1500}, nullptr);
  display->transform().localScale = {0.7f, 0.7f, 1};
  display->preserveAspect = true;
  auto button = [&](const char* name, float x, const char* art) {
    return PictureButton(engine, name, panel, Center, {x, -520}, {150, 150}, Art(engine, art), nullptr);
  };
  wiring.Click(button("SaveToGallery", -200, "UI/save.png"), painter, CB_METHOD(DrawManager, SaveToGallery));
  wiring.Click(button("ShareMyArt", 0, "UI/share.png"), painter, CB_METHOD(DrawManager, ShareMyArt));
  wiring.Click(button("BackToGamePlay", 200, "UI/close.png"), painter, CB_METHOD(DrawManager, BackToGamePlay));
  panel->SetActive(false);
  return {panel, display};
}

}  // namespace layout::coloring
