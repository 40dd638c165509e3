// The canvas's tools and items: the tool toggles (brush, fill, pattern, sticker, eraser), colours
// and glitter, patterns and stickers, the sticker stamp, the sparkle effect and the magnifier.
#include <algorithm>

#include "app/canvas/CameraZoom.h"
#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/canvas/PaintShader.h"
#include "app/canvas/SelectColor.h"
#include "app/catalogue/ImageManager.h"
#include "app/shell/SoundManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

using Sound = SoundManager::Sound;

// Each handler hears its toggle go on and off, and ChooseTool drops the off call. When one tool
// replaces another, only the toggle that comes on does any work.
void DrawManager::Brush(bool value) { ChooseTool(PlayMode::Paint, value, BrushToggle); }
void DrawManager::Fill(bool value) { ChooseTool(PlayMode::Fill, value, fillToggle); }
void DrawManager::PatternMode(bool value) { ChooseTool(PlayMode::Pattern, value, PatternToggle); }
void DrawManager::StickerMode(bool value) { ChooseTool(PlayMode::Sticker, value, StickerToggle); }
void DrawManager::Eraser(bool value) { ChooseTool(PlayMode::Eraser, value, EraserToggle); }

void DrawManager::ChooseTool(PlayMode tool, bool value, cb::Toggle* toggle) {
  if (!value) return;
  // The tool in hand is ignored only while drawing. In zoom mode it passes, so tapping the current
  // tool's toggle ends the zoom and sets the tool up again.
  if (playMode == tool && mode == Mode::Draw) return;
  if (toggle)
    if (auto* animator = toggle->gameObject().GetComponent<cb::Animator>()) animator->SetTrigger("Pressed");
  playMode = tool;
  mode = Mode::Draw;
  UpdateSizeButton();
  // Pattern, sticker and eraser leave colourTool_ alone, so SetTools can still tell whether brush
  // or fill was the last colour tool.
  if (tool == PlayMode::Paint || tool == PlayMode::Fill) colourTool_ = tool;
  if (tool == PlayMode::Paint || tool == PlayMode::Pattern || tool == PlayMode::Eraser) _BrushSize = _OldBrushSize;
  // The eraser falls through to the colours with brush and fill, so a swatch can be tapped
  // straight from it.
  cb::GameObject* palette = tool == PlayMode::Pattern ? PatternParent : tool == PlayMode::Sticker ? StickerParent : ColorsParent;
  ShowPalette(palette);
  // The pattern and sticker palettes are built on first use, and an empty parent is the sign that
  // this is still to be done. If building adds nothing, the next choice of the tool tries again.
  if (tool == PlayMode::Pattern && PatternParent && PatternParent->childCount() == 0 && CanvasManager::instance)
    CanvasManager::instance->BuildPatternPalette();
  if (tool == PlayMode::Sticker && StickerParent && StickerParent->childCount() == 0 && CanvasManager::instance)
    CanvasManager::instance->BuildStickerPalette();
  switch (tool) {
    case PlayMode::Paint:
    case PlayMode::Fill:
      _blitMaterial->SetFloat("_PaintMode", tool == PlayMode::Paint ? 0.0f : 1.0f);
      // Pattern, sticker and eraser overwrite "_PlayMode", so a colour tool puts it back from
      // colorsMode: 1 for plain colours, 0 for glitter.
      _blitMaterial->SetFloat("_PlayMode", colorsMode == ColorsMode::Colors ? 1.0f : 0.0f);
      PlaySound(tool == PlayMode::Paint ? Sound::BrushMode : Sound::FillMode);
      break;
    case PlayMode::Pattern:
      _blitMaterial->SetFloat("_PlayMode", 4);
      PlaySound(Sound::PatternMode);
      break;
    case PlayMode::Sticker:
      _blitMaterial->SetFloat("_PlayMode", 2);
      PlaySound(Sound::StickersMode);
      break;
    case PlayMode::Eraser:
      // Paper, not paint: the shader lays the clean page back under the dab. "_PaintMode" is
      // left as it is, like the pattern brush leaves it.
      _blitMaterial->SetFloat("_PlayMode", PaintShader::kErasePlayMode);
      PlaySound(Sound::Undo);
      break;
  }
}

void DrawManager::ShowPalette(cb::GameObject* palette) {
  DisableAllColorParent();
  if (!palette) return;
  palette->SetActive(true);
  // The strip scrolls whatever its content points to, so it must follow the palette just shown.
  // Otherwise dragging would move a hidden one.
  if (ToolsScrollRect) ToolsScrollRect->content = palette->GetComponent<cb::RectTransform>();
}

void DrawManager::DisableAllColorParent() {
  if (!ToolsScrollRect) return;
  cb::RectTransform* view = ToolsScrollRect->viewRect();
  if (!view) return;
  // This switches off every direct child of the view, not just the known palettes, so anything
  // else placed there is hidden with them.
  for (auto& child : view->gameObject().children()) child->SetActive(false);
}

void DrawManager::SelectFirstColor() {
  if (!ColorsParent) return;
  for (auto& child : ColorsParent->children()) {
    if (auto* swatch = child->GetComponent<SelectColor>()) {
      if (cb::Toggle* t = swatch->toggle()) t->SetIsOn(true);
      // Set is called directly, so the colour reaches the material even if the toggle was on
      // already and does not change.
      swatch->Set();
      break;
    }
  }
  if (ToolsScrollRect) {
    ToolsScrollRect->StopMovement();
    ToolsScrollRect->SetHorizontalNormalizedPosition(0);
  }
}

// Chooses the brush without ChooseTool's sound or button animation, then picks the first swatch.
// The modes are set before the toggle goes on, so a Brush(true) raised by it finds the tool
// already chosen and returns at once.
void DrawManager::Brush2() {
  playMode = colourTool_ = PlayMode::Paint;
  mode = Mode::Draw;
  UpdateSizeButton();
  _BrushSize = _OldBrushSize;
  ShowPalette(ColorsParent);
  _blitMaterial->SetFloat("_PaintMode", 0);
  _blitMaterial->SetFloat("_PlayMode", colorsMode == ColorsMode::Colors ? 1.0f : 0.0f);
  if (BrushToggle) BrushToggle->SetIsOn(true);
  SelectFirstColor();
}

void DrawManager::Fill2() {
  playMode = colourTool_ = PlayMode::Fill;
  mode = Mode::Draw;
  UpdateSizeButton();
  ShowPalette(ColorsParent);
  _blitMaterial->SetFloat("_PaintMode", 1);
  _blitMaterial->SetFloat("_PlayMode", colorsMode == ColorsMode::Colors ? 1.0f : 0.0f);
  if (fillToggle) fillToggle->SetIsOn(true);
  SelectFirstColor();
}

// Only the toggle is switched here; its handler makes the actual change through ChooseTool. For
// example, after fill and then the eraser, colourTool_ is still Fill, so a colour turns fillToggle
// on.
void DrawManager::SetTools(ToolsType type) {
  switch (type) {
    case ToolsType::Pattern:
      if (PatternToggle) PatternToggle->SetIsOn(true);
      break;
    case ToolsType::Sticker:
      if (StickerToggle) StickerToggle->SetIsOn(true);
      break;
    case ToolsType::Brush: {
      // From the eraser a colour goes back to the colour tool used last: a child who picks a
      // colour means to paint with it.
      const PlayMode tool = playMode == PlayMode::Eraser ? colourTool_ : playMode;
      if (tool == PlayMode::Paint && BrushToggle) BrushToggle->SetIsOn(true);
      else if (tool == PlayMode::Fill && fillToggle) fillToggle->SetIsOn(true);
      break;
    }
  }
}

// The strip moves only for a swatch that is not wholly in view, and then only as far as it
// takes (with a little room beside it): a swatch under the finger stays under the finger, so a
// second tap on the same spot chooses the same swatch.
static void BringIntoView(DrawManager& dm, cb::RectTransform* child) {
  if (!dm.ToolsScrollRect || !child) return;
  cb::RectTransform* content = dm.ToolsScrollRect->content.get();
  cb::RectTransform* view = dm.ToolsScrollRect->viewRect();
  if (!content || !view) return;
  // A palette just shown or filled may not be laid out yet, and the corners below would then be
  // stale.
  cb::ForceUpdateCanvases(dm.engine());
  cb::Vector3 corners[4];
  child->GetWorldCorners(corners);
  // Corners 0 and 2 are opposite ones, giving the left and right edges. Both are put in the view's
  // own space, so they compare directly with its rect.
  const float left = view->transform().InverseTransformPoint(corners[0]).x;
  const float right = view->transform().InverseTransformPoint(corners[2]).x;
  const cb::Rect seen = view->rect();
  constexpr float kRoom = 12;
  float shift = 0;
  // With a view from -300 to 300, a left edge at -340 gives a shift of 52 and lands at -288. A
  // right edge at 350 gives -62 and lands at 288.
  if (left < seen.x) shift = seen.x + kRoom - left;
  else if (right > seen.x + seen.width) shift = seen.x + seen.width - kRoom - right;
  if (shift == 0) return;
  // The content may slide from 0 down to minus its overhang: 1000 wide in a view of 600 gives -400
  // to 0. Content narrower than the view gets 0 for both limits and stays put.
  const float lowest = std::min(-(content->rect().width - seen.width), 0.0f);
  const float x = cb::Clamp(content->anchoredPosition().x + shift, lowest, 0.0f);
  cb::TweenAnchorPosX(*content, x, 0.2f);
}

void DrawManager::SetColor(cb::Color cc, cb::RectTransform* child) {
  // The eraser shows the colours too; choosing one there leaves the paper in the material until
  // the colour tool is switched back on.
  if (playMode != PlayMode::Eraser) _blitMaterial->SetFloat("_PlayMode", 1);
  // The colour is stored under the eraser too, ready for the colour tool. colorsMode is not
  // touched here, yet ChooseTool reads it later, so it must agree with the kind of swatch chosen
  // last.
  _blitMaterial->SetColor("_Color", cc);
  BringIntoView(*this, child);
}

void DrawManager::SetGlitter(cb::Color cc, cb::RectTransform* child) {
  if (playMode != PlayMode::Eraser) _blitMaterial->SetFloat("_PlayMode", 0);
  _blitMaterial->SetColor("_Color", cc);
  const float rotation = static_cast<float>(engine().random.Range(0, 380));
  // The material and PrepareGlitter must get the same rotation, or the page prepared would not be
  // the one the stroke asks for.
  _blitMaterial->SetFloat("_Rotation", rotation);
  // The glitter page is worked out now, at the tap on the swatch, not in the first stroke.
  if (auto* paint = dynamic_cast<PaintShader*>(&_blitMaterial->shader()))
    paint->PrepareGlitter(cb::Color32::From(cc), rotation);
  BringIntoView(*this, child);
}

void DrawManager::SetPatterne(const cb::TexturePtr& PatternTex, cb::RectTransform* child) {
  // The texture goes in before the toggle, so the pattern is in place when the tool changes. If
  // the pattern tool is already on, only the texture changes.
  _blitMaterial->SetTexture("_PatterneTex", PatternTex);
  if (PatternToggle) PatternToggle->SetIsOn(true);
  BringIntoView(*this, child);
}

void DrawManager::SetSticker(const cb::TexturePtr& StickerTex, cb::RectTransform* child) {
  _blitMaterial->SetTexture("_StickerTex", StickerTex);
  if (StickerToggle) StickerToggle->SetIsOn(true);
  BringIntoView(*this, child);
}

// Only works out an offset and moves nothing. A view at (10, 0) and a child at (120, -5) give
// (-130, 5); a missing one counts as zero.
cb::Vector2 DrawManager::GetSnapToPositionToBringChildIntoView(cb::ScrollRect* scroll, cb::RectTransform* child) {
  cb::ForceUpdateCanvases(engine());
  cb::RectTransform* view = scroll ? scroll->viewRect() : nullptr;
  cb::Vector3 viewPos = view ? view->transform().localPosition : cb::Vector3{};
  cb::Vector3 childPos = child ? child->transform().localPosition : cb::Vector3{};
  return {-(viewPos.x + childPos.x), -(viewPos.y + childPos.y)};
}

void DrawManager::valideSticker(cb::Vector3 position) {
  const float w = static_cast<float>(TextureDimensions.x), h = static_cast<float>(TextureDimensions.y);
  _blitMaterial->SetVector("_Size", {w, h, 0, 0});
  _blitMaterial->SetFloat("_Offset", 0);
  const float side = static_cast<float>(StickerSize);
  QueueDab(position, side, side, {side, side, 0});
  // The snapshot waits a frame before copying the paint target, so the dab queued above is in the
  // undo step.
  StartRoutine(TakeScreenShots(false));
  PlaySound(Sound::FinishDrawing);
  SpawEffect(position);
}

static cb::Color CentreColour(const cb::TexturePtr& texture) {
  if (!texture) return cb::Color::White();
  return texture->GetPixel(texture->width() / 2, texture->height() / 2).ToColor();
}

void DrawManager::SpawEffect(cb::Vector3 pos) {
  // One effect lives at a time: a quick second stamp removes the first before its 1.5 seconds are
  // up.
  if (effectObject) engine().Destroy(effectObject.get());
  effectObject = nullptr;
  if (!Effect) return;
  cb::GameObject* effect = engine().Instantiate(Effect);
  if (!effect) return;
  effect->transform().SetPosition({pos.x, pos.y, 0});
  effect->transform().localRotationZ = 0;
  // Keep its size on screen at any zoom.
  float unzoomed = CameraZoom::cameraScope.y > 0 ? CameraZoom::cameraScope.y : cam->orthographicSize;
  // Zoomed from a camera size of 5 to 2.5, the effect gets half its scale, which looks the same on
  // screen. With no stored scope the ratio is 1.
  float s = effect->transform().localScale.x * (cam->orthographicSize / unzoomed);
  effect->transform().localScale = {s, s, 0};
  cb::Color colour = _color;
  if (playMode == PlayMode::Sticker) colour = CentreColour(_blitMaterial->GetTexture("_StickerTex"));
  else if (playMode == PlayMode::Pattern) colour = CentreColour(_blitMaterial->GetTexture("_PatterneTex"));
  std::vector<cb::ParticleBurst*> bursts;
  effect->GetComponentsInChildren(bursts, true);
  for (cb::ParticleBurst* burst : bursts) {
    burst->startColor = colour;
    burst->Play();
  }
  effectObject = effect;
  engine().Destroy(effect, 1.5f);
}

// Only enters the zoom; false does nothing. playMode is kept, and the way back to drawing is
// through the tool handlers, which set mode to Draw.
void DrawManager::ZoomMode(bool value) {
  if (value && mode != Mode::Zoom) {
    mode = Mode::Zoom;
    PlaySound(Sound::MagnifyGlass);
  }
}
