/*
 * Turns finger movement into neon strokes and runs the page around them: picture, swatches, undo
 * and screen capture. Update reads the pointer each frame; a press makes a pair of lines through
 * CreateLine, later frames feed both lines the same points, and release or a control under the
 * pointer lets the pair go. The strokes are the children of this object, so undo and clear work on
 * that list alone, and CountOrder follows it as the drawing order. While isProcessing is set, from
 * the start of a capture until BackToDraw, no drawing happens.
 */
#include "app/glow/LineCreator.h"

#include "app/catalogue/ImageManager.h"
#include "app/glow/SetGlowColor.h"
#include "app/share/ShareManager.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/SafeArea.h"
#include "app/shell/SoundManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void LineCreator::Awake() { instance = this; }

// Clears the shared reference only while it still points here, so a successor that has already
// taken it in Awake keeps it.
void LineCreator::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void LineCreator::Start() {
  ShowPicture();
  ResizeArea();
  // Must come before BuildSwatches, which indexes PaintColors for every swatch after the first.
  GeneratColor();
  BuildSwatches();
}

void LineCreator::ShowPicture() {
  if (!DrawImage) return;
  // The dark page is set first, so each early return below leaves something to draw on.
  DrawImage->texture = nullptr;
  DrawImage->color = EmptyBackground;
  if (!ImageManager::instance) return;
  const auto& list = ImageManager::instance->_GlowImages;
  const int index = Globale::GlowImageSelected;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine().log.Info("Glow picture " + std::to_string(index) + " is not in the catalogue");
    return;
  }
  // Shown before its pixels are read: they follow at the next frame, decoded on another thread,
  // so opening the page waits for no PNG.
  cb::TexturePtr picture = list[static_cast<size_t>(index)].GlowImage.LoadShown(engine());
  if (!picture) {
    // A plain dark page still takes strokes.
    engine().log.Info("Could not read the glow picture " + list[static_cast<size_t>(index)].GlowImage.path);
    return;
  }
  DrawImage->texture = picture;
  // White replaces the dark background colour, which would otherwise stay on the image as its
  // tint.
  DrawImage->color = cb::Color::White();
}

void LineCreator::ResizeArea() {
  const cb::Platform& platform = engine().Get<cb::Platform>();
  safearea::Fit(platform, {Area});
  safearea::Fit(platform, mSafeArea);
}

// Splits the hue circle into six sectors of 60 degrees: c is the strongest channel, x the one
// rising or falling, m the grey added to all three. Hue 90 at full s and v lies in sector 1 with x
// = 0.5, giving (0.5, 1, 0). A negative hue wraps, so -30 is read as 330; a sum that rounds up to
// 360 falls to the default case with x = 0, which is still red.
cb::Color LineCreator::HsvToRgb(float h, float s, float v) {
  h = std::fmod(h, 360.0f);
  if (h < 0) h += 360;
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0f)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

cb::Color LineCreator::RandomColor() {
  const float hue = engine().random.Range(0.0f, 360.0f);
  const float value = engine().random.Range(0.5f, 1.0f);
  return HsvToRgb(hue, 1, value);
}

// Entry 0 stays transparent, as its swatch stands for the gradient. Entries 1 to 29 step the hue
// by 12 degrees, from 0 to 336 (entry 6 is 60, yellow), and entry 30 is white.
void LineCreator::GeneratColor() {
  PaintColors.assign(PaletteSize, cb::Color{0, 0, 0, 0});
  for (int k = 1; k <= 29; ++k) PaintColors[static_cast<size_t>(k)] = HsvToRgb(12.0f * (k - 1), 1, 1);
  PaintColors[30] = cb::Color::White();
}

void LineCreator::BrushMode() { Tools = ::Tools::Brush; }

void LineCreator::ChangeColor() {
  Tools = ::Tools::Brush;
  useGradiantColor = false;
  m_RandomColor = false;
  // Picked once here and kept for the strokes that follow, unlike _RandomColor, which makes
  // CreateLine pick anew at each press.
  m_Color = RandomColor();
}

void LineCreator::_GradientColor() {
  Tools = ::Tools::Brush;
  useGradiantColor = true;
  m_RandomColor = false;
}

void LineCreator::_RandomColor() {
  Tools = ::Tools::Brush;
  useGradiantColor = false;
  m_RandomColor = true;
}

// Takes the last child, the newest stroke, together with its core and further pieces, which lie
// under it. With three strokes CountOrder falls to 2, so the next press draws at 3 again.
void LineCreator::Undo() {
  PlaySound(SoundManager::Sound::Click);
  const size_t c = gameObject().childCount();
  if (c == 0) return;
  engine().Destroy(gameObject().child(c - 1));
  CountOrder = static_cast<int>(c) - 1;
}

void LineCreator::Clear() {
  PlaySound(SoundManager::Sound::Click);
  // Walks by rising index, so it relies on Destroy leaving the children in their places until the
  // loop is over.
  for (size_t i = 0; i < gameObject().childCount(); ++i) engine().Destroy(gameObject().child(i));
  CountOrder = 0;
}

// Drops only the references; the drawn lines stay as children of this object.
void LineCreator::ForgetActiveStroke() {
  activeLine = nullptr;
  activeLine2 = nullptr;
  activeStroke_ = nullptr;
}

cb::Vector2 LineCreator::PointerPosition() const {
  return engine().Get<cb::Input>().pointerPosition();
}

bool LineCreator::PointerOverUi() const {
  if (!eventSystem) return false;
  // A selected control counts as being over the UI wherever the pointer is.
  if (eventSystem->currentSelectedGameObject()) return true;
  hits_.clear();
  eventSystem->RaycastAll(PointerPosition(), hits_);
  return !hits_.empty();
}

void LineCreator::Update() {
  if (isProcessing) return;
  if (PointerOverUi()) {
    // A drag that crosses a control ends its stroke there; drawing resumes only with a new press,
    // since only a press makes a first line.
    ForgetActiveStroke();
    return;
  }
  const cb::Input& input = engine().Get<cb::Input>();
  bool down, up;
  if (input.touchCount() > 0) {
    const cb::TouchPhase phase = input.GetTouch(0).phase;
    down = phase == cb::TouchPhase::Began;
    up = phase == cb::TouchPhase::Ended || phase == cb::TouchPhase::Canceled;
  } else {
    down = input.GetMouseButtonDown(0);
    up = input.GetMouseButtonUp(0);
  }
  if (down) {
    // Raised before CreateLine, which takes it as the sorting order, so a later stroke gets a
    // higher one.
    ++CountOrder;
    if (Tools == ::Tools::Brush) CreateLine();
  }
  if (up) {
    ForgetActiveStroke();
    return;
  }
  Line* glow = activeLine.get();
  Line* white = activeLine2.get();
  if (!glow || !white || !mainCamera) return;
  const cb::Vector2 screen = PointerPosition();
  cb::Vector3 world = mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
  // Strokes lie in the plane z = 0, whatever depth the camera gives the point.
  world.z = 0;
  if (glow->points.size() >= MaxStrokePoints && activeStroke_) {
    // Carry on in a new piece of the same stroke from where this one ends, the two meeting edge
    // to edge; the press is still one stroke, so the count stays.
    const cb::Vector3 from = glow->points.back();
    for (Line* l : {glow, white})
      if (l->lineRenderer) l->lineRenderer->capEnd = false;
    CreateLine(activeStroke_.get());
    for (cb::Ref<Line>* l : {&activeLine, &activeLine2})
      if (Line* line = l->get(); line && line->lineRenderer) line->lineRenderer->capStart = false;
    // CreateLine has replaced the active pair, so the pointers read before it still mean the
    // finished piece.
    glow = activeLine.get();
    white = activeLine2.get();
    if (!glow || !white) return;
    // The old end point is the new piece's first; without it a gap would show between that point
    // and the finger's present one.
    glow->UpdateLine(from, true, useBezier, Scale);
    white->UpdateLine(from, true, useBezier, Scale);
  }
  glow->UpdateLine(world, true, useBezier, Scale);
  white->UpdateLine(world, true, useBezier, Scale);
}

void LineCreator::CreateLine(cb::GameObject* stroke) {
  if (!LinePrefab) return;
  cb::GameObject* glowObject = engine().Instantiate(LinePrefab, stroke ? stroke : &gameObject());
  cb::GameObject* whiteObject = engine().Instantiate(LinePrefab, glowObject);
  if (!glowObject || !whiteObject) return;
  if (!stroke) activeStroke_ = glowObject;
  glowObject->name = "Glow line " + std::to_string(CountOrder);
  whiteObject->name = "White line " + std::to_string(CountOrder);
  Line* glow = glowObject->GetComponent<Line>();
  Line* white = whiteObject->GetComponent<Line>();
  activeLine = glow;
  activeLine2 = white;
  // Chosen for the first piece only, so a long random-colour stroke does not change colour where
  // it is split.
  if (!stroke) strokeColour_ = m_RandomColor ? RandomColor() : m_Color;
  const cb::Color colour = strokeColour_;
  if (cb::LineRenderer* r = glow ? glow->lineRenderer : nullptr) {
    if (useGradiantColor) {
      r->SetGradient(Gradient);
    } else {
      r->SetColors(colour, colour);
    }
    r->sortingOrder = CountOrder;
    r->startWidth = r->endWidth = LineWith;
    r->material = GlowMaterial;
    glowObject->layer = GlowLayer;
  }
  // The core shares the glow's order, width and material; its colour and layer set it apart.
  if (cb::LineRenderer* r = white ? white->lineRenderer : nullptr) {
    r->SetColors(cb::Color::White(), cb::Color::White());
    r->sortingOrder = CountOrder;
    r->startWidth = r->endWidth = LineWith;
    r->material = GlowMaterial;
    whiteObject->layer = WhiteLayer;
  }
}

void LineCreator::BackScene() {
  PlaySound(SoundManager::Sound::Close);
  // Set before the load is asked for, so the next scene finds it already raised.
  Globale::isGlow = true;
  if (DisablePanel::instance) DisablePanel::instance->LoadScene(scenes::Game, false);
}

void LineCreator::ShowSharePanel() {
  PlaySound(SoundManager::Sound::Valide);
  if (isProcessing) return;  // a capture is already under way or shown
  StartRoutine(Capture());
}

cb::Routine LineCreator::Capture() {
  isProcessing = true;
  // Hidden before the frame is drawn, and the share panel is shown only after the capture, so
  // neither panel is in the picture.
  if (MainPanel) MainPanel->SetActive(false);
  co_await cb::EndOfFrame();
  screenshotTexture = engine().Get<cb::Renderer>().CaptureFrame();
  screenshotTexture->name = "Glow screenshot";
  if (ShareManager::instance) ShareManager::instance->SharedTexture = screenshotTexture;
  if (SharePanel) SharePanel->SetActive(true);
}

void LineCreator::SaveScreenShots() {
  if (ShareManager::instance) ShareManager::instance->SaveToGallery();
}

void LineCreator::ShareScreenShots() {
  if (ShareManager::instance) ShareManager::instance->ShareYourArt(true);
}

void LineCreator::BackToDraw() {
  PlaySound(SoundManager::Sound::Close);
  if (SharePanel) SharePanel->SetActive(false);
  if (MainPanel) MainPanel->SetActive(true);
  if (SaveButon) SaveButon->SetActive(true);
  isProcessing = false;
  // The share manager may still point at the capture; it is the scene's to let go.
  if (ShareManager::instance && ShareManager::instance->SharedTexture == screenshotTexture)
    ShareManager::instance->SharedTexture = nullptr;
  screenshotTexture = nullptr;
}

void LineCreator::BuildSwatches() {
  if (!Pen || !PenParent || !PenParent->content) return;
  cb::RectTransform& content = *PenParent->content;
  constexpr float gap = 30;
  // A strip that scrolls sideways holds one row; a grid (a column beside the picture that scrolls
  // up and down) PenColumns a row.
  const bool grid = PenColumns > 0;
  const int columns = grid ? PenColumns : PaletteSize;
  for (int i = 0; i < PaletteSize; ++i) {
    cb::GameObject* swatch = engine().Instantiate(Pen, &content.gameObject());
    if (!swatch) return;
    swatch->name = "Pen_" + std::to_string(i);
    auto* r = swatch->GetComponent<cb::RectTransform>();
    auto* select = swatch->GetComponent<SetGlowColor>();
    if (!r || !select) continue;
    const float w = r->rect().width;
    if (i == 0) {
      // Rounds up so that a part-filled last row gets its height: 31 swatches in 4 columns make 8
      // rows, and with w = 100 the content is 130 * 8 + 30 = 1070 high. The size is set at the
      // first swatch because the positions below are worked out from the content's rectangle.
      const int rows = (PaletteSize + columns - 1) / columns;
      if (grid) content.SetSizeDelta({0, (w + gap) * rows + gap});
      else content.SetSizeDelta({(w + gap) * PaletteSize + gap, 0});
    }
    if (select->TopPen) {
      if (i > 0) {
        select->TopPen->color = PaintColors[static_cast<size_t>(i)];
      } else {
        // The gradient swatch has no single colour: its tint is made clear and its first child
        // shown instead.
        select->TopPen->color = cb::Color{1, 1, 1, 0};
        if (select->TopPen->gameObject().childCount() > 0) select->TopPen->gameObject().child(0)->SetActive(true);
      }
    }
    if (grid) {
      const int column = i % columns, row = i / columns;
      const float H = content.rect().height;
      // Offsets count from the content's centre. With 4 columns and w = 100, column 0 stands at
      // -1.5 * 130 = -195, and row 0 has its top edge one gap below the content's top; w serves as
      // the height too.
      r->SetAnchoredPosition({(column - (columns - 1) / 2.0f) * (w + gap), H / 2 - gap - w / 2 - row * (w + gap)});
    } else {
      const float C = content.rect().width;
      // With w = 100 the strip is 4060 wide, so swatch 0 stands at 30 - 2030 + 50 = -1950 and
      // swatch 30 at 1950, one gap from either end.
      r->SetAnchoredPosition({(w + gap) * i + gap - C / 2 + w / 2, 0});
    }
    // Chosen once it stands in its place, which is where it settles back to.
    if (i == 0) {
      select->isGradiant = true;
      select->Set_Color();
    }
  }
}
