/*
 * Opens the chosen picture and prepares the page around it: Start connects the coin counter and
 * starts Init, which runs over several frames. Init loads the line art, and its size decides the
 * drawing area; the area in turn sizes the cameras, and only then are the zoom, the pan, the
 * unlock tokens and the painter set up. The outline's digest is worked out alongside in a second
 * routine, which OutlineDigest can overtake. The palette builders read the catalogue, and for the
 * colour swatches the unlock tokens that Init stored.
 */
#include "app/canvas/CanvasManager.h"

#include "app/canvas/TextureStore.h"

#include "app/canvas/CameraDrag.h"
#include "app/canvas/CameraZoom.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/PageFit.h"
#include "app/canvas/SelectColor.h"
#include "app/canvas/SelectPattern.h"
#include "app/canvas/SelectSticker.h"
#include "app/catalogue/ImageManager.h"
#include "app/coins/CoinsManager.h"
#include "app/shell/AppContent.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/SafeArea.h"
#include "app/shell/UnlockList.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureDownload.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

CanvasManager::CanvasManager() = default;
CanvasManager::~CanvasManager() = default;

void CanvasManager::Awake() { instance = this; }

void CanvasManager::OnDestroy() {
  // The drawer's callback holds this object's pointer, so it must be taken off the renderer before
  // the object goes.
  if (outlineDrawer_ >= 0)
    if (auto* renderer = engine().GetService<cb::Renderer>()) renderer->RemoveDrawer(outlineDrawer_);
  // Cleared only while it still points here, so a manager that has since taken the place in Awake
  // keeps it.
  if (instance.get() == this) instance = nullptr;
}

// A 1080x1500 drawing in 12 frames (0.2 s): in the browser about 9 ms a frame, in the desktop's
// OpenSSL a third of a millisecond.
constexpr int kOutlineRowsPerFrame = 128;

// Spreads the digest over frames. Both loops also end when outlineDigesting_ becomes null, which
// is how OutlineDigest and SetOutlineDigest stop this routine if they get there first.
cb::Routine CanvasManager::DigestOutline() {
  // Once the page is ready: the frames that open it are already the longest.
  do co_await cb::NextFrame();
  while (outlineDigesting_ && drawManager && !drawManager->StarDrawing);
  while (outlineDigesting_ && !outlineDigesting_->Step(kOutlineRowsPerFrame)) co_await cb::NextFrame();
  // Stores the result. If the digest was taken or replaced meanwhile, this call changes nothing.
  OutlineDigest();
}

const std::string& CanvasManager::OutlineDigest() {
  // A non-null outlineDigesting_ means the digest is still owed. Finish gives the result, and the
  // reset makes later calls return the stored string.
  if (outlineDigesting_) {
    outlineDigest_ = outlineDigesting_->Finish();
    outlineDigesting_.reset();
  }
  return outlineDigest_;
}

void CanvasManager::SetOutlineDigest(std::string digest) {
  // The running digest is dropped first, or the next OutlineDigest call would overwrite the given
  // value with its own result.
  outlineDigesting_.reset();
  outlineDigest_ = std::move(digest);
}

void CanvasManager::Start() {
  if (CoinsManager* wallet = CoinsManager::instance.get()) {
    cb::GameObject* strip = Score ? Score->gameObject().parent() : nullptr;
    wallet->CanvasCounter = {this, [this](int num) { UpdateScore(num); }, cb::GetRect(strip)};
    UpdateScore(wallet->CurrentScore);
  } else {
    // Without a wallet the counter shows the stored score once, with a negative value shown as 0.
    UpdateScore(std::max(0, engine().prefs.GetInt(keys::Score)));
  }
  StartRoutine(Init());
}

cb::Routine CanvasManager::Init() {
  SelectedImageID = Globale::SelectedImageID;
  SelectedCategoryID = Globale::SelectedCategoryID;
  ImageManager* catalogue = ImageManager::instance.get();
  const ImageManagerData::imageInfo* picture = nullptr;
  const ImageManagerData::Category* category = nullptr;
  // The ids come from global state and may match nothing in the catalogue. Then category or
  // picture stays null, no line art is loaded, and the layout goes on without it.
  if (catalogue && SelectedCategoryID >= 0 && SelectedCategoryID < static_cast<int>(catalogue->Categories.size())) {
    category = &catalogue->Categories[SelectedCategoryID];
    if (SelectedImageID >= 0 && SelectedImageID < static_cast<int>(category->imageInfos.size()))
      picture = &category->imageInfos[SelectedImageID];
  }

  // The full-size line art, read without blocking the frame.
  cb::TexturePtr outline;
  if (category && picture) {
    std::string path = "Origine/" + category->CategoryName + "/" + picture->DisplayImage.name() + ".png";
    // The request is only polled once a frame, so the app keeps drawing while the file is read.
    auto request = cb::GetTexture(engine().requests, GetContent(engine()).Url(path), 0);
    while (!request->isDone()) co_await cb::NextFrame();
    outline = cb::DownloadedTexture(*request);
    // An old digest must not outlive its drawing: it is emptied here and stays empty when the
    // full-size file could not be had, as no digest is started for the small picture.
    outlineDigest_.clear();
    outlineDigesting_ = outline ? std::make_unique<OutlineDigestInParts>(outline) : nullptr;
    if (outlineDigesting_) StartRoutine(DigestOutline());
    // A picture without its full-size drawing opens with its small one.
    if (!outline) {
      engine().log.Info("No full-size drawing " + path + ", using its small picture: " + request->error());
      outline = picture->DisplayImage.Load(engine());
    }
  }
  if (DrawImage) DrawImage->texture = outline;
  if (outline) PageSize = {static_cast<float>(outline->width()), static_cast<float>(outline->height())};

  // The drawing area's offsets are taken against the whole canvas, so its parent has that size
  // first (on a screen of the reference width it already has).
  if (PreviewParent && MainCanvas) PreviewParent->SetSizeDelta({MainCanvas->rect().width, MainCanvas->rect().height});
  // PageSize must be set by now, because the area takes its proportions from it. The forced canvas
  // update that follows lets the checks and cameras below read the new rectangles in this same
  // frame.
  ResizeArea();
  cb::ForceUpdateCanvases(engine());
  if (!AreaUsable()) {
    // A sliver of a page (an odd screen or safe area) is neither painted nor stored over the
    // child's earlier picture; the back button still leads out.
    const cb::Rect tiny = CustomSize->rect();
    engine().log.Info("The drawing area is too small to colour: " + std::to_string(static_cast<int>(tiny.width)) + "x" +
                      std::to_string(static_cast<int>(tiny.height)));
    if (DisablePanel::instance) DisablePanel::instance->StopLoading();
    co_return;
  }
  const cb::Rect main = MainCanvas->rect(), area = CustomSize->rect();
  // An orthographic size is half the visible height, so one world unit equals one canvas unit: a
  // canvas 1920 high gives 960.
  cam->orthographicSize = main.height / 2;
  cam2->orthographicSize = area.height / 2;
  cam2->SetAspect(area.width / area.height);
  cb::Vector3 areaPosition = CustomSize->transform().localPosition;
  cam2->transform().localPosition = {areaPosition.x, areaPosition.y, -10};
  // The outline camera frames the drawing area exactly as the paint camera does.
  if (cb::Camera* outlineCamera = drawManager->ImageCamera) {
    outlineCamera->orthographicSize = area.height / 2;
    outlineCamera->SetAspect(area.width / area.height);
    outlineCamera->transform().localPosition = {areaPosition.x, areaPosition.y, -10};
    // Registered at most once, so running Init again does not draw the outline twice. The renderer
    // passes the camera being drawn, and the callback ignores every one but the outline camera.
    if (outlineDrawer_ < 0)
      outlineDrawer_ = cb::GetRenderer(engine()).AddCameraDrawer([this, outlineCamera](cb::Camera& c, cb::RenderTexture& t) {
        if (&c == outlineCamera) DrawOutline(c, t);
      });
  }
  cam->ResetAspect();
  if (PreviewParent) {
    PreviewParent->SetSizeDelta({main.width, main.height});
    PreviewParent->transform().localScale = {1, 1, 1};
  }
  // The half-height runs from 150, the closest view, to the whole canvas: with a canvas 1920 high
  // that is 960 down to 150, a zoom of 6.4 times.
  if (cameraZoom) cameraZoom->SetupCamera({150, main.height / 2});
  if (cameraDrag) cameraDrag->SetupCameraDrag(CustomSize);
  InitialTools();
  // Comes last, when the cameras have their final size and place and the unlock tokens are read.
  drawManager->Setup();
}

void CanvasManager::DrawOutline(cb::Camera& camera, cb::RenderTexture& target) {
  if (!DrawImage || !DrawImage->texture || !ImageSize) return;
  cb::Vector3 corners[4];
  ImageSize->GetWorldCorners(corners);
  // Corners 0 and 2 are opposite ones, lower left and upper right, so together they give the whole
  // rectangle in the target's pixels.
  cb::Vector2 lo = camera.WorldToScreenPoint(corners[0]).xy(), hi = camera.WorldToScreenPoint(corners[2]).xy();
  // Keep the drawing's shape: fit it inside the rectangle, centred.
  const cb::Texture& art = *DrawImage->texture;
  cb::Rect fit = pagefit::FitInside(static_cast<float>(art.width()), static_cast<float>(art.height()),
                                    {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  float fw = fit.width, fh = fit.height, x0 = fit.x, y0 = fit.y;
  cb::Quad quad;
  quad.corners[0] = {x0, y0};
  quad.corners[1] = {x0, y0 + fh};
  quad.corners[2] = {x0 + fw, y0 + fh};
  quad.corners[3] = {x0 + fw, y0};
  cb::DrawOptions options;
  options.texture = &art;
  cb::GetRenderer(engine()).DrawQuad(target, quad, options);
}

void CanvasManager::ResizeArea() {
  const cb::Platform& platform = cb::GetPlatform(engine());
  const std::optional<safearea::Fractions> safe = safearea::Of(platform);
  // When no safe area is reported the layout stays as it was.
  if (!safe) return;
  safearea::Fit(platform, mSafeArea);
  const float wc = MainCanvas->rect().width, hc = MainCanvas->rect().height;
  // The safe area is given as fractions of the screen. On a canvas 1920 high with a safe range of
  // 0.05 to 0.95, bottom and top are 96 each, and bars of 250 and 170 leave a room 1308 high.
  const float bottom = safe->min.y * hc, top = hc - safe->max.y * hc;
  const float left = safe->min.x * wc, right = wc - safe->max.x * wc;
  // The room inside the safe area between the bars (or beside the columns). The page keeps its
  // own proportions in it, centred, so a screen of another shape never squeezes the picture (nor
  // stores a squeezed one).
  const cb::Rect room{left + SideBannerWidth, bottom + BottomBannerHeight, wc - left - right - 2 * SideBannerWidth,
                      hc - bottom - top - BottomBannerHeight - TopBannerHeight};
  const cb::Rect fit = pagefit::FitInside(PageSize.x, PageSize.y, room);
  // Both rectangles get the same offsets, so the line art lies exactly over the paint.
  for (cb::RectTransform* rect : {CustomSize, ImageSize}) {
    if (!rect) continue;
    rect->SetOffsetMin({fit.x, fit.y});
    // The upper offset is measured from the canvas's far corner, hence zero or negative inside it:
    // a right edge at 1010 on a canvas 1080 wide gives -70.
    rect->SetOffsetMax({fit.xMax() - wc, fit.yMax() - hc});
  }
  if (BottomInsetFiller) BottomInsetFiller->SetSizeDelta({0, bottom});
  if (TopInsetFiller) TopInsetFiller->SetSizeDelta({0, top});
}

bool CanvasManager::AreaUsable() const {
  // No drawing area counts as unusable, and one short side is enough to refuse the page.
  if (!CustomSize) return false;
  const cb::Rect area = CustomSize->rect();
  return area.width >= pagefit::kSmallestSide && area.height >= pagefit::kSmallestSide;
}

void CanvasManager::InitialTools() {
  // Emptied before the key is looked up, so with no stored list nothing stays unlocked from an
  // earlier call.
  UnlockedList.clear();
  cb::PreferenceStore& prefs = engine().prefs;
  if (!prefs.HasKey(keys::UnlockedList)) return;
  std::string value = prefs.GetString(keys::UnlockedList);
  for (std::string& token : UnlockList::Split(value)) UnlockedList.insert(std::move(token));
  engine().log.Info("Unlocked Image : " + value);
}

bool CanvasManager::CheckIfUnlocked(const std::string& value) const { return UnlockedList.count(value) > 0; }

void CanvasManager::UpdateScore(int num) {
  if (Score) Score->text = std::to_string(num);
}

void CanvasManager::ShowCoinAdPanel() {
  if (CoinsManager::instance) CoinsManager::instance->ShowAdCoinsPanel();
}

void CanvasManager::LoadWithReturnFlag(const std::string& scene) {
  Globale::isColoring = true;
  // The overlay's loader is used when there is one; otherwise the scene is loaded directly, so the
  // way out does not depend on the overlay.
  if (DisablePanel::instance) DisablePanel::instance->LoadScene(scene, false);
  else engine().scenes.LoadScene(scene);
}

void CanvasManager::Back_To_GroupImage() { LoadWithReturnFlag(scenes::Game); }

// Takes the same path as Back_To_GroupImage; neither of them stores the picture.
void CanvasManager::Back_WithoutSave() { LoadWithReturnFlag(scenes::Game); }

void CanvasManager::UnlockColorSwatches() {
  if (!drawManager || !drawManager->ColorsParent) return;
  for (auto& child : drawManager->ColorsParent->children()) {
    auto* swatch = child->GetComponent<SelectColor>();
    if (!swatch) continue;
    // A plain lock is lifted without asking. A coin lock is lifted only if the swatch's token is
    // in UnlockedList, so InitialTools has to run before this.
    if (swatch->Locked) swatch->Unlock();
    else if (swatch->LockedByCoin && CheckIfUnlocked(UnlockList::ColorToken(swatch->ID))) swatch->Unlock();
  }
}

namespace {

// Makes one swatch a catalogue item from `swatchTemplate` under `parent`, named `kind` + "_" +
// its index, sets each up with `setUp(swatch, index)` and selects the first without sound (its
// price does not matter to that choice).
template <class S, class Item, class SetUp>
void BuildPalette(cb::Engine& engine, const std::vector<Item>& items, const cb::ObjectTemplate& swatchTemplate,
                  cb::GameObject* parent, const char* kind, SetUp setUp) {
  if (!parent || !swatchTemplate) return;
  S* first = nullptr;
  for (size_t id = 0; id < items.size(); ++id) {
    cb::GameObject* swatch = engine.Instantiate(swatchTemplate, parent);
    S* select = swatch ? swatch->GetComponent<S>() : nullptr;
    // A swatch without the expected component is skipped but still uses up its index, so names and
    // ids keep matching the catalogue's positions.
    if (!select) continue;
    swatch->name = std::string(kind) + "_" + std::to_string(id);
    setUp(*select, static_cast<int>(id));
    if (!first) first = select;
  }
  // Selected only after the loop, when every swatch has been set up. An empty catalogue selects
  // nothing.
  if (first) first->OnClick(false);
}

}  // namespace

// A catalogue item is free or coin-priced; its plain lock is not used on the canvas.
void CanvasManager::BuildPatternPalette() {
  ImageManager* catalogue = ImageManager::instance.get();
  if (!catalogue) return;
  // The group is optional: without one the swatches are still built, but their toggles are not
  // joined.
  auto* group = drawManager->PatternParent ? drawManager->PatternParent->GetComponent<cb::ToggleGroup>() : nullptr;
  BuildPalette<SelectPattern>(engine(), catalogue->patterns, PatternSwatch, drawManager->PatternParent, "Pattern",
                              [&](SelectPattern& swatch, int id) {
                                const auto& item = catalogue->patterns[id];
                                // The false is the plain lock, and the price is passed as 0 for a
                                // free item whatever the catalogue holds in Coins.
                                swatch.SetPatterne(item.Pattern.LoadShown(engine()), false, id, item.LockedByCoins,
                                                   item.LockedByCoins ? item.Coins : 0);
                                // Joined during set-up, so the first swatch is already in the
                                // group when BuildPalette selects it.
                                if (group)
                                  if (auto* toggle = swatch.toggle()) toggle->SetGroup(group);
                              });
}

void CanvasManager::BuildStickerPalette() {
  ImageManager* catalogue = ImageManager::instance.get();
  if (!catalogue) return;
  // Built like the patterns, but no toggle group is assigned here.
  BuildPalette<SelectSticker>(engine(), catalogue->stickers, StickerSwatch, drawManager->StickerParent, "Sticker",
                              [&](SelectSticker& swatch, int id) {
                                const auto& item = catalogue->stickers[id];
                                swatch.SetSticker(item.Sticker.LoadShown(engine()), false, id, item.LockedByCoins,
                                                  item.LockedByCoins ? item.Coins : 0);
                              });
}
