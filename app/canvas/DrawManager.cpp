// The colouring page's painter: set-up of the targets, the region under the finger, the fill
// pass and brush strokes. Tools, undo and finishing are in the other DrawManager*.cpp files.
#include "app/canvas/DrawManager.h"

#include <cmath>
#include <cstring>

#include "app/canvas/CameraZoom.h"
#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawPoints.h"
#include "app/canvas/MeshGenerator.h"
#include "app/canvas/SelectColor.h"
#include "app/canvas/TextureStore.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/SoundManager.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureDownload.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

using Sound = SoundManager::Sound;

void DrawManager::Awake() {
  instance = this;
  hooks_.backToMiniGame1 = [this] { BackToMiniGame1(); };
  hooks_.backToMiniGame2 = [this] { BackToMiniGame2(); };
  activity::Set(Activity::Canvas, &hooks_);
}

void DrawManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  if (activity::Get(Activity::Canvas) == &hooks_) activity::Set(Activity::Canvas, nullptr);
}

cb::Vector2 DrawManager::PointerPosition() const {
  const cb::Input* input = cb::GetInput(engine());
  if (!input) return {};
  if (input->touchCount() > 0) return input->GetTouch(0).position;
  return input->mousePosition();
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

void DrawManager::Update() {
  // Glitter on the page twinkles on the display, in small steps (frames between steps are left
  // as they are); the stored picture is rendered without it.
  if (glitterPainted_ && PreviewImage)
    if (auto* preview = PreviewImage->GetComponent<cb::Image>(); preview && preview->material) {
      const double cycle = engine().time.time() / 2.4;
      preview->material->SetFloat("_Shimmer", static_cast<float>(1 + std::floor((cycle - std::floor(cycle)) * 24) / 24));
    }
  // The frame of the touch-down only places the first dab; sampling starts on the next frame.
  if (isDraging && PointerHeld() && engine().time.frameCount() != downFrame_) MouseDrag(PointerPosition());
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
  _FinalTex = std::make_shared<cb::Texture>(w, h, "_FinalTex");
  maskRowsFrom_ = maskRowsTo_ = 0;
  _FinalTex->filterMode = cb::FilterMode::Bilinear;

  Fill2();
  SetUndoInteractable(false);
  isDraging = false;
  if (CanvasManager::instance) CanvasManager::instance->UnlockColorSwatches();

  StartRoutine(InitScreenShots());
  StartRoutine(Play());
  if (ShareDisplay)
    if (auto* rect = ShareDisplay->rectTransform()) rect->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
}

cb::Routine DrawManager::Play() {
  co_await cb::EndOfFrame();
  RenderToTexture();
}

void DrawManager::RenderToTexture() {
  cb::Renderer& renderer = cb::GetRenderer(engine());
  const int w = TextureDimensions.x, h = TextureDimensions.y;
  renderer.SetActiveTarget(CanvasRenderer.get());
  _MaskTex = std::make_shared<cb::Texture>(w, h, "_MaskTex");
  _MaskTex->filterMode = cb::FilterMode::Bilinear;
  renderer.ReadPixels({0, 0, w, h}, *_MaskTex);
  _MaskTex->Apply();
  renderer.SetActiveTarget(nullptr);

  floodFill = std::make_unique<FloodFill>(_MaskTex->GetPixels32(), TextureDimensions, _Tollerance, cb::Color::White());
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
  spareTestTex_ = std::make_shared<cb::Texture>(TextureDimensions.x, TextureDimensions.y, "_TestTex");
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
  cb::GetRenderer(engine()).Blit(stored ? *stored : *_MaskTex, *DrawRenderer);
  PageReady();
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
  floodFill->FillMaskInto({static_cast<float>(from.x), static_cast<float>(from.y)}, _FinalTex->pixels(), maskRowsFrom_,
                          maskRowsTo_);
  maskRowsFrom_ = std::min(floodFill->writtenFrom, floodFill->writtenTo);
  maskRowsTo_ = floodFill->writtenTo;
  _FinalTex->Apply();
  _MaskPixels = std::span<const cb::Color32>(_FinalTex->pixels(), count);
  // The first search that reaches the corner pixel (1, 1) is the background: keep it.
  if (!_TestTex && CheckPixel(1, 1)) {
    if (spareTestTex_ && spareTestTex_->width() == TextureDimensions.x && spareTestTex_->height() == TextureDimensions.y) {
      _TestTex = std::move(spareTestTex_);
    } else {
      _TestTex = std::make_shared<cb::Texture>(TextureDimensions.x, TextureDimensions.y, "_TestTex");
      _TestTex->filterMode = cb::FilterMode::Bilinear;
    }
    // A fresh texture is clear: only the region's rows need copying.
    const size_t rowFrom = static_cast<size_t>(maskRowsFrom_) * TextureDimensions.x;
    const size_t rows = static_cast<size_t>(maskRowsTo_ - maskRowsFrom_) * TextureDimensions.x;
    std::memcpy(static_cast<void*>(_TestTex->pixels() + rowFrom), _FinalTex->pixels() + rowFrom, rows * sizeof(cb::Color32));
    _TestTex->Apply();
  }
}

static bool IsWhite(cb::Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

bool DrawManager::CheckPixel32(int x, int y) const {
  if (!_MaskPixels) return false;
  size_t i = static_cast<size_t>(y) * TextureDimensions.x + x;
  return i < _MaskPixels->size() && IsWhite((*_MaskPixels)[i]);
}

bool DrawManager::CheckPixel(int x, int y) const { return _FinalTex && IsWhite(_FinalTex->GetPixel(x, y)); }

bool DrawManager::CheckPixel2(int x, int y) const { return _TestTex && IsWhite(_TestTex->GetPixel(x, y)); }

void DrawManager::MouseDown(cb::Vector2 pos) {
  if (!StarDrawing || mode != Mode::Draw) return;
  _CurrentMPos = getPixelPosition(pos);
  const int x = _CurrentMPos.x, y = _CurrentMPos.y;
  cb::TexturePtr mask;
  if (CanvasManager::instance && CanvasManager::instance->SelectedImageID == 0) {
    mask = _WhiteTexture;  // the blank page of a category: paint reaches everywhere
  } else if (_MaskPixels && CheckPixel32(x, y)) {
    mask = _FinalTex;
  } else if (_TestTex && CheckPixel2(x, y)) {
    mask = _TestTex;
  } else {
    FillMask(_CurrentMPos);
    mask = _FinalTex;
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
  if (mode == Mode::Draw && StarDrawing) {
    if (playMode == PlayMode::Fill) {
      Fill();
      PlaySound(Sound::FinishDrawing);
      SpawEffect(GetWorldPosition(pos));
    } else if (DrawingTool()) {
      EndLine();
      PlaySound(Sound::FinishDrawing);
      SpawEffect(GetWorldPosition(pos));
    }
  }
  isDraging = false;
}

void DrawManager::Fill() {
  cb::Renderer& renderer = cb::GetRenderer(engine());
  renderer.SetActiveTarget(DrawRenderer.get());
  renderer.MaterialPass(DrawRenderer.get(), *DrawRenderer, *_blitMaterial);
  renderer.SetActiveTarget(nullptr);
  StartRoutine(TakeScreenShots(false));
}

void DrawManager::ClickDown() {
  MouseDown(PointerPosition());
  if (mode == Mode::Draw) isDraging = true;
}

void DrawManager::ClickDrag() {
  if (mode == Mode::Draw) isDraging = true;
}

void DrawManager::ClickUp() { MouseUp(PointerPosition()); }

void DrawManager::MouseDrag(cb::Vector2 pos) {
  if (!StarDrawing || mode != Mode::Draw || !DrawingTool()) return;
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

void DrawManager::BeginLine(cb::Vector3 inputPosition) {
  if (ScreenShotsInProgress) return;
  LastPoint = LastDraw = {inputPosition.x, inputPosition.y, 0};
  QueueDab(LastDraw, static_cast<float>(_BrushSize), static_cast<float>(_BrushSize), {1, 1, 1});
}

void DrawManager::ContinueLine(cb::Vector3 inputPosition) {
  if (ScreenShotsInProgress) return;
  Positions.push_back({inputPosition.x, inputPosition.y, 0});
  if (Positions.size() != 4) return;
  std::vector<cb::Vector3> curve = DrawPoints::CreateCurve(Positions);
  NewPoints = DrawPoints::CreateDottedPoint(curve, LastPoint, spacing);
  if (!NewPoints.empty()) LastPoint = NewPoints.back();
  Apply();
  while (Positions.size() > 3) Positions.erase(Positions.begin());
}

void DrawManager::Apply() {
  for (const cb::Vector3& p : NewPoints) {
    cb::Vector3 at{p.x, p.y, 0};
    if (cb::Vector3::Distance(at, LastDraw) > 0) {
      LastDraw = at;
      QueueDab(at, static_cast<float>(_BrushSize), static_cast<float>(_BrushSize), {1, 1, 1});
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

void DrawManager::SetUndoInteractable(bool on) {
  if (!UndoButton) return;
  if (auto* button = UndoButton->GetComponent<cb::Button>()) button->interactable = on;
}
