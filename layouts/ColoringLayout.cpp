// The colouring page: the drawing area between a top bar (back, undo, redo, trash, brush size,
// zoom buttons, done) and a bottom bar (the palette strip, the tool toggles and the coin counter),
// or between two columns of them on a wide screen (ColoringArrangement.cpp), the cameras of the
// paint pipeline and the finished-picture panel. Each panel has its builder (ColoringParts.h);
// this file puts them together, lists the controls and hands the coordinators their fields.
#include "app/canvas/CameraDrag.h"
#include "app/canvas/CameraZoom.h"
#include "app/canvas/CanvasManager.h"
#include "app/canvas/DisplayShader.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/PaintShader.h"
#include "app/share/ShareManager.h"
#include "app/shell/GameKeys.h"
#include "engine/render/Camera.h"
#include "layouts/ColoringParts.h"
#include "layouts/Scenes.h"

namespace layout {

// Builds the colouring scene in two passes: the part builders create objects and return their
// pointers in small structs, then WirePainter and WireCoordinator copy those pointers into the
// fields of DrawManager and CanvasManager. Both managers are created between the first builders
// and the panels, because the panel builders need them as handler targets. The table here pairs
// object names or paths with handler names, and the registration at the end carries both the
// builder and the table.
const ButtonTable& ColoringButtons() {
  // One object may have several rows: the zoom buttons have one for press and one for release, and
  // CustomSize has five. A control that is renamed, moved to another parent or given another
  // handler needs its row changed too.
  static const ButtonTable table = {
      {"BackWithoutSave", "DrawManager::BackWithoutSave"},
      {"UndoButton", "DrawManager::Undo"},
      {"RedoButton", "DrawManager::Redo"},
      {"AskClear", "DrawManager::AskClear"},
      {"ClearPanel/Card/Clear", "DrawManager::Clear"},
      {"ClearPanel/Card/CancelClear", "DrawManager::CancelClear"},
      {"SizeValue", "DrawManager::SizeValue"},
      {"ZoomIn", "CameraZoom::OnZoomInPress"},
      {"ZoomIn", "CameraZoom::OnZoomInPressRelease"},
      {"ZoomOut", "CameraZoom::OnZoomOutPress"},
      {"ZoomOut", "CameraZoom::OnZoomOutPressRelease"},
      {"Valide", "DrawManager::Valide"},
      {"BrushToggle", "DrawManager::Brush"},
      {"fillToggle", "DrawManager::Fill"},
      {"PatternToggle", "DrawManager::PatternMode"},
      {"StickerToggle", "DrawManager::StickerMode"},
      {"EraserToggle", "DrawManager::Eraser"},
      {"ZoomMode", "DrawManager::ZoomMode"},
      {"SharePanel/Card/SaveToGallery", "DrawManager::SaveToGallery"},
      {"SharePanel/Card/ShareMyArt", "DrawManager::ShareMyArt"},
      {"SharePanel/Card/BackToGamePlay", "DrawManager::BackToGamePlay"},
      {"CustomSize", "DrawManager::ClickDown"},
      {"CustomSize", "DrawManager::ClickDrag"},
      {"CustomSize", "DrawManager::ClickUp"},
      {"CustomSize", "CameraDrag::PointerOverImage(true)"},
      {"CustomSize", "CameraDrag::PointerOverImage(false)"},
      {"ShowCoinAdPanel", "CanvasManager::ShowCoinAdPanel"},
  };
  return table;
}

namespace {

using namespace coloring;

// The drawing area's pointer events: strokes for the painter, the pan's "over the picture".
void WireDrawingArea(Wiring& wiring, GameObject* area, DrawManager* painter, CameraDrag* drag) {
  using cb::PointerEventType;
  // Down, Drag and Up all go to the painter from the same object, so a stroke starts, continues
  // and ends in one component.
  wiring.Pointer(area, PointerEventType::Down, painter, CB_METHOD(DrawManager, ClickDown));
  wiring.Pointer(area, PointerEventType::Drag, painter, CB_METHOD(DrawManager, ClickDrag));
  wiring.Pointer(area, PointerEventType::Up, painter, CB_METHOD(DrawManager, ClickUp));
  // The lambdas below keep a copy of this Ref and test it before each call, so an event that finds
  // no pan component does nothing.
  cb::Ref<CameraDrag> pan(drag);
  // The handler takes a bool, so a lambda supplies it and the name is written by hand; it has to
  // match the text in ColoringButtons.
  wiring.Pointer(area, PointerEventType::Enter, "CameraDrag::PointerOverImage(true)", [pan] {
    if (pan) pan->PointerOverImage(true);
  });
  wiring.Pointer(area, PointerEventType::Exit, "CameraDrag::PointerOverImage(false)", [pan] {
    if (pan) pan->PointerOverImage(false);
  });
}

// References to objects go through Wiring::Set with a CB_FIELD, while plain numbers and blend
// modes are assigned directly.
void WirePainter(Wiring& w, DrawManager* painter, const Cameras& cams, const Page& page, const TopBar& top,
                 const Palette& palette, const Tools& tools, const SharePanel& share, const ClearPanel& clear) {
  using D = DrawManager;
  w.Set(painter, CB_FIELD(D, _image), page.preview);
  // This must come before the blend mode is set, since the next line reaches the material through
  // the field filled here. The same holds for _FinalMaterial.
  w.Set(painter, CB_FIELD(D, _blitMaterial), cb::Material::Create<PaintShader>());
  painter->_blitMaterial->blend = cb::BlendMode::Replace;
  w.Set(painter, CB_FIELD(D, _FinalMaterial), cb::Material::Create<DisplayShader>());
  painter->_FinalMaterial->blend = cb::BlendMode::Replace;
  w.Set(painter, CB_FIELD(D, PreviewImage), &page.preview->gameObject());
  w.Set(painter, CB_FIELD(D, HandleImage), page.frame);
  w.Set(painter, CB_FIELD(D, _CustomSize), page.area);
  painter->StickerSize = 16;
  painter->_Tollerance = 100;
  w.Set(painter, CB_FIELD(D, ToolsScrollRect), palette.scroll);
  w.Set(painter, CB_FIELD(D, ColorsParent), palette.colours);
  w.Set(painter, CB_FIELD(D, PatternParent), palette.patterns);
  w.Set(painter, CB_FIELD(D, StickerParent), palette.stickers);
  w.Set(painter, CB_FIELD(D, BrushToggle), tools.brush);
  w.Set(painter, CB_FIELD(D, fillToggle), tools.fill);
  w.Set(painter, CB_FIELD(D, PatternToggle), tools.pattern);
  w.Set(painter, CB_FIELD(D, StickerToggle), tools.sticker);
  w.Set(painter, CB_FIELD(D, EraserToggle), tools.eraser);
  // These three fields take the buttons' game objects, not the Button components.
  w.Set(painter, CB_FIELD(D, UndoButton), &top.undo->gameObject());
  w.Set(painter, CB_FIELD(D, RedoButton), &top.redo->gameObject());
  w.Set(painter, CB_FIELD(D, SizeButton), &top.size->gameObject());
  w.Set(painter, CB_FIELD(D, ZoomToggle), tools.magnifier);
  w.Set(painter, CB_FIELD(D, ClearPanel), clear.panel);
  w.Set(painter, CB_FIELD(D, NotKeptSign), clear.notKept);
  // The outline camera arrives disabled and with an empty culling mask from BuildCameras.
  w.Set(painter, CB_FIELD(D, ImageCamera), cams.outline);
  w.Set(painter, CB_FIELD(D, cam), cams.main);
  // cam2 is the camera that draws PaintLayer alone and clears nothing; the coordinator's cam and
  // cam2 receive the same two cameras.
  w.Set(painter, CB_FIELD(D, cam2), cams.paint);
  w.Set(painter, CB_FIELD(D, BrushSizePanel), top.sizes);
  w.Set(painter, CB_FIELD(D, Effect), SparkleTemplate());
  w.Set(painter, CB_FIELD(D, SharePanel), share.panel);
  w.Set(painter, CB_FIELD(D, ShareDisplay), share.display);
  w.Set(painter, CB_FIELD(D, GalleryIcon), share.gallery);
  w.Set(painter, CB_FIELD(D, SavedFlight), share.flight);
  w.Set(painter, CB_FIELD(D, ShareFailedSign), share.failed);
  painter->spacing = 3;
}

void WireCoordinator(Wiring& w, CanvasManager* coordinator, DrawManager* painter, const Cameras& cams,
                     const Page& page, const Bars& bars) {
  using C = CanvasManager;
  w.Set(coordinator, CB_FIELD(C, drawManager), painter);
  w.Set(coordinator, CB_FIELD(C, cam), cams.main);
  w.Set(coordinator, CB_FIELD(C, cam2), cams.paint);
  // Zoom and drag are components on the main camera's own object, so they belong to the camera set
  // as cam above.
  w.Set(coordinator, CB_FIELD(C, cameraZoom), cams.zoom);
  w.Set(coordinator, CB_FIELD(C, cameraDrag), cams.drag);
  // Assigned directly as a list with one entry, replacing whatever the list held.
  coordinator->mSafeArea = {bars.safe};
  w.Set(coordinator, CB_FIELD(C, MainCanvas), page.mainCanvas);
  w.Set(coordinator, CB_FIELD(C, CustomSize), page.area);
  w.Set(coordinator, CB_FIELD(C, BottomInsetFiller), bars.bottomFiller);
  w.Set(coordinator, CB_FIELD(C, TopInsetFiller), bars.topFiller);
  w.Set(coordinator, CB_FIELD(C, ImageSize), page.imageSize);
  w.Set(coordinator, CB_FIELD(C, PreviewParent), page.previewParent);
  w.Set(coordinator, CB_FIELD(C, DrawImage), page.drawImage);
  w.Set(coordinator, CB_FIELD(C, PatternSwatch), PatternTemplate());
  w.Set(coordinator, CB_FIELD(C, StickerSwatch), StickerTemplate());
}

}  // namespace

void BuildColoringScene(cb::Engine& engine) {
  Wiring wiring(engine);
  // Worked out first because the bars, palette, tools, coin counter and margins all take their
  // room from it. For example, a side column 320 units wide fits 2 tool cells of 150, so room for
  // 6 tools needs 3 rows, 450 units high.
  const Arrangement arrangement = Arrange(engine);
  Cameras cams = BuildCameras(engine);
  Page page = BuildPage(engine, cams.main);
  Bars bars = BuildBars(engine, arrangement);

  auto* painter = engine.CreateObject("DrawManager")->AddComponent<DrawManager>();
  // Zoom and drag get the address of the painter's mode, not a copy, so they read its current
  // value without being told of a change. The pointer is valid only while the painter exists.
  cams.zoom->drawMode = cams.drag->drawMode = &painter->mode;
  auto* coordinator = engine.CreateObject("CanvasManager")->AddComponent<CanvasManager>();
  engine.CreateObject("ShareManager")->AddComponent<ShareManager>();

  TopBar top = BuildTopBar(engine, wiring, bars, arrangement, painter, cams.zoom);
  Palette palette = BuildPalette(engine, bars, arrangement);
  Tools tools = BuildTools(engine, wiring, bars, arrangement, painter);
  SharePanel share = BuildSharePanel(engine, wiring, painter);
  // Needs the share panel built first, because the clear panel and the not-kept sign are placed on
  // its canvas.
  ClearPanel clear = BuildClearPanel(engine, wiring, share.canvas, painter);
  WireDrawingArea(wiring, &page.area->gameObject(), painter, cams.drag);

  // Has to follow BuildPalette, as it looks up the finished swatches by name: Color_11 gets a
  // price of 20 and its toggle stops being interactable. Names that are not found are skipped.
  PriceColours(palette.colours);
  // Also fills the coordinator's Score field. Between bars the counter is 0.9 of its full size,
  // 93.6 units high, so its text shrinks from 52 to 46.8.
  BuildCoinCounter(engine, wiring, bars, arrangement, coordinator);

  WirePainter(wiring, painter, cams, page, top, palette, tools, share, clear);
  WireCoordinator(wiring, coordinator, painter, cams, page, bars);
  // Gives the coordinator the margins that match the arrangement: the bar heights and no side
  // margin between bars, or 16 above and below and the column width at the side.
  SetAreaMargins(arrangement, coordinator);
}

// Passes the two functions themselves, not their results, as building the scene needs an engine
// that does not exist at this point.
const SceneRegistration kColoringScene{scenes::Coloring, 2, BuildColoringScene, ColoringButtons};

}  // namespace layout
