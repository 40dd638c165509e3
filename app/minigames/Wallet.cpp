/*
 * Tests for the coins manager anew at every call and keeps no pointer, so callers need no set-up
 * or order of calls.
 */
#include "app/minigames/Wallet.h"

#include "app/coins/CoinsManager.h"

namespace minigames {

void AddCoins(int num) {
  if (CoinsManager::instance) CoinsManager::instance->AddCoin(num);
}

void ShowFinalPanel() {
  if (CoinsManager::instance) CoinsManager::instance->ShowFinalPanel();
}

void ShowScorePanel(bool value) {
  if (CoinsManager::instance) CoinsManager::instance->ShowScorePanel(value);
}

}  // namespace minigames
