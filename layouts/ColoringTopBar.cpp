// The colouring page's top bar.
#include "app/canvas/CameraZoom.h"
#include "app/canvas/DrawManager.h"
#include "engine/ui/ToggleGroup.h"
#include "layouts/ColoringParts.h"

namespace layout::coloring {

namespace {

// Eight buttons share the bar: one every eighth of its width.
const Vector2 kButton{124, 124};
constexpr float kSlot = 1080.0f / 8;
constexpr float Slot(int k) { return kSlot * (k + 0.5f); }

// A button of the bar, `x` from its left edge (from its right edge when negative).
cb::Button* BarButton(cb::Engine& engine, const char* name, GameObject* bar, float x, const char* art) {
  const Anchor edge = x >= 0 ? Anchor{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}} : Anchor{{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
  return PictureButton(engine, name, bar, edge, {x, 0}, kButton, Art(engine, art), nullptr);
}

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

TopBar BuildTopBar(cb::Engine& engine, Wiring& wiring, GameObject* bar, DrawManager* painter, CameraZoom* zoom) {
  wiring.Click(BarButton(engine, "BackWithoutSave", bar, Slot(0), "UI/back.png"), painter,
               CB_METHOD(DrawManager, BackWithoutSave));
  cb::Button* undo = BarButton(engine, "UndoButton", bar, Slot(1), "UI/undo.png");
  wiring.Click(undo, painter, CB_METHOD(DrawManager, Undo));
  cb::Button* redo = BarButton(engine, "RedoButton", bar, Slot(2), "UI/redo.png");
  wiring.Click(redo, painter, CB_METHOD(DrawManager, Redo));
  // The trash only asks; the tick of its question clears (BuildClearPanel).
  wiring.Click(BarButton(engine, "AskClear", bar, Slot(3), "UI/trash.png"), painter, CB_METHOD(DrawManager, AskClear));
  cb::Button* size = BarButton(engine, "SizeValue", bar, Slot(4), "UI/brush_size.png");
  wiring.Click(size, painter, CB_METHOD(DrawManager, SizeValue));
  cb::RectTransform* sizes = BrushSizes(engine, size);
  // Zoom buttons act while held: press and release, not click.
  GameObject* zoomIn = &BarButton(engine, "ZoomIn", bar, Slot(5), "UI/zoom_in.png")->gameObject();
  GameObject* zoomOut = &BarButton(engine, "ZoomOut", bar, Slot(6), "UI/zoom_out.png")->gameObject();
  wiring.Pointer(zoomIn, cb::PointerEventType::Down, zoom, CB_METHOD(CameraZoom, OnZoomInPress));
  wiring.Pointer(zoomIn, cb::PointerEventType::Up, zoom, CB_METHOD(CameraZoom, OnZoomInPressRelease));
  wiring.Pointer(zoomOut, cb::PointerEventType::Down, zoom, CB_METHOD(CameraZoom, OnZoomOutPress));
  wiring.Pointer(zoomOut, cb::PointerEventType::Up, zoom, CB_METHOD(CameraZoom, OnZoomOutPressRelease));
  wiring.Click(BarButton(engine, "Valide", bar, -kSlot / 2, "UI/done.png"), painter, CB_METHOD(DrawManager, Valide));
  return {undo, redo, sizes, size};
}

}  // namespace layout::coloring
