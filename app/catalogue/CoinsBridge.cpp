#include "app/catalogue/CoinsBridge.h"

#if __has_include("app/coins/CoinsManager.h")
#include "app/coins/CoinsManager.h"
#define CRAYONBOX_HAS_WALLET 1
#endif

namespace coins {

#ifdef CRAYONBOX_HAS_WALLET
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
#else
void Pay(int, std::function<void()>) {}
void ShowMoreCoinsPanel() {}
void ShowScorePanel(bool) {}
int CurrentScore(int fallback) { return fallback; }
int StartScore(int fallback) { return fallback; }
#endif

}  // namespace coins
