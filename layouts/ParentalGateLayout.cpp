// The parental gate on the persistent overlay: a dimmed backdrop, and the dialog with the four
// digit boxes, the keypad, the undo key and the close button.
#include "app/promo/ParentalGate.h"
#include "app/shell/DisablePanel.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

// The gate component sits on the backdrop with the dialog as its child, so switching that one
// object on or off takes the whole gate with it. Object names and handler texts have to agree with
// the Dialog rows in OverlayButtons.
void BuildParentalGate(cb::Engine& engine, GameObject* overlay, DisablePanel* panel) {
  Wiring wiring = Wiring::Overlay(engine);
  const Color ink{0.23f, 0.18f, 0.35f, 1};
  cb::Image* backdrop = PanelBackdrop(engine, "ParentalGate", overlay, Color{0.1f, 0.08f, 0.2f, 0.7f});
  GameObject* gateObject = &backdrop->gameObject();
  // Tall enough that the keypad's last row stands inside the card's rim.
  cb::Image* card = SliceAsCard(Picture(engine, "Dialog", gateObject, Center, {0, 0}, {920, 1400},
                                        Art(engine, "UI/panel.png"), Color{1, 0.98f, 0.93f, 1}));
  GameObject* dialog = &card->gameObject();
  CentreOnSafeArea(engine, dialog);
  // At zero width and height the dialog stays invisible even once its object is active, until its
  // scale is raised.
  dialog->transform().localScale = {0, 0, 1};
  Picture(engine, "AskYourParent", dialog, Top, {0, -40}, {240, 200}, Art(engine, "UI/gate_grownup.png"))->raycastTarget = false;
  // The question is for a grown-up, so it is written.
  Label(engine, "Question", dialog, Top, {0, -250}, {820, 90}, "Grown-ups: type your year of birth", 46, ink);

  auto* gate = gateObject->AddComponent<ParentalGate>();
  // Boxes are centred at x -255, -85, 85 and 255, which leaves 20 between them. They are pushed
  // from left to right, so FieldYear[0] is the leftmost digit.
  for (int i = 0; i < 4; ++i) {
    cb::Image* box = Picture(engine, "FieldYear_" + std::to_string(i), dialog, Top, {(i - 1.5f) * 170, -400}, {150, 160},
                             Art(engine, "UI/digit_box.png"), Color{1, 1, 1, 1});
    box->raycastTarget = false;
    gate->FieldYear.push_back(Label(engine, "Digit", &box->gameObject(), Stretch, {}, {}, "", 96, ink));
  }
  // 1 2 3 / 4 5 6 / 7 8 9 / undo 0
  const Vector2 key{200, 140};
  for (int n = 0; n <= 9; ++n) {
    // Slots count along rows of three. Digit 7 has slot 6, so column 0 and row 2, at (-230, -370);
    // 0 takes slot 10, the middle of the fourth row, at (0, -535).
    const int slot = n == 0 ? 10 : n - 1;
    const Vector2 at{((slot % 3) - 1) * 230.0f, -40 - (slot / 3) * 165.0f};
    cb::Button* b = PictureButton(engine, "FillFieldYear_" + std::to_string(n), dialog, Center, at, key,
                                  Art(engine, "UI/key.png"), nullptr, Color{0.8f, 0.9f, 1, 1});
    // The handler holds a Ref and tests it on each tap, so a tap with the gate gone does nothing.
    cb::Ref<ParentalGate> owner(gate);
    wiring.Click(b, "ParentalGate::FillFieldYear(" + std::to_string(n) + ")", [owner, n] {
      if (owner) owner->FillFieldYear(n);
    });
    Label(engine, "Number", &b->gameObject(), Stretch, {}, {}, std::to_string(n), 80, ink);
  }
  // Same row as the 0 and one column to its right, where slot 11 would fall.
  wiring.Click(PictureButton(engine, "Undo", dialog, Center, {230, -40 - 3 * 165.0f}, key, Art(engine, "UI/key_undo.png"),
                             nullptr, Color{1, 0.85f, 0.7f, 1}),
               gate, CB_METHOD(ParentalGate, Undo));
  // Centred 50 in from the card's top right corner and 120 wide, so it overhangs both edges by 10.
  wiring.Click(PictureButton(engine, "Close", dialog, {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-50, -50}, {120, 120},
                             Art(engine, "UI/close.png"), nullptr),
               gate, CB_METHOD(ParentalGate, Close));
  gateObject->SetActive(false);
  // This is the pointer that AskGrownUp reads.
  panel->parental = gate;
}

}  // namespace layout
