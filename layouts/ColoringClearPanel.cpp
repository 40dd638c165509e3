// The colouring page's question before the trash clears, and the sign that a picture could not
// be kept. Both speak in pictures: a child who cannot read knows the tick from the cross.
#include "app/canvas/DrawManager.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

ClearPanel BuildClearPanel(cb::Engine& engine, Wiring& wiring, GameObject* canvas, DrawManager* painter) {
  GameObject* panel = &PanelBackdrop(engine, "ClearPanel", canvas)->gameObject();
  GameObject* card = &Card(engine, panel, {0, 0}, {820, 720})->gameObject();
  CentreOnSafeArea(engine, card);
  Picture(engine, "Trash", card, Center, {0, 130}, {260, 260}, Art(engine, "UI/trash.png"))->raycastTarget = false;
  // Big, far apart, and far from the trash button, so a second tap on it never clears.
  wiring.Click(PictureButton(engine, "CancelClear", card, Center, {-190, -170}, {230, 230}, Art(engine, "UI/close.png"),
                             nullptr),
               painter, CB_METHOD(DrawManager, CancelClear));
  wiring.Click(PictureButton(engine, "Clear", card, Center, {190, -170}, {230, 230}, Art(engine, "UI/done.png"), nullptr),
               painter, CB_METHOD(DrawManager, Clear));
  panel->SetActive(false);

  GameObject* notKept = &PanelBackdrop(engine, "NotKeptSign", canvas)->gameObject();
  cb::Image* sign = Picture(engine, "NotKept", notKept, Center, {0, 0}, {420, 420}, Art(engine, "UI/not_kept.png"));
  sign->raycastTarget = false;
  CentreOnSafeArea(engine, &sign->gameObject());
  notKept->SetActive(false);
  return {panel, notKept};
}

}  // namespace layout::coloring
