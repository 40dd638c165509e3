#include "app/minigames/Wallet.h"

namespace minigames {

void AddCoins(int) {}
void ShowFinalPanel() {}
void ShowScorePanel(bool) {}

}  // namespace minigames
