/*
 * Passes the button's level to the shared manager; the sound plays even without one.
 */
#include "app/minigames/ShadowSelectLevel.h"

#include "app/minigames/MatchShadowManager.h"
#include "app/shell/SoundManager.h"

void ShadowSelectLevel::OnClick() {
  if (MatchShadowManager::instance) MatchShadowManager::instance->Setup(IdLevel);
  PlaySound(SoundManager::Sound::OpenScene);
}
