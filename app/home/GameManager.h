// Folder app/home, the top floor: the home scene's coordinator and its more-games views.
// Includes catalogue, share, promo, coins, shell and engine/, never canvas, glow or minigames.
//
// The home scene's coordinator: the mode page, the colouring book with its category pages, the
// glow book, the corner buttons, the settings, more-games and welcome panels, and the coin
// counter. It places the screen by where the child comes back from and fits the layout into the
// display's safe area. The tiles and toggles reach it through the book hooks it sets.
#pragma once

#include <string>
#include <vector>

#include "app/catalogue/BookHooks.h"
#include "app/shell/AnimatedButton.h"
#include "engine/core/Engine.h"

namespace cb {
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
}  // namespace cb

class MoreGameManager;

class GameManager final : public cb::Component {
 public:
  static inline cb::Ref<GameManager> instance;

  cb::ObjectTemplate ImagePrefab;   // a picture tile
  cb::ObjectTemplate GlowPrefab;    // a glow tile
  cb::ScrollRect* scrollImages = nullptr;
  int SelectedCategoryID = 0;
  bool NoCrossPromoTiles = false;
  cb::GameObject* ModePanel = nullptr;
  cb::GameObject* GroupImagePanel = nullptr;
  cb::GameObject* MoreGamePanel = nullptr;
  cb::GameObject* ImageParent = nullptr;
  cb::ObjectTemplate CategoryPrefab;  // a category page
  cb::GameObject* GlowImageParent = nullptr;
  cb::GameObject* CategoriesPanel = nullptr;
  std::vector<cb::RectTransform*> mSafeArea;
  cb::RectTransform* MainCanvas = nullptr;
  cb::RectTransform* CustomSize = nullptr;
  // How far the list area keeps from the safe area's edges, in canvas units: room for the
  // category selector below it (or, on a wide screen, at its left while the colouring book
  // shows) and the corner buttons above it.
  float ListBottom = 290, ListTop = 142, ListLeft = 0;
  // The tap effect animated buttons make; a template, so it stays usable after the home scene.
  // The buttons live on the shell floor, so the template is theirs and this names it.
  static inline cb::ObjectTemplate& EffectOnClick = AnimatedButton::tapEffect;
  cb::Toggle* SoundButton = nullptr;
  cb::GameObject* SettingButton = nullptr;
  cb::GameObject* PagesBack = nullptr;
  cb::GameObject* MoreGameButton = nullptr;
  cb::GameObject* SettingsPanel = nullptr;
  cb::GameObject* WelcomeParentPanel = nullptr;
  cb::ObjectTemplate MoreGamePrefab;
  cb::ScrollRect* ScrollMoreGame = nullptr;
  std::vector<std::string> UnlockedList;
  bool newVersion = false;
  // The cycling more-games icon.
  MoreGameManager* moreGame = nullptr;
  cb::Text* Score = nullptr;
  // The home background: with the mode page, not drawn while the book covers both.
  cb::GameObject* HomeBackground = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Buttons.
  void ColorBook();
  void Glowbook();
  void Back_From_Pages();
  void Go_To_ModePage();
  void PlayColoringByNumbers();
  void PlayShadow();
  void OpenSettingsPanel();
  void OpenMoreGames();
  void ShowCoinAdPanel();
  void RateUs();
  void PrivacyPolicy();
  void ContactUs();
  void ValiderPrivacyPolicy();
  // Panels close without code of their own: the layout's close buttons call these.
  void CloseSettingsPanel();
  void CloseMoreGamePanel();

  // Called by the tiles and the wallet.
  void Play();
  void Glow();
  void LoadCategory(int id, bool Show);
  void LoadGlowImage();
  void InitialImage();
  void Middle(cb::GameObject* object);
  void UpdateScore(int count);
  void ResizeArea();
  void ReturneToColoringPage();
  void ReturneToGlowPage();
  void ShowHomeButton(bool settings, bool back);
  // The promotion list handed out to the more-games tiles, the cycling icon and the glow book.
  void ReadMoreGamesData();

  // The tiles' view of this coordinator.
  BookHooks hooks;

 private:
  cb::Routine SetUp();
  void SlideBook(float x, std::function<void()> done);
  void ShowPage(cb::GameObject* page, cb::GameObject* other);
  void PopIn(cb::GameObject* object);
  void InsertCrossPromoTiles(cb::GameObject* page);
  void SyncCategoryToggles(bool notify);
  void CoverModePage(bool covered);
  cb::GameObject* Viewport() const;
  float CanvasWidth() const;
};
