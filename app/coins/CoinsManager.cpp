#include "app/coins/CoinsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "app/shell/ActiveActivity.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Persistent.h"
#include "app/shell/SafeArea.h"
#include "app/shell/SoundManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using Sound = SoundManager::Sound;

namespace {

// Six digits fit every counter, and no child earns a million coins at two a move; a stored
// count above it (a damaged or edited store) is read as this, and pay-outs stop there instead
// of overflowing.
constexpr int kMostCoins = 999999;
constexpr float kEntrance = 0.3f;
constexpr float kCoinFlight = 0.7f, kCoinShrink = 0.85f;

int Sane(long long count) { return static_cast<int>(std::clamp<long long>(count, 0, kMostCoins)); }

void ShowCount(cb::Text* label, int count) {
  if (label) label->text = std::to_string(count);
}

void RunCounter(const CoinsManager::SceneCounter& counter, int count) {
  if (counter.owner && counter.update) counter.update(count);
}

bool IsOpen(const cb::GameObject* panel) { return panel && panel->transform().localScale.x > 0; }

}  // namespace

std::optional<int> CoinsManager::ReadStoredScore(cb::PreferenceStore& prefs) {
  if (!prefs.HasKey(keys::Score)) return std::nullopt;
  // Each Get* yields its default for a value of another type: an int is what reads the same
  // with two different defaults.
  int asInt = prefs.GetInt(keys::Score, INT_MIN);
  if (asInt != INT_MIN || prefs.GetInt(keys::Score, INT_MAX) == INT_MIN) return Sane(asInt);
  std::string text = prefs.GetString(keys::Score);
  if (!text.empty()) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (stop == end && ec == std::errc()) return Sane(value);
    if (stop == end && ec == std::errc::result_out_of_range) return *begin == '-' ? 0 : kMostCoins;
    return std::nullopt;
  }
  float asFloat = prefs.GetFloat(keys::Score, NAN);
  if (std::isfinite(asFloat)) return Sane(static_cast<long long>(std::clamp(asFloat, -1.0f, 1e7f)));
  return std::nullopt;
}

void CoinsManager::Awake() { ClaimPersistentInstance(instance, this); }

void CoinsManager::Start() {
  // A second wallet destroys itself in Awake but may still reach its first frame.
  if (instance.get() != this || started_) return;
  started_ = true;
  cb::PreferenceStore& prefs = engine().prefs;
  storeRead_ = prefs.IsRead();
  std::optional<int> stored = ReadStoredScore(prefs);
  CurrentScore = stored ? *stored : Sane(StarScore);
  // Written back as a proper integer unless it already is one, so that every reader of "Score"
  // (the home scene reads it directly) sees the count the wallet holds.
  if (!stored || prefs.GetInt(keys::Score, INT_MIN) != CurrentScore) prefs.SetInt(keys::Score, CurrentScore);
  ShowCount(score, CurrentScore);
  ShowCount(TotalScore, CurrentScore);
  FitSafeArea();
  // Closed until asked for.
  for (cb::GameObject* panel : {GetCoinsPanel, FinalPanel})
    if (panel) panel->transform().localScale = {0, 0, 1};
  if (ParentPanel) ParentPanel->SetActive(false);
}

void CoinsManager::Update() {
  if (!storeRead_ && engine().prefs.IsRead()) CatchUpWithTheStore();
}

void CoinsManager::CatchUpWithTheStore() {
  storeRead_ = true;
  const int earned = unreadEarnings_;
  unreadEarnings_ = 0;
  cb::PreferenceStore& prefs = engine().prefs;
  if (!prefs.UnreadSetsDropped()) return;
  std::optional<int> stored = ReadStoredScore(prefs);
  const int count = Sane(static_cast<long long>(stored ? *stored : Sane(StarScore)) + earned);
  RunCounter(HomeCounter, count);
  RunCounter(CanvasCounter, count);
  SetScore(count);
  ShowCount(score, count);
}

void CoinsManager::FitSafeArea() {
  if (auto* platform = engine().GetService<cb::Platform>()) safearea::Fit(*platform, {SafeArea});
}

void CoinsManager::SetScore(int value) {
  CurrentScore = value;
  ShowCount(TotalScore, value);
  engine().prefs.SetInt(keys::Score, value);
}

void CoinsManager::Show(int price, std::function<void()> callBack) {
  action = nullptr;
  // A negative price from damaged content must not pay the child.
  itemPrice = std::max(price, 0);
  if (callBack) action = std::move(callBack);
  Get();
}

void CoinsManager::Get() {
  if (CurrentScore < itemPrice) {
    ShowAdCoinsPanel();
    return;
  }
  int count = CurrentScore - itemPrice;
  RunCounter(HomeCounter, count);
  RunCounter(CanvasCounter, count);
  // The coins and what they buy (the unlock stores its token) are kept together or not at all:
  // a kill between the two never takes the coins and leaves the item priced.
  cb::PreferenceStore::Batch purchase(engine().prefs);
  SetScore(count);
  PlaySound(Sound::BuyItem);
  // One payment runs its unlock once: a second Get without a new Show finds nothing to pay for.
  itemPrice = 0;
  std::function<void()> unlock = std::move(action);
  action = nullptr;
  if (unlock) unlock();
}

void CoinsManager::AddCoin(int num) {
  cb::Engine& e = engine();
  if (CoinIcon && TotalScore) {
    cb::Vector2 pointer;
    if (const cb::Input* input = cb::GetInput(e)) pointer = input->pointerPosition();
    cb::Canvas* canvas = gameObject().GetComponentInParent<cb::Canvas>();
    cb::Vector3 from = canvas ? canvas->ScreenToWorld(pointer) : cb::Vector3{pointer.x, pointer.y, 0};
    if (cb::GameObject* coin = e.Instantiate(CoinIcon, &gameObject())) {
      coin->SetActive(false);
      coin->transform().localScale = {1, 1, 1};
      cb::Ref<cb::GameObject> flying = coin;
      auto land = [flying, &e] {
        if (flying) e.Destroy(flying.get());
      };
      cb::Vector3 to = TotalScore->transform().position();
      if (auto* rect = coin->GetComponent<cb::RectTransform>()) {
        // A laid-out element keeps its place by its anchored position, which the layout pass
        // applies every frame: move that, by the distance between the points in the parent.
        const cb::Transform& parent = gameObject().transform();
        cb::Vector2 here = coin->transform().localPosition.xy();
        cb::Vector2 anchored = rect->anchoredPosition();
        auto place = [&](cb::Vector3 world) { return anchored + (parent.InverseTransformPoint(world).xy() - here); };
        rect->SetAnchoredPosition(place(from));
        cb::TweenAnchorPos(*rect, place(to), kCoinFlight).OnComplete(land);
      } else {
        coin->transform().SetPosition(from);
        e.tweens.Move(coin->transform(), to, kCoinFlight).OnComplete(land);
      }
      coin->SetActive(true);
      e.tweens.Scale(coin->transform(), 0.0f, kCoinShrink);
    }
  }
  // The counters change now, before the coin lands.
  if (!storeRead_) unreadEarnings_ = Sane(static_cast<long long>(unreadEarnings_) + num);
  WinScore = Sane(static_cast<long long>(WinScore) + num);
  SetScore(Sane(static_cast<long long>(CurrentScore) + num));
}

void CoinsManager::OpenPanel(cb::GameObject* panel) {
  if (ParentPanel) ParentPanel->SetActive(true);
  if (!panel) return;
  cb::Transform& t = panel->transform();
  t.localScale = {0, 0, 1};
  t.localRotationZ = 180;
  engine().tweens.Scale(t, 1.0f, kEntrance);
  engine().tweens.RotateZ(t, 0, kEntrance).SetEase(cb::Ease::OutBack);
}

void CoinsManager::ShowAdCoinsPanel() {
  if (IsOpen(FinalPanel)) return;
  if (activity::Get(Activity::Canvas)) ShowScorePanel(true);
  PlaySound(Sound::Click);
  ShowCount(score, CurrentScore);
  ShowCount(TotalScore, CurrentScore);
  OpenPanel(GetCoinsPanel);
}

void CoinsManager::ShowFinalPanel() {
  PlaySound(Sound::Win);
  ShowCount(WinScoreText, WinScore);
  OpenPanel(FinalPanel);
}

void CoinsManager::ShowScorePanel(bool value) {
  if (!ScorePanel) return;
  PlaceScorePanel(value && activity::Get(Activity::Canvas));
  ScorePanel->SetActive(value);
}

void CoinsManager::PlaceScorePanel(bool overCanvas) {
  auto* rect = ScorePanel->GetComponent<cb::RectTransform>();
  if (!rect) return;
  if (!scorePanelHome_)
    scorePanelHome_ = Placement{rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(), rect->sizeDelta()};
  const Placement& home = *scorePanelHome_;
  rect->Set(home.anchorMin, home.anchorMax, home.pivot, home.position, home.size);
  ScorePanel->transform().localScale = {1, 1, 1};
  // The canvas's counter may lie anywhere and be of another scale: the strip keeps its shape and
  // is scaled onto it.
  cb::RectTransform* parent = rect->parentRect();
  cb::RectTransform* counter = CanvasCounter.owner ? CanvasCounter.place.get() : nullptr;
  cb::Rect screen;
  cb::Vector2 lo, hi;
  if (!overCanvas || !parent || !counter || home.size.x <= 0 || !counter->GetScreenRect(screen) ||
      !parent->ScreenPointToLocalPoint({screen.x, screen.y}, lo) ||
      !parent->ScreenPointToLocalPoint({screen.xMax(), screen.yMax()}, hi))
    return;
  const cb::Rect box = parent->rect();
  rect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {(lo.x + hi.x) / 2 - box.x, (lo.y + hi.y) / 2 - box.y}, home.size);
  const float scale = (hi.x - lo.x) / home.size.x;
  ScorePanel->transform().localScale = {scale, scale, 1};
}

void CoinsManager::ClosePanels(bool finalToo) {
  for (cb::GameObject* panel : {GetCoinsPanel, finalToo ? FinalPanel : nullptr}) {
    if (!panel) continue;
    // An entrance still running would grow the panel back after it was closed.
    engine().tweens.Kill(*panel);
    panel->transform().localScale = {0, 0, 1};
    panel->transform().localRotationZ = 0;
  }
  if (ParentPanel) ParentPanel->SetActive(false);
}

void CoinsManager::CloseGetScorePanel() {
  PlaySound(Sound::Close);
  if (activity::Get(Activity::Canvas)) ShowScorePanel(false);
  ClosePanels(false);
}

namespace {

// Ends a finished mini-game through the hook `which` of whichever game is running.
void EndMiniGame(std::function<void()> ActivityHooks::*which) {
  for (Activity game : {Activity::ColoringByNumbers, Activity::Shadow})
    if (ActivityHooks* hooks = activity::Get(game); hooks && hooks->*which) (hooks->*which)();
}

}  // namespace

void CoinsManager::BackToHome() {
  PlaySound(Sound::Close);
  ClosePanels(true);
  WinScore = 0;
  EndMiniGame(&ActivityHooks::backToList);
}

void CoinsManager::ReplayMiniGame() {
  PlaySound(Sound::Close);
  ClosePanels(true);
  WinScore = 0;
  EndMiniGame(&ActivityHooks::replay);
}

namespace {

// The way into a mini-game from a panel: through the canvas's own exit, which stores the
// artwork, when the canvas is running; nothing when that game is already running; else the loader.
void PlayMiniGame(cb::Engine& engine, std::function<void()> ActivityHooks::*canvasExit, Activity game,
                  const char* scene) {
  if (ActivityHooks* canvas = activity::Get(Activity::Canvas)) {
    if (auto& exit = canvas->*canvasExit) exit();
    return;
  }
  if (activity::Get(game)) return;
  if (DisablePanel::instance) DisablePanel::instance->LoadScene(scene, false);
  else engine.scenes.LoadScene(scene);
}

}  // namespace

void CoinsManager::PlayColoringByNumber() {
  PlaySound(Sound::OpenCategory);
  ClosePanels(true);
  PlayMiniGame(engine(), &ActivityHooks::backToMiniGame1, Activity::ColoringByNumbers, scenes::ColoringByNumbers);
}

void CoinsManager::PlayShadow() {
  PlaySound(Sound::OpenCategory);
  ClosePanels(true);
  PlayMiniGame(engine(), &ActivityHooks::backToMiniGame2, Activity::Shadow, scenes::Shadow);
}
