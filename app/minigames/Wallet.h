// The mini-games reach the wallet only through here: it may be missing (a test of one scene, a
// start straight into a game), and then nothing is paid or shown.
#pragma once

namespace minigames {

void AddCoins(int num);
void ShowFinalPanel();
void ShowScorePanel(bool value);

}  // namespace minigames
