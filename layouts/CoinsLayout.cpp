// The wallet's persistent object: its own overlay canvas (above every scene, below the loading
// panel) with the safe-area container, the backdrop holding the more-coins panel and the final
// panel, the counter strip, and the flying coin's template. Built once with the start-up overlay.
#include "app/coins/CoinsManager.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {

constexpr int kWalletOrder = 50;
const Color kCountColour{0.45f, 0.25f, 0.02f, 1};

cb::ObjectTemplate FlyingCoin() {
  return [](cb::Engine& engine, GameObject* parent) {
    cb::Image* coin = Picture(engine, "CoinIcon", parent, Center, {}, {120, 120}, Art(engine, "UI/coin.png"));
    coin->raycastTarget = false;
    return &coin->gameObject();
  };
}

// The strip with a coin and the count, right of the top centre, in the mini-games' top bar (200
// units of their canvas, which is never smaller than this one's, so the strip stays inside it).
// Over the canvas it lies exactly on the canvas's own counter, which it lights up above the
// backdrop.
void BuildScoreStrip(cb::Engine& engine, GameObject* safe, CoinsManager& wallet) {
  cb::Image* strip = Picture(engine, "ScorePanel", safe, Top, {250, -48}, {280, 104}, Art(engine, "UI/coin_strip.png"));
  strip->raycastTarget = false;
  GameObject* o = &strip->gameObject();
  Picture(engine, "Coin", o, Left, {4, 2}, {92, 92}, Art(engine, "UI/coin.png"))->raycastTarget = false;
  cb::Text* total = Label(engine, "TotalScore", o, Stretch, {44, 2}, {-104, 0}, "0", 52, kCountColour);
  wallet.TotalScore = total;
  wallet.ScorePanel = o;
  o->SetActive(false);
}

GameObject* Card(cb::Engine& engine, const char* name, GameObject* parent, Vector2 size, const char* art) {
  cb::RectTransform* panel = Rect(engine, name, parent, Center, {0, 0}, size);
  Picture(engine, "Card", &panel->gameObject(), Stretch, {}, {}, Art(engine, art));
  return &panel->gameObject();
}

// The more-coins panel: the count on top, and the two games that pay coins as big pictures.
void BuildGetCoinsPanel(cb::Engine& engine, GameObject* backdrop, CoinsManager& wallet) {
  GameObject* panel = Card(engine, "GetCoinsPanel", backdrop, {940, 960}, "UI/coins_panel.png");
  Picture(engine, "Coin", panel, Top, {-100, -66}, {150, 150}, Art(engine, "UI/coin.png"))->raycastTarget = false;
  wallet.score = Label(engine, "score", panel, Top, {120, -72}, {240, 140}, "0", 96, kCountColour);
  wallet.score->alignment = cb::TextAlign::MiddleLeft;
  Wiring wiring = Wiring::Overlay(engine);
  wiring.Click(PictureButton(engine, "CloseGetScorePanel", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-70, -70}, {150, 150},
                             Art(engine, "UI/close.png"), nullptr),
               &wallet, CB_METHOD(CoinsManager, CloseGetScorePanel));
  wiring.Click(PictureButton(engine, "PlayColoringByNumber", panel, Center, {-218, -70}, {400, 560},
                             Art(engine, "UI/game_numbers.png"), nullptr),
               &wallet, CB_METHOD(CoinsManager, PlayColoringByNumber));
  wiring.Click(PictureButton(engine, "PlayShadow", panel, Center, {218, -70}, {400, 560}, Art(engine, "UI/game_shadow.png"),
                             nullptr),
               &wallet, CB_METHOD(CoinsManager, PlayShadow));
  wallet.GetCoinsPanel = panel;
}

// The end of a mini-game: the coins won, home and play again.
void BuildFinalPanel(cb::Engine& engine, GameObject* backdrop, CoinsManager& wallet) {
  GameObject* panel = Card(engine, "FinalPanel", backdrop, {900, 980}, "UI/final_panel.png");
  // The count starts a clear gap right of the coin, whatever its number of digits.
  Picture(engine, "Coin", panel, Center, {-150, -20}, {200, 200}, Art(engine, "UI/coin.png"))->raycastTarget = false;
  wallet.WinScoreText = Label(engine, "WinScoreText", panel, Center, {150, -20}, {300, 180}, "0", 130, kCountColour);
  wallet.WinScoreText->alignment = cb::TextAlign::MiddleLeft;
  Wiring wiring = Wiring::Overlay(engine);
  wiring.Click(PictureButton(engine, "BackToHome", panel, Bottom, {-170, 110}, {200, 200}, Art(engine, "UI/home.png"), nullptr),
               &wallet, CB_METHOD(CoinsManager, BackToHome));
  wiring.Click(PictureButton(engine, "ReplayMiniGame", panel, Bottom, {170, 110}, {200, 200}, Art(engine, "UI/replay.png"),
                             nullptr),
               &wallet, CB_METHOD(CoinsManager, ReplayMiniGame));
  wallet.FinalPanel = panel;
}

}  // namespace

void BuildCoinsManager(cb::Engine& engine) {
  cb::Canvas* canvas = PersistentCanvas(engine, "CoinsManager", kWalletOrder);
  GameObject* root = &canvas->gameObject();
  auto* wallet = root->AddComponent<CoinsManager>();
  wallet->StarScore = 60;  // two of the cheaper items, or one dear one
  wallet->CoinIcon = FlyingCoin();

  cb::RectTransform* safe = Rect(engine, "SafeArea", root, Stretch);
  wallet->SafeArea = safe;
  // The backdrop catches every tap while a panel is open; it reaches past the safe area so that
  // it also dims the screen's edges.
  cb::Image* backdrop = Picture(engine, "ParentPanel", &safe->gameObject(), Stretch, {}, {600, 600}, nullptr,
                                Color{0.05f, 0.08f, 0.2f, 0.6f});
  GameObject* back = &backdrop->gameObject();
  BuildGetCoinsPanel(engine, back, *wallet);
  BuildFinalPanel(engine, back, *wallet);
  wallet->ParentPanel = back;
  // After the backdrop, so the strip shows above it.
  BuildScoreStrip(engine, &safe->gameObject(), *wallet);
  for (GameObject* panel : {wallet->GetCoinsPanel, wallet->FinalPanel}) panel->transform().localScale = {0, 0, 1};
  back->SetActive(false);
}

}  // namespace layout
