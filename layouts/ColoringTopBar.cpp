// The colouring page's action buttons: a row across the top bar, or a grid in the actions column.
#include "app/canvas/CameraZoom.h"
#include "app/canvas/DrawManager.h"
#include "engine/ui/ToggleGroup.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

constexpr float kButton = 128;

// The three sizes sit on the size button; the one that is on shows which size is chosen.
cb::RectTransform* BrushSizes(cb::Engine& engine, cb::Button* sizeButton) {
  cb::RectTransform* sizes = Rect(engine, "BrushSizePanel", &sizeButton->gameObject(), Stretch);
  auto* sizeGroup = sizes->gameObject().AddComponent<cb::ToggleGroup>();
  const char* sizeArt[3] = {"UI/size_small.png", "UI/size_medium.png", "UI/size_large.png"};
  for (int i = 0; i < 3; ++i) {
    cb::RectTransform* r = Rect(engine, "Size" + std::to_string(DrawManager::BrushSizes[i]), &sizes->gameObject(), Stretch);
    cb::Image* face = r->gameObject().AddComponent<cb::Image>();
    face->texture = Art(engine, sizeArt[i]);
    face->raycastTarget = false;
    auto* t = r->gameObject().AddComponent<cb::Toggle>();
    t->graphic = face;
    t->interactable = false;  // the size button cycles them
    t->SetGroup(sizeGroup);
    t->SetIsOnWithoutNotify(i == 2);
  }
  return sizes;
}

}  // namespace

TopBar BuildTopBar(cb::Engine& engine, Wiring& wiring, const Bars& bars, const Arrangement& a, DrawManager* painter,
                   CameraZoom* zoom) {
  std::vector<cb::RectTransform*> row;
  auto button = [&](const char* name, const char* art) {
    cb::Button* b = PictureButton(engine, name, bars.actions, Center, {}, {kButton, kButton}, Art(engine, art), nullptr);
    row.push_back(b->gameObject().GetComponent<cb::RectTransform>());
    return b;
  };
  // In reading order: the way out first, the tick last.
  wiring.Click(button("BackWithoutSave", "UI/back.png"), painter, CB_METHOD(DrawManager, BackWithoutSave));
  cb::Button* undo = button("UndoButton", "UI/undo.png");
  wiring.Click(undo, painter, CB_METHOD(DrawManager, Undo));
  cb::Button* redo = button("RedoButton", "UI/redo.png");
  wiring.Click(redo, painter, CB_METHOD(DrawManager, Redo));
  // The trash only asks; the tick of its question clears (BuildClearPanel).
  wiring.Click(button("AskClear", "UI/trash.png"), painter, CB_METHOD(DrawManager, AskClear));
  cb::Button* size = button("SizeValue", "UI/brush_size.png");
  wiring.Click(size, painter, CB_METHOD(DrawManager, SizeValue));
  cb::RectTransform* sizes = BrushSizes(engine, size);
  // Zoom buttons act while held: press and release, not click.
  GameObject* zoomIn = &button("ZoomIn", "UI/zoom_in.png")->gameObject();
  GameObject* zoomOut = &button("ZoomOut", "UI/zoom_out.png")->gameObject();
  wiring.Pointer(zoomIn, cb::PointerEventType::Down, zoom, CB_METHOD(CameraZoom, OnZoomInPress));
  wiring.Pointer(zoomIn, cb::PointerEventType::Up, zoom, CB_METHOD(CameraZoom, OnZoomInPressRelease));
  wiring.Pointer(zoomOut, cb::PointerEventType::Down, zoom, CB_METHOD(CameraZoom, OnZoomOutPress));
  wiring.Pointer(zoomOut, cb::PointerEventType::Up, zoom, CB_METHOD(CameraZoom, OnZoomOutPressRelease));
  wiring.Click(button("Valide", "UI/done.png"), painter, CB_METHOD(DrawManager, Valide));
  SpreadInGrid(row, a.actions, kButton);
  return {undo, redo, sizes, size};
}

}  // namespace layout::coloring
