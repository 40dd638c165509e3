// The painter of the colouring page. It owns the outline and paint render targets, finds the
// touched region, lays brush dabs along strokes, fills regions, stamps stickers, keeps the undo
// ring and stores the finished artwork. CanvasManager starts it; the layout wires its handlers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/canvas/DrawModes.h"
#include "app/canvas/FloodFill.h"
#include "app/canvas/GlitterTwinkle.h"
#include "app/canvas/PageSnapshots.h"
#include "app/shell/ActiveActivity.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace cb {
class Camera;
class Image;
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace cb

class DrawManager final : public cb::Component {
 public:
  static inline cb::Ref<DrawManager> instance;

  PlayMode playMode = PlayMode::Fill;
  Mode mode = Mode::Draw;
  ColorsMode colorsMode = ColorsMode::Colors;
  cb::Image* _image = nullptr;
  cb::TexturePtr _MaskTex, _FinalTex, _TestTex, _WhiteTexture;
  cb::MaterialPtr _blitMaterial, _FinalMaterial;
  cb::RenderTexturePtr DrawRenderer, CanvasRenderer;
  cb::GameObject* PreviewImage = nullptr;
  cb::GameObject* HandleImage = nullptr;
  cb::RectTransform* _CustomSize = nullptr;
  int StickerSize = 10;
  int _BrushSize = 70;
  int _OldBrushSize = 70;
  cb::Vector2Int _CurrentMPos;
  float _Tollerance = 100;
  // The last region found, as uploaded into _FinalTex (which holds its bytes: 255 in the region).
  std::optional<std::span<const uint8_t>> _MaskPixels;
  cb::Vector2Int TextureDimensions;
  cb::Color _color = cb::Color::White();
  cb::ScrollRect* ToolsScrollRect = nullptr;
  cb::GameObject* ColorsParent = nullptr;
  cb::GameObject* StickerParent = nullptr;
  cb::GameObject* PatternParent = nullptr;
  cb::Toggle* BrushToggle = nullptr;
  cb::Toggle* fillToggle = nullptr;
  cb::Toggle* StickerToggle = nullptr;
  cb::Toggle* PatternToggle = nullptr;
  cb::Toggle* EraserToggle = nullptr;
  // The magnifier: lit whenever the page is in zoom mode (the zoom buttons too), so the tool's
  // toggle is off and tapping it returns to drawing.
  cb::Toggle* ZoomToggle = nullptr;
  cb::GameObject* UndoButton = nullptr;
  // Goes forward again through what undo took back; interactable exactly when a step is there.
  cb::GameObject* RedoButton = nullptr;
  // The brush-size button: switched off (and looking it) while the tool is fill or stickers.
  cb::GameObject* SizeButton = nullptr;
  // The undo ring: `historySize` copies of the paint target, sharing the tiles a change left alone.
  PageSnapshots UndoElement;
  cb::Camera* ImageCamera = nullptr;
  cb::Camera* cam = nullptr;
  cb::Camera* cam2 = nullptr;
  cb::RectTransform* BrushSizePanel = nullptr;
  cb::ObjectTemplate Effect;
  std::shared_ptr<cb::Mesh> meshHole;
  std::unique_ptr<FloodFill> floodFill;
  bool isDraging = false;
  bool StarDrawing = false;
  cb::GameObject* SharePanel = nullptr;
  // Shown for a moment when leaving could not keep the picture (a full disk, a broken folder).
  cb::GameObject* NotKeptSign = nullptr;
  // The trash button's question: a tick that clears and a cross that keeps the page.
  cb::GameObject* ClearPanel = nullptr;
  // On the finished-picture panel: the gallery icon the saved picture flies into, the image that
  // flies, and the picture that says a share (or a save) could not be done.
  cb::GameObject* GalleryIcon = nullptr;
  cb::Image* SavedFlight = nullptr;
  cb::GameObject* ShareFailedSign = nullptr;
  cb::Image* ShareDisplay = nullptr;
  float spacing = 3;
  std::vector<cb::Vector3> Positions, NewPoints;
  cb::Vector3 LastPoint, LastDraw;
  cb::TexturePtr ShareTexture;
  cb::Ref<cb::GameObject> effectObject;
  int historySize = 10;
  int CurrentOrder = -1;
  int Undocount = -1;
  // Pages undone and not yet overwritten, just after `CurrentOrder` in the ring.
  int Redocount = 0;
  bool ScreenShotsInProgress = false;

  // Drawing layer of the paint camera.
  static constexpr int PaintLayer = 9;
  static constexpr int BrushSizes[3] = {25, 40, 70};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Set-up and the start of the page.
  void Setup();
  cb::Routine Play();
  void RenderToTexture();
  cb::Routine load();
  void ResetAllSettings();

  // The region under the finger.
  cb::Vector2Int getPixelPosition(cb::Vector2 position);
  void FillMask(cb::Vector2Int from);
  bool CheckPixel32(int x, int y) const;
  bool CheckPixel(int x, int y) const;
  bool CheckPixel2(int x, int y) const;
  void MouseDown(cb::Vector2 pos);
  void MouseUp(cb::Vector2 pos);
  void Fill();

  // Strokes.
  void ClickDown();
  void ClickDrag();
  void ClickUp();
  void MouseDrag(cb::Vector2 pos);
  cb::Vector3 GetWorldPosition(cb::Vector2 screenPosition) const;
  void BeginLine(cb::Vector3 inputPosition);
  void ContinueLine(cb::Vector3 inputPosition);
  void EndLine();
  void Apply();
  void SizeValue();

  // Tools and items.
  void Brush(bool value);
  void Fill(bool value);
  void PatternMode(bool value);
  void StickerMode(bool value);
  void Eraser(bool value);
  void Brush2();
  void Fill2();
  void SetTools(ToolsType type);
  void DisableAllColorParent();
  void SetColor(cb::Color cc, cb::RectTransform* child);
  void SetGlitter(cb::Color cc, cb::RectTransform* child);
  void SetPatterne(const cb::TexturePtr& PatternTex, cb::RectTransform* child);
  void SetSticker(const cb::TexturePtr& StickerTex, cb::RectTransform* child);
  cb::Vector2 GetSnapToPositionToBringChildIntoView(cb::ScrollRect* scroll, cb::RectTransform* child);
  void valideSticker(cb::Vector3 position);
  void SpawEffect(cb::Vector3 pos);
  void ZoomMode(bool value);

  // Undo history.
  cb::Routine InitScreenShots();
  cb::Routine TakeScreenShots(bool first);
  // The history holds at most this many pages' worth of tiles.
  static constexpr size_t kHistoryPages = 3;
  // Lets old steps go until the ring and `incoming` more bytes fit the bound.
  void KeepHistoryInBounds(size_t incoming = 0);
  void Undo();
  void Redo();
  // The trash button asks first: a pop-up with a big tick (Clear, final) and a big cross.
  void AskClear();
  void CancelClear();
  void Clear();

  // Finishing.
  void Valide();
  void SaveCashe();
  void BackToGamePlay();
  void SaveToGallery();
  void ShareMyArt();
  void BackWithoutSave();
  void BackToMiniGame1();
  void BackToMiniGame2();
  // Hands copies of the page to the artwork writer, which makes the finished picture and writes
  // both artwork files on its thread; `done` hears on the main thread whether the picture was
  // kept (its thumbnail is left as it was when not). False when there is nothing to store.
  bool StoreYourArt(std::function<void(bool kept)> done);
  // The same, waiting until the picture is on disk: whether it was kept.
  bool RenderYourArt();
  // The app is closing with the page open: the picture is stored as the back button stores it.
  void KeepOnQuit();
  // The app went to the background, where it may be ended unseen: the picture is stored, and the
  // page stays open as it was.
  void KeepOnBackground();

  // The screen position of the primary pointer (the first finger, else the mouse) and whether
  // it is held.
  cb::Vector2 PointerPosition() const;
  bool PointerHeld() const;

 private:
  void ChooseTool(PlayMode tool, bool value, cb::Toggle* toggle);
  void ShowPalette(cb::GameObject* palette);
  void SelectFirstColor();
  void SetUndoInteractable(bool on);
  void SetRedoInteractable(bool on);
  void UpdateSizeButton();
  void QueueDab(cb::Vector3 at, float width, float height, cb::Vector3 scale);
  cb::TexturePtr RenderFinishedPicture();
  void LeaveFor(const char* scene, bool withSound);
  // The picture is stored (or not kept): on to `scene`, after the sign that says so when not.
  void LeftFor(const char* scene, bool kept);
  bool leaving_ = false;
  bool DrawingTool() const {
    return playMode == PlayMode::Paint || playMode == PlayMode::Pattern || playMode == PlayMode::Eraser;
  }
  // The page is on the paint target: snapshot it, take touches, hide the loading panel.
  void PageReady();
  // A stroke position kept on the drawing area's plane (with a margin); none when it is no number.
  std::optional<cb::Vector3> OnPlane(cb::Vector3 p) const;
  // Draws a stored picture of another size over the clean page, fitted as the outline is fitted.
  void DrawStoredFitted(const cb::Texture& stored);
  // Was the stored picture (its PNG file) coloured on the page's drawing as it is now? When it
  // was not, it is set aside and the page opens clean.
  bool MadeOnThisDrawing(const std::vector<uint8_t>& png);
  cb::Routine ShowNotKeptThenLoad(std::string scene);
  // The picture on the panel shrinks into the gallery icon, which bounces.
  void FlyToGallery();
  void ShowShareFailed();
  // A second finger on the screen: whatever the first one began stops, and nothing more is painted.
  void CancelGesture();
  bool MoreThanOneFinger() const;
  // Walks the stroke on from its last dab through the samples no curve segment has reached yet,
  // and on to `end`, so the stroke ends where the finger left.
  void FinishLine(cb::Vector3 end);
  // Page-sized buffers of the first touch-down, made and touched while the page opens.
  void WarmPageBuffers();
  cb::TexturePtr spareTestTex_;
  bool glitterPainted_ = false;  // the display's glitter twinkles from the first glitter paint on
  float shimmer_ = 0;            // the twinkle step shown
  GlitterTwinkle twinkle_;
  cb::TexturePtr twinkleMarks_;  // where the twinkle marks its changes (the display holds it)
  // The rows of _FinalTex that may hold a region (the rest are clear); those of _TestTex; those
  // of the mask the touch-down chose, which a fill can change.
  int maskRowsFrom_ = 0, maskRowsTo_ = 0;
  int testRowsFrom_ = 0, testRowsTo_ = 0;
  int fillRowsFrom_ = 0, fillRowsTo_ = 0;
  int64_t downFrame_ = -1;
  int quitHook_ = 0, backgroundHook_ = 0;
  bool downAccepted_ = false;  // the pointer-down of this gesture was taken by a tool
  bool touchOnLine_ = false;   // the gesture began on a line of the drawing: it paints nothing
  bool curveStarted_ = false;  // a curve segment of this stroke has been drawn
  // Snapshots started and not yet taken: undo and redo wait for them, so a quick tap never
  // steps through a ring that does not hold the last change yet.
  int snapshotsWaiting_ = 0;
  // The colour tool (brush or fill) a colour swatch returns to from the eraser.
  PlayMode colourTool_ = PlayMode::Fill;
  // What the floors below call while this page runs.
  ActivityHooks hooks_;
};
