// The colouring page's painter: set-up of the targets, the region under the finger, the fill
// pass and brush strokes. Tools, undo and finishing are in the other DrawManager*.cpp files.
#include "app/canvas/DrawManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/canvas/CameraZoom.h"
#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawPoints.h"
#include "app/canvas/MeshGenerator.h"
#include "app/canvas/PageFit.h"
#include "app/canvas/SelectColor.h"
#include "app/canvas/TextureStore.h"
#include "app/coins/CoinsManager.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/SoundManager.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureDownload.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

using Sound = SoundManager::Sound;

void DrawManager::Awake() {
  instance = this;
  quitHook_ = engine().AddQuitHook([this] { KeepOnQuit(); });
  backgroundHook_ = engine().AddBackgroundHook([this] { KeepOnBackground(); });
  hooks_.backToMiniGame1 = [this] { BackToMiniGame1(); };
  hooks_.backToMiniGame2 = [this] { BackToMiniGame2(); };
  hooks_.showScorePanel = [](bool value) {
    if (CoinsManager::instance) CoinsManager::instance->ShowScorePanel(value);
  };
  activity::Set(Activity::Canvas, &hooks_);
}

void DrawManager::OnDestroy() {
  engine().RemoveQuitHook(quitHook_);
  engine().RemoveBackgroundHook(backgroundHook_);
  if (instance.get() == this) instance = nullptr;
  if (activity::Get(Activity::Canvas) == &hooks_) activity::Set(Activity::Canvas, nullptr);
}

cb::Vector2 DrawManager::PointerPosition() const {
  const cb::Input* input = cb::GetInput(engine());
  return input ? input->pointerPosition() : cb::Vector2{};
}

bool DrawManager::PointerHeld() const {
  const cb::Input* input = cb::GetInput(engine());
  if (!input) return false;
  if (input->touchCount() > 0) {
    cb::TouchPhase phase = input->GetTouch(0).phase;
    return phase != cb::TouchPhase::Ended && phase != cb::TouchPhase::Canceled;
  }
  return input->GetMouseButton(0);
}

bool DrawManager::MoreThanOneFinger() const {
  const cb::Input* input = cb::GetInput(engine());
  return input && input->touchCount() > 1;
}

void DrawManager::Update() {
  // Glitter on the page twinkles on the display, in small steps (frames between steps are left
  // as they are); the stored picture is rendered without it.
  if (glitterPainted_ && PreviewImage && DrawRenderer)
    if (auto* preview = PreviewImage->GetComponent<cb::Image>(); preview && preview->material) {
      const double cycle = engine().time.time() / 2.4;
      const float shimmer = static_cast<float>(1 + (cycle - std::floor(cycle)));
      // Only where the glitter looks different at the new step is the page drawn again: the
      // bands of the page take each step in turn, a band or two a frame.
      if (shimmer != shimmer_ && twinkleMarks_) twinkle_.Step(*DrawRenderer, *twinkleMarks_, shimmer_, shimmer);
      shimmer_ = shimmer;
      preview->material->SetFloat("_Shimmer", shimmer);
    }
  if (mode == Mode::Zoom && ZoomToggle && !ZoomToggle->isOn()) ZoomToggle->SetIsOn(true);
  // A second finger (a pinch begun anywhere) never paints.
  if ((isDraging || downAccepted_) && MoreThanOneFinger()) CancelGesture();
  // The frame of the touch-down only places the first dab; sampling starts on the next frame.
  if (isDraging && PointerHeld() && engine().time.frameCount() != downFrame_) MouseDrag(PointerPosition());
}

void DrawManager::CancelGesture() {
  // Dabs the first finger laid before the second came stay, as one step of the history.
  if (isDraging && DrawingTool() && !touchOnLine_) EndLine();
  Positions.clear();
  NewPoints.clear();
  isDraging = false;
  downAccepted_ = false;
}

void DrawManager::Setup() {
  cb::Renderer& renderer = cb::GetRenderer(engine());
  cb::Rect area = _CustomSize->rect();
  const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
  TextureDimensions = {w, h};

  CanvasRenderer = std::make_shared<cb::RenderTexture>(w, h, "CanvasRenderer");
  DrawRenderer = std::make_shared<cb::RenderTexture>(w, h, "DrawRenderer");
  ImageCamera->targetTexture = CanvasRenderer;
  cam2->targetTexture = DrawRenderer;
  renderer.RenderCamera(*ImageCamera);
  renderer.RenderCamera(*cam2);

  if (auto* preview = PreviewImage ? PreviewImage->GetComponent<cb::Image>() : nullptr) {
    preview->texture = DrawRenderer;
    if (preview->material) {
      // The twinkle marks where it changes the page (GlitterTwinkle), on a texture of its own:
      // one byte a pixel, never written, so it takes no memory.
      twinkleMarks_ = std::make_shared<cb::Texture>(w, h, cb::TextureFormat::Alpha8, "TwinkleMarks");
      preview->material->SetQuiet("_Shimmer");
      preview->material->SetTexture("_TwinkleTex", twinkleMarks_);
      preview->material->SetTexture("_MainTex", DrawRenderer);
      preview->material->SetTexture("_MaskTex", CanvasRenderer);
    }
  }
  if (_FinalMaterial) {
    _FinalMaterial->SetTexture("_MainTex", DrawRenderer);
    _FinalMaterial->SetTexture("_MaskTex", CanvasRenderer);
  }

  _WhiteTexture = cb::WhiteTexture();
  meshHole = MeshGenerator::CreateMesh(1, 1);
  // The masks are one byte a pixel: the region, or nothing.
  _FinalTex = std::make_shared<cb::Texture>(w, h, cb::TextureFormat::Alpha8, "_FinalTex");
  maskRowsFrom_ = maskRowsTo_ = 0;
  fillRowsFrom_ = 0;
  fillRowsTo_ = h;
  _FinalTex->filterMode = cb::FilterMode::Bilinear;

  Fill2();
  SetUndoInteractable(false);
  SetRedoInteractable(false);
  isDraging = false;
  if (CanvasManager::instance) CanvasManager::instance->UnlockColorSwatches();

  StartRoutine(InitScreenShots());
  StartRoutine(Play());
  if (ShareDisplay)
    if (auto* rect = ShareDisplay->rectTransform()) {
      // The picture keeps the room the layout gave it on the panel: a page of another size (a
      // wide screen's) is shown scaled into that room.
      const cb::Vector2 room = rect->sizeDelta();
      rect->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
      if (room.x > 0 && room.y > 0) {
        const float k = std::min(room.x / w, room.y / h);
        cb::Vector3& scale = ShareDisplay->transform().localScale;
        scale = {scale.x * k, scale.y * k, scale.z};
      }
    }
}

cb::Routine DrawManager::Play() {
  // Not in the frame that made the page's targets: that one draws the new scene whole for the
  // first time, the longest frame of the opening.
  co_await cb::NextFrame();
  co_await cb::EndOfFrame();
  RenderToTexture();
}

void DrawManager::RenderToTexture() {
  cb::Renderer& renderer = cb::GetRenderer(engine());
  // The outline camera draws only in Setup, so its target holds the outline for as long as the
  // page is open: the clean page is that target itself rather than a second copy of it.
  _MaskTex = CanvasRenderer;

  // Read straight from the outline target: no page-sized copy made in the frame the page opens.
  std::vector<cb::Color32> expanded;  // a one-byte outline only
  std::span<const cb::Color32> outline;
  if (_MaskTex->format() == cb::TextureFormat::RGBA32)
    outline = {_MaskTex->pixels(), static_cast<size_t>(_MaskTex->width()) * _MaskTex->height()};
  else
    outline = expanded = _MaskTex->GetPixels32();
  floodFill = std::make_unique<FloodFill>(outline, TextureDimensions, _Tollerance, cb::Color::White());
  WarmPageBuffers();
  // The decoded line art has done its work: the outline now lives in CanvasRenderer and _MaskTex.
  if (CanvasManager* canvas = CanvasManager::instance.get())
    if (canvas->DrawImage) canvas->DrawImage->texture.reset();

  CanvasManager* canvas = CanvasManager::instance.get();
  if (canvas && cb::files::Exists(TextureStore::ImagePath(engine(), canvas->SelectedCategoryID, canvas->SelectedImageID))) {
    StartRoutine(load());
    return;
  }
  renderer.Blit(*_MaskTex, *DrawRenderer);
  PageReady();
}

void DrawManager::WarmPageBuffers() {
  // The first touch-down would otherwise take these from the system page by page, in the frame
  // the child is waiting for: they are made and written here, behind the loading panel.
  const size_t count = static_cast<size_t>(TextureDimensions.x) * TextureDimensions.y;
  floodFill->boolPixels.assign(count, 0);
  spareTestTex_ = std::make_shared<cb::Texture>(TextureDimensions.x, TextureDimensions.y, cb::TextureFormat::Alpha8, "_TestTex");
  spareTestTex_->filterMode = cb::FilterMode::Bilinear;
  // A fresh allocation that is only cleared may still be untouched zero pages (the compiler and
  // the allocator are free to make it so): writing it is what brings the pages in.
  spareTestTex_->Fill({0, 0, 0, 0});
  if (_FinalTex) _FinalTex->Fill({0, 0, 0, 0});
}

void DrawManager::PageReady() {
  StartRoutine(TakeScreenShots(true));
  StarDrawing = true;
  if (HandleImage) HandleImage->SetActive(true);
  if (_image) _image->gameObject().SetActive(true);
  if (PreviewImage) PreviewImage->SetActive(true);
  if (DisablePanel::instance) DisablePanel::instance->StopLoading();
}

cb::Routine DrawManager::load() {
  CanvasManager* canvas = CanvasManager::instance.get();
  std::string path = TextureStore::ImagePath(engine(), canvas->SelectedCategoryID, canvas->SelectedImageID);
  auto request = cb::GetTexture(engine().requests, cb::files::FileUrl(path), 0);
  co_await request;
  // Anything but a picture (missing, unreadable or damaged file) starts a clean page; the file
  // stays as it is until the page is stored again.
  cb::TexturePtr stored = request->result() == cb::WebResult::Success ? cb::DownloadedTexture(*request) : nullptr;
  if (!stored) engine().log.Info("Stored artwork could not be read; starting a clean page: " + path);
  if (stored && !MadeOnThisDrawing(request->data())) stored = nullptr;
  cb::Renderer& renderer = cb::GetRenderer(engine());
  if (stored && stored->width() == TextureDimensions.x && stored->height() == TextureDimensions.y) {
    renderer.Blit(*stored, *DrawRenderer);
  } else {
    renderer.Blit(*_MaskTex, *DrawRenderer);
    if (stored) DrawStoredFitted(*stored);
  }
  PageReady();
}

bool DrawManager::MadeOnThisDrawing(const std::vector<uint8_t>& png) {
  CanvasManager* canvas = CanvasManager::instance.get();
  // A picture stored before pictures named their drawing counts as made on this one; it is
  // named at its next store.
  const std::optional<std::string> madeOn = cb::ReadPngText(png, TextureStore::OutlineKey);
  if (!canvas || !madeOn) return true;
  const std::string& drawing = canvas->OutlineDigest();
  if (drawing.empty() || *madeOn == drawing) return true;
  // The page was redrawn since: its old colours would lie over lines that are not there any more.
  const std::string kept = TextureStore::SetAside(engine(), canvas->SelectedCategoryID, canvas->SelectedImageID, png);
  const std::string path = TextureStore::ImagePath(engine(), canvas->SelectedCategoryID, canvas->SelectedImageID);
  if (kept.empty()) {
    // Never lose it: with nowhere to keep it, it opens as before.
    engine().log.Info("Stored artwork was coloured on an earlier drawing of this page and could not be kept aside; "
                      "opening it as it is: " + path);
    return true;
  }
  engine().log.Info("Stored artwork was coloured on an earlier drawing of this page; kept as " + kept +
                    ", starting a clean page");
  return false;
}

void DrawManager::DrawStoredFitted(const cb::Texture& stored) {
  // The stored picture holds the page fitted into the drawing area of the device that wrote it;
  // scale it so that its page lands exactly on this area's page. Without the line art's size
  // (never in practice) it is stretched.
  cb::Vector2 page = CanvasManager::instance ? CanvasManager::instance->PageSize : cb::Vector2{};
  const float sw = static_cast<float>(stored.width()), sh = static_cast<float>(stored.height());
  const float w = static_cast<float>(TextureDimensions.x), h = static_cast<float>(TextureDimensions.y);
  cb::Rect from = pagefit::FitInside(page.x, page.y, {0, 0, sw, sh});
  cb::Rect to = pagefit::FitInside(page.x, page.y, {0, 0, w, h});
  float sx = to.width / from.width, sy = to.height / from.height;
  float x0 = to.x - from.x * sx, y0 = to.y - from.y * sy, x1 = x0 + sw * sx, y1 = y0 + sh * sy;
  cb::Quad quad;
  quad.corners[0] = {x0, y0};
  quad.corners[1] = {x0, y1};
  quad.corners[2] = {x1, y1};
  quad.corners[3] = {x1, y0};
  cb::DrawOptions options;
  options.texture = &stored;
  options.blendOverride = true;
  options.blend = cb::BlendMode::Replace;
  cb::GetRenderer(engine()).DrawQuad(*DrawRenderer, quad, options);
}

void DrawManager::ResetAllSettings() {
  spareTestTex_.reset();
  _FinalTex.reset();
  _TestTex.reset();
  _MaskTex.reset();
  isDraging = false;
  CameraZoom::ResetZoom();
  _MaskPixels.reset();
  StarDrawing = false;
  // The page is being left: its history and region finder go now rather than with the scene,
  // so that storing it (a copy of the paint, the finished picture, the file) takes their room.
  floodFill.reset();
  UndoElement = PageSnapshots();
  engine().ReturnFreeMemory();
}

cb::Vector2Int DrawManager::getPixelPosition(cb::Vector2 position) {
  cb::Vector3 world = cam->ScreenToWorldPoint({position.x, position.y, 0});
  cb::Vector3 local = _CustomSize->transform().InverseTransformPoint(world);
  cb::Rect area = _CustomSize->rect();
  int x = static_cast<int>(local.x + area.width / 2);
  int y = static_cast<int>(local.y + area.height / 2);
  return {cb::ClampInt(x, 0, TextureDimensions.x - 1), cb::ClampInt(y, 0, TextureDimensions.y - 1)};
}

void DrawManager::FillMask(cb::Vector2Int from) {
  _MaskPixels.reset();
  // The search writes its mask straight into the texture that uploads it, which is also where
  // the region is read: no page-sized array in between.
  const size_t count = static_cast<size_t>(TextureDimensions.x) * TextureDimensions.y;
  floodFill->FillMaskInto({static_cast<float>(from.x), static_cast<float>(from.y)}, _FinalTex->alphaPixels(), maskRowsFrom_,
                          maskRowsTo_);
  maskRowsFrom_ = std::min(floodFill->writtenFrom, floodFill->writtenTo);
  maskRowsTo_ = floodFill->writtenTo;
  _FinalTex->Apply();
  _MaskPixels = std::span<const uint8_t>(_FinalTex->alphaPixels(), count);
  // The first search that reaches the corner pixel (1, 1) is the background: keep it.
  if (!_TestTex && CheckPixel(1, 1)) {
    if (spareTestTex_ && spareTestTex_->width() == TextureDimensions.x && spareTestTex_->height() == TextureDimensions.y) {
      _TestTex = std::move(spareTestTex_);
    } else {
      _TestTex = std::make_shared<cb::Texture>(TextureDimensions.x, TextureDimensions.y, cb::TextureFormat::Alpha8, "_TestTex");
      _TestTex->filterMode = cb::FilterMode::Bilinear;
    }
    // A fresh texture is clear: only the region's rows need copying.
    const size_t rowFrom = static_cast<size_t>(maskRowsFrom_) * TextureDimensions.x;
    const size_t rows = static_cast<size_t>(maskRowsTo_ - maskRowsFrom_) * TextureDimensions.x;
    std::memcpy(_TestTex->alphaPixels() + rowFrom, _FinalTex->alphaPixels() + rowFrom, rows);
    _TestTex->Apply();
    testRowsFrom_ = maskRowsFrom_;
    testRowsTo_ = maskRowsTo_;
  }
}

static bool IsWhite(cb::Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

bool DrawManager::CheckPixel32(int x, int y) const {
  if (!_MaskPixels) return false;
  size_t i = static_cast<size_t>(y) * TextureDimensions.x + x;
  return i < _MaskPixels->size() && (*_MaskPixels)[i] == 255;
}

bool DrawManager::CheckPixel(int x, int y) const { return _FinalTex && IsWhite(_FinalTex->GetPixel(x, y)); }

bool DrawManager::CheckPixel2(int x, int y) const { return _TestTex && IsWhite(_TestTex->GetPixel(x, y)); }

void DrawManager::MouseDown(cb::Vector2 pos) {
  touchOnLine_ = false;
  curveStarted_ = false;
  if (!StarDrawing || mode != Mode::Draw) return;
  _CurrentMPos = getPixelPosition(pos);
  const int x = _CurrentMPos.x, y = _CurrentMPos.y;
  cb::TexturePtr mask;
  fillRowsFrom_ = 0;
  fillRowsTo_ = TextureDimensions.y;
  if (CanvasManager::instance && CanvasManager::instance->SelectedImageID == 0) {
    mask = _WhiteTexture;  // the blank page of a category: paint reaches everywhere
  } else if (_MaskPixels && CheckPixel32(x, y)) {
    mask = _FinalTex;
  } else if (_TestTex && CheckPixel2(x, y)) {
    mask = _TestTex;
    fillRowsFrom_ = testRowsFrom_;
    fillRowsTo_ = testRowsTo_;
  } else {
    FillMask(_CurrentMPos);
    mask = _FinalTex;
  }
  if (mask == _FinalTex) {
    fillRowsFrom_ = maskRowsFrom_;
    fillRowsTo_ = maskRowsTo_;
  }
  // On a line the region is empty: nothing would be painted, so nothing is begun, and the
  // release neither sounds nor sparkles as if something had been.
  if (mask == _FinalTex && !CheckPixel32(x, y)) {
    touchOnLine_ = true;
    return;
  }
  _blitMaterial->SetTexture("_MaskTex", mask);
  _blitMaterial->SetTexture("_OutlineTex", CanvasRenderer);
  _blitMaterial->SetColor("_Color", _color);
  _blitMaterial->SetVector("_Size", {static_cast<float>(TextureDimensions.x), static_cast<float>(TextureDimensions.y), 0, 0});
  _blitMaterial->SetFloat("_Offset", 0);
  downFrame_ = engine().time.frameCount();
  if (colorsMode == ColorsMode::Glitter && (playMode == PlayMode::Fill || playMode == PlayMode::Paint)) glitterPainted_ = true;
  if (DrawingTool()) BeginLine(GetWorldPosition(pos));
  else if (playMode == PlayMode::Sticker) valideSticker(GetWorldPosition(pos));
}

void DrawManager::MouseUp(cb::Vector2 pos) {
  // A release before the page is ready (the loading panel normally covers it) does nothing.
  if (mode == Mode::Draw && StarDrawing && !touchOnLine_) {
    if (playMode == PlayMode::Fill) {
      Fill();
      PlaySound(Sound::FinishDrawing);
      SpawEffect(GetWorldPosition(pos));
    } else if (DrawingTool()) {
      if (isDraging) FinishLine(GetWorldPosition(pos));
      EndLine();
      if (playMode == PlayMode::Eraser) {
        // Rubbing out is no achievement to cheer: a soft swish and no sparkle.
        PlaySound(Sound::OnBrush);
      } else {
        PlaySound(Sound::FinishDrawing);
        SpawEffect(GetWorldPosition(pos));
      }
    }
  }
  touchOnLine_ = false;
  isDraging = false;
}

void DrawManager::Fill() {
  cb::Renderer& renderer = cb::GetRenderer(engine());
  renderer.SetActiveTarget(DrawRenderer.get());
  // Only the rows the region can hold change (a row to spare on either side): the rest of the
  // page is neither shaded nor drawn again on the screen.
  renderer.MaterialPass(DrawRenderer.get(), *DrawRenderer, *_blitMaterial, fillRowsFrom_ - 1, fillRowsTo_ + 1);
  renderer.SetActiveTarget(nullptr);
  StartRoutine(TakeScreenShots(false));
}

void DrawManager::ClickDown() {
  if (MoreThanOneFinger()) {
    CancelGesture();
    return;
  }
  MouseDown(PointerPosition());
  downAccepted_ = mode == Mode::Draw && StarDrawing;
  if (mode == Mode::Draw) isDraging = true;
}

void DrawManager::ClickDrag() {
  if (mode == Mode::Draw && downAccepted_) isDraging = true;
}

void DrawManager::ClickUp() {
  // The release of a gesture a second finger called off, or of a press that began before the
  // page was ready, does nothing more.
  if (!downAccepted_) {
    isDraging = false;
    touchOnLine_ = false;
    return;
  }
  downAccepted_ = false;
  MouseUp(PointerPosition());
}

void DrawManager::MouseDrag(cb::Vector2 pos) {
  // A stroke begun on a line paints nothing all the way, and gathers no points for the next
  // stroke to start from.
  if (!StarDrawing || mode != Mode::Draw || !DrawingTool() || touchOnLine_) return;
  ContinueLine(GetWorldPosition(pos));
}

cb::Vector3 DrawManager::GetWorldPosition(cb::Vector2 screenPosition) const {
  cb::Vector3 world = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  return {world.x, world.y, 0};
}

void DrawManager::QueueDab(cb::Vector3 at, float width, float height, cb::Vector3 scale) {
  MeshGenerator::ChangeMeshSize(*meshHole, width, height);
  cb::GetRenderer(engine()).DrawMesh(*meshHole, {at.x, at.y, 0}, 0, scale, _blitMaterial, PaintLayer, cam2);
}

std::optional<cb::Vector3> DrawManager::OnPlane(cb::Vector3 p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  if (!_CustomSize) return cb::Vector3{p.x, p.y, 0};
  // Far enough outside that the biggest dab there misses the page, so a finger that leaves the
  // page paints as if unclamped, but never so far that a stroke's walk grows without bound.
  cb::Vector3 corners[4];
  _CustomSize->GetWorldCorners(corners);
  const float margin = 2.0f * BrushSizes[2] + StickerSize * StickerSize;
  return cb::Vector3{std::clamp(p.x, corners[0].x - margin, corners[2].x + margin),
                     std::clamp(p.y, corners[0].y - margin, corners[2].y + margin), 0};
}

// A stroke's dab side. The eraser's reaches further than the brush it follows: over a soft rim,
// a rim as soft takes only part of the paint away and leaves a ghost of the stroke's outline.
static float DabSide(PlayMode tool, int brushSize) {
  constexpr float kEraserReach = 1.4f;
  return static_cast<float>(brushSize) * (tool == PlayMode::Eraser ? kEraserReach : 1.0f);
}

void DrawManager::BeginLine(cb::Vector3 inputPosition) {
  if (ScreenShotsInProgress) return;
  std::optional<cb::Vector3> onPlane = OnPlane(inputPosition);
  if (!onPlane) return;
  inputPosition = *onPlane;
  // A stroke's curve is made of its own points only, never of one that was called off.
  Positions.clear();
  NewPoints.clear();
  LastPoint = LastDraw = {inputPosition.x, inputPosition.y, 0};
  QueueDab(LastDraw, DabSide(playMode, _BrushSize), DabSide(playMode, _BrushSize), {1, 1, 1});
}

void DrawManager::ContinueLine(cb::Vector3 inputPosition) {
  if (ScreenShotsInProgress) return;
  std::optional<cb::Vector3> onPlane = OnPlane(inputPosition);
  if (!onPlane) return;
  inputPosition = *onPlane;
  Positions.push_back({inputPosition.x, inputPosition.y, 0});
  if (Positions.size() != 4) return;
  std::vector<cb::Vector3> curve = DrawPoints::CreateCurve(Positions);
  NewPoints = DrawPoints::CreateDottedPoint(curve, LastPoint, spacing);
  if (!NewPoints.empty()) LastPoint = NewPoints.back();
  Apply();
  curveStarted_ = true;
  while (Positions.size() > 3) Positions.erase(Positions.begin());
}

void DrawManager::FinishLine(cb::Vector3 end) {
  if (ScreenShotsInProgress) return;
  // The walk skips its list's first point: the last curve's start once a segment is drawn
  // (its end, p2, not reached yet), else a stand-in for the touch-down point.
  std::vector<cb::Vector3> tail;
  if (curveStarted_) tail = Positions;
  else {
    tail.push_back(LastPoint);
    tail.insert(tail.end(), Positions.begin(), Positions.end());
  }
  if (std::optional<cb::Vector3> onPlane = OnPlane(end))
    if (tail.empty() || cb::Vector3::Distance(tail.back(), *onPlane) > 0) tail.push_back(*onPlane);
  NewPoints = DrawPoints::CreateDottedPoint(tail, LastPoint, spacing);
  if (!NewPoints.empty()) LastPoint = NewPoints.back();
  Apply();
}

void DrawManager::Apply() {
  for (const cb::Vector3& p : NewPoints) {
    cb::Vector3 at{p.x, p.y, 0};
    if (cb::Vector3::Distance(at, LastDraw) > 0) {
      LastDraw = at;
      QueueDab(at, DabSide(playMode, _BrushSize), DabSide(playMode, _BrushSize), {1, 1, 1});
    }
  }
  NewPoints.clear();
}

void DrawManager::EndLine() {
  Positions.clear();
  NewPoints.clear();
  if (isDraging) StartRoutine(TakeScreenShots(false));
}

void DrawManager::SizeValue() {
  if (playMode == PlayMode::Fill || playMode == PlayMode::Sticker) return;
  int k = -1;
  for (int i = 0; i < 3; ++i)
    if (BrushSizes[i] == _BrushSize) k = i;
  k = (k + 1) % 3;
  _BrushSize = _OldBrushSize = BrushSizes[k];
  if (BrushSizePanel && static_cast<int>(BrushSizePanel->gameObject().childCount()) > k)
    if (auto* toggle = BrushSizePanel->gameObject().child(k)->GetComponent<cb::Toggle>()) toggle->SetIsOn(true);
  PlaySound(Sound::Click2);
}

// A button that does nothing looks it: its face, and what is drawn on it (the size button's
// sizes), fade while it is switched off.
static void SwitchButton(cb::GameObject* object, bool on) {
  auto* button = object ? object->GetComponent<cb::Button>() : nullptr;
  if (!button) return;
  button->interactable = on;
  std::vector<cb::Image*> faces;
  object->GetComponentsInChildren(faces, true);
  for (cb::Image* face : faces) face->color.a = on ? 1.0f : 0.4f;
}

void DrawManager::SetUndoInteractable(bool on) { SwitchButton(UndoButton, on); }
void DrawManager::SetRedoInteractable(bool on) { SwitchButton(RedoButton, on); }

void DrawManager::UpdateSizeButton() {
  SwitchButton(SizeButton, playMode != PlayMode::Fill && playMode != PlayMode::Sticker);
}
