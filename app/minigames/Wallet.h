// The mini-games reach the wallet only through here: it may be missing (a test of one scene, a
// start straight into a game), and then nothing is paid or shown.
#pragma once

namespace minigames {

// A finished picture or level is shown this long, with its sound, before the final panel
// covers it: the child sees what they made.
inline constexpr float kFinishedSeconds = 1.0f;

void AddCoins(int num);
void ShowFinalPanel();
void ShowScorePanel(bool value);

}  // namespace minigames
