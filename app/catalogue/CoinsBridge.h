// The wallet as the book uses it: take a price, open the more-coins panel, the coins held.
#pragma once

#include <functional>

namespace coins {
// Takes `price` and runs `paid` when the coins suffice; otherwise opens the more-coins panel.
void Pay(int price, std::function<void()> paid);
void ShowMoreCoinsPanel();
void ShowScorePanel(bool value);
// The coins held now; `fallback` when there is no wallet.
int CurrentScore(int fallback);
// The balance a first run starts with.
int StartScore(int fallback);
}  // namespace coins
