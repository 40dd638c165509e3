/*
 * Forwards each call to the wallet's current instance, looked up anew every time. Without one, the
 * actions do nothing, so `paid` never runs, and the two score readers return the caller's
 * `fallback`.
 */
#include "app/catalogue/CoinsBridge.h"

#include "app/coins/CoinsManager.h"

namespace coins {

void Pay(int price, std::function<void()> paid) {
  if (CoinsManager::instance) CoinsManager::instance->Show(price, std::move(paid));
}
void ShowMoreCoinsPanel() {
  if (CoinsManager::instance) CoinsManager::instance->ShowAdCoinsPanel();
}
void ShowScorePanel(bool value) {
  if (CoinsManager::instance) CoinsManager::instance->ShowScorePanel(value);
}
int CurrentScore(int fallback) { return CoinsManager::instance ? CoinsManager::instance->CurrentScore : fallback; }
int StartScore(int fallback) { return CoinsManager::instance ? CoinsManager::instance->StarScore : fallback; }

}  // namespace coins
