// Folder app/coins, the floor above shell: the coin wallet and its panels. Includes shell and
// engine/ only; an activity it must call (replay, back to the list) is reached through
// ActiveActivity.
//
// The coin wallet: one for the whole run, on a persistent object made with the start-up overlay.
// It holds the count (stored under "Score"), takes prices (Show/Get), pays out with a flying coin
// (AddCoin), and owns two pop-up panels on one backdrop: the more-coins panel, which leads to the
// mini-games, and the final panel of a finished mini-game. Panels are closed by scale zero.
//
// The activities above this floor are reached only through the hooks they register in
// app/shell/ActiveActivity.h and through the scene counters below; what is not running is skipped.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Engine.h"

namespace cb {
class RectTransform;
class Text;
}  // namespace cb

class CoinsManager final : public cb::Component {
 public:
  static inline cb::Ref<CoinsManager> instance;

  // Editor values and scene references.
  int StarScore = 60;
  cb::Text* score = nullptr;       // the more-coins panel's count, refreshed when it opens
  cb::Text* TotalScore = nullptr;  // the wallet's own counter, refreshed at every change
  cb::ObjectTemplate CoinIcon;     // the coin that flies to TotalScore on a pay-out
  cb::GameObject* ScorePanel = nullptr;
  cb::RectTransform* SafeArea = nullptr;
  cb::GameObject* GetCoinsPanel = nullptr;
  cb::GameObject* FinalPanel = nullptr;
  cb::Text* WinScoreText = nullptr;
  cb::GameObject* ParentPanel = nullptr;

  // Coins paid out since the final panel last closed through BackToHome or ReplayMiniGame.
  int WinScore = 0;
  int CurrentScore = 0;
  int itemPrice = 0;
  std::function<void()> action;

  // A scene's own coin counter (the home scene's, the canvas's), refreshed after a payment. Its
  // coordinator sets it when it starts; a counter whose owner has gone is skipped. `place` is
  // where it stands: over the canvas, the wallet lights its own strip up exactly there.
  struct SceneCounter {
    cb::Ref<cb::Component> owner;
    std::function<void(int)> update;
    cb::Ref<cb::RectTransform> place;
  };
  SceneCounter HomeCounter, CanvasCounter;

  void Awake() override;
  void Start() override;
  // Only while the store is still unread (another program has held it since the start).
  void Update() override;

  // Takes `price` and runs `callBack` once, or, without enough coins, opens the more-coins panel.
  void Show(int price, std::function<void()> callBack);
  void Get();
  // Pays out `num` coins: the counters change now, a coin flies to TotalScore for 0.7 s.
  void AddCoin(int num);
  void ShowAdCoinsPanel();
  void ShowFinalPanel();
  void ShowScorePanel(bool value);

  // The panels' buttons.
  void CloseGetScorePanel();
  void BackToHome();
  void ReplayMiniGame();
  void PlayColoringByNumber();
  void PlayShadow();

  // The stored count as the wallet reads it at start: an int, or text holding one; a negative
  // count reads as 0. Empty when "Score" is absent or holds nothing usable.
  static std::optional<int> ReadStoredScore(cb::PreferenceStore& prefs);

 private:
  void SetScore(int value);
  void OpenPanel(cb::GameObject* panel);
  void ClosePanels(bool finalToo);
  void FitSafeArea();
  // The store could not be read when the wallet started: the count is the starting balance until
  // it is. If the store's values then win over what this run set (see PreferenceStore.h), the
  // count becomes the stored one plus the coins paid out meanwhile; a purchase of that time goes
  // with its token, which the store's values drop too.
  void CatchUpWithTheStore();
  bool started_ = false;
  bool storeRead_ = true;
  int unreadEarnings_ = 0;
  // Puts ScorePanel over the canvas's counter, or back where the layout put it.
  void PlaceScorePanel(bool overCanvas);
  struct Placement {
    cb::Vector2 anchorMin, anchorMax, pivot, position, size;
  };
  std::optional<Placement> scorePanelHome_;
};
