/*
 * A tap through OnClick and a purchase through UnlockByCoins both end in Set, which gives the
 * painter the draw mode, the colour and its plain or glitter kind; OnClick adds the sound, the
 * brush tool and the toggle.
 */
#include "app/canvas/SelectColor.h"

#include "app/canvas/DrawManager.h"
#include "app/shell/SoundManager.h"
#include "app/shell/UnlockList.h"
#include "engine/ui/Toggle.h"

using Sound = SoundManager::Sound;

void SelectColor::OnTap(DrawManager& painter) { painter.mode = Mode::Draw; }

void SelectColor::OnClick() {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  Set();
  PlaySound(Sound::Click2);
  dm->SetTools(ToolsType::Brush);
  if (cb::Toggle* t = toggle()) t->SetIsOn(true);
}

void SelectColor::Set() {
  DrawManager* dm = DrawManager::instance.get();
  if (!dm) return;
  dm->mode = Mode::Draw;
  dm->colorsMode = isGlitter ? ColorsMode::Glitter : ColorsMode::Colors;
  if (isGlitter) dm->SetGlitter(_color, rect());
  else dm->SetColor(_color, rect());
  dm->_color = _color;
}

void SelectColor::Unlock() {
  Locked = false;
  ClearLocks();
  if (cb::Toggle* t = toggle()) t->interactable = true;
}

void SelectColor::UnlockByCoins() {
  // Unlock changes just this swatch's own state, so the purchase is recorded separately in the
  // prefs.
  UnlockList::Append(engine().prefs, UnlockList::ColorToken(ID));
  Unlock();
  engine().log.Info("Unlock : " + std::to_string(ID));
  Set();
}
