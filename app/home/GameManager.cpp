#include "app/home/GameManager.h"

#include "app/shell/DisablePanel.h"
#include "app/shell/SoundManager.h"

void GameManager::Start() {
  if (SoundManager::instance) SoundManager::instance->Setup(SoundButton);
  if (DisablePanel::instance) DisablePanel::instance->StopLoading();
}
