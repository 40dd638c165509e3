/*
 * Runs the home scene: a book that slides over the mode page and shows either category pages of
 * picture tiles or the glow tiles. Awake publishes the hooks and Start places the screen from the
 * Globale return flags. One frame later SetUp fills the pages, then acts on those flags and clears
 * them. LoadCategory builds a page once and points both ImageParent and the scroll view's content
 * at it. The buttons then slide the book and swap pages through ShowPage, while Play, Glow and the
 * minigame buttons leave for other scenes.
 */
#include "app/home/GameManager.h"

#include "app/catalogue/ImageManager.h"
#include "app/coins/CoinsManager.h"
#include "app/catalogue/LoadManager.h"
#include "app/catalogue/SetCategory.h"
#include "app/catalogue/SetGlowImage.h"
#include "app/catalogue/SetImage.h"
#include "app/promo/PromoList.h"
#include "app/shell/AppContent.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "app/shell/SafeArea.h"
#include "app/shell/SoundManager.h"
#include "app/shell/StoreLink.h"
#include "app/shell/UnlockList.h"
#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

namespace {

// Shared by the book's slide and the mode page's, so both move at the same pace.
constexpr float kSlideSeconds = 0.2f;

// Goes through the DisablePanel when there is one. Without it the scene loads directly and
// showPanel has no effect.
void LoadThroughOverlay(cb::Engine& engine, const std::string& scene, bool showPanel) {
  if (DisablePanel::instance) DisablePanel::instance->LoadScene(scene, showPanel);
  else engine.scenes.LoadScene(scene);
}

void PlaceAtOrigin(cb::GameObject* object) {
  if (cb::RectTransform* rect = cb::GetRect(object)) rect->SetAnchoredPosition({0, 0});
}

}  // namespace

// The hooks capture this and book::Set is given the address of a member, so both are good only
// while this object lives. OnDestroy has to withdraw them.
void GameManager::Awake() {
  instance = this;
  hooks.Play = [this] { Play(); };
  hooks.Glow = [this] { Glow(); };
  hooks.LoadCategory = [this](int id, bool show) { LoadCategory(id, show); };
  hooks.SelectedCategoryID = [this] { return SelectedCategoryID; };
  hooks.SetSelectedCategoryID = [this](int id) { SelectedCategoryID = id; };
  hooks.newVersion = newVersion;
  book::Set(&hooks);
}

// Both pointers are cleared only if they still name this object. If another GameManager has
// already registered itself, clearing them blindly would cut off the new one.
void GameManager::OnDestroy() {
  if (book::Get() == &hooks) book::Set(nullptr);
  if (instance.get() == this) instance = nullptr;
}

void GameManager::Start() {
  cb::Engine& e = engine();
  cb::RectTransform* book = cb::GetRect(GroupImagePanel);
  // The flags are only read here. SetUp needs them again a frame later and is the one to clear
  // them.
  if (Globale::isColoring) {
    ShowHomeButton(false, true);
    if (book) book->SetAnchoredPosition({0, 0});
    if (CategoriesPanel) CategoriesPanel->SetActive(true);
  } else if (Globale::isGlow) {
    // SetUp loads the category held in Globale, so a return from the glow scene prepares category
    // 0 behind the glow page.
    Globale::SelectedCategoryID = 0;
    SelectedCategoryID = 0;
    ShowHomeButton(false, true);
    if (book) book->SetAnchoredPosition({0, 0});
    PlaceAtOrigin(GlowImageParent);
  } else {
    // The closed book waits one canvas width to the side: at x = 1080 on a canvas 1080 wide.
    // ColorBook and Glowbook slide it to 0, and Back_From_Pages returns it here.
    if (book) book->SetAnchoredPosition({CanvasWidth(), 0});
    ShowHomeButton(true, false);
  }
  if (SoundManager::instance) SoundManager::instance->Setup(SoundButton);
  // ValiderPrivacyPolicy writes this key, so the welcome panel comes back at each start until it
  // has been accepted.
  if (!e.prefs.HasKey(keys::WelcomeParent) && WelcomeParentPanel) WelcomeParentPanel->SetActive(true);
  // SetUp waits for the next frame before doing any work, so the rest of Start is finished before
  // the pages are built.
  StartRoutine(SetUp());
  CoinsManager* wallet = CoinsManager::instance.get();
  if (wallet) {
    wallet->ShowScorePanel(false);
    // A price paid in this scene refreshes the home counter.
    wallet->HomeCounter = {this, [this](int count) { UpdateScore(count); }, {}};
  }
  // The saved score comes first, then the wallet's own count, and 0 when there is neither.
  UpdateScore(e.prefs.HasKey(keys::Score) ? e.prefs.GetInt(keys::Score) : wallet ? wallet->StarScore : 0);
  if (DisablePanel::instance) DisablePanel::instance->StopLoading();
}

// Builds the content and then restores the page the child left. The restoring must come last,
// because LoadCategory and LoadGlowImage both leave their pages hidden.
cb::Routine GameManager::SetUp() {
  co_await cb::NextFrame();
  ResizeArea();
  if (ImageManager::instance) {
    // The unlocked list must be read before LoadCategory, which uses it to decide which tiles
    // carry a price.
    InitialImage();
    LoadCategory(Globale::SelectedCategoryID, false);
    LoadGlowImage();
    ReadMoreGamesData();
    // Follows LoadCategory because that call may replace an out-of-range category with 0, and the
    // toggle has to match the category really loaded.
    SyncCategoryToggles(false);
  } else {
    // Started without the start-up scene: it creates the catalogue.
    engine().scenes.LoadScene(scenes::StartupIndex);
  }
  // The flag is cleared so that a later start of the scene opens on the mode page again.
  if (Globale::isGlow) {
    Globale::isGlow = false;
    ReturneToGlowPage();
  }
  // Not an else: if both flags were set, the colouring page would be restored last and win, as it
  // does in Start.
  if (Globale::isColoring) {
    Globale::isColoring = false;
    ReturneToColoringPage();
  }
  co_await cb::EndOfFrame();
}

float GameManager::CanvasWidth() const { return MainCanvas ? MainCanvas->rect().width : 1080.0f; }

// Category pages are children of the scroll view's viewport, so LoadCategory looks for them and
// creates them here.
cb::GameObject* GameManager::Viewport() const {
  if (!scrollImages) return nullptr;
  cb::RectTransform* view = scrollImages->viewRect();
  return view ? &view->gameObject() : nullptr;
}

// ColorBook and Glowbook cover only once the slide has ended, and Back_From_Pages uncovers before
// its slide starts, so the mode page is there while the book moves.
void GameManager::CoverModePage(bool covered) {
  // The book is opaque and fills the screen: what lies under it only costs frame time.
  if (ModePanel) ModePanel->SetActive(!covered);
  if (HomeBackground) HomeBackground->SetActive(!covered);
}

// Grows the object from nothing to full size. OutBack overshoots a little before settling, which
// gives the pop.
void GameManager::PopIn(cb::GameObject* object) {
  if (!object) return;
  object->SetActive(true);
  cb::Transform& t = object->transform();
  t.localScale = {0, 0, 1};
  engine().tweens.Scale(t, 1.0f, 0.2f).SetEase(cb::Ease::OutBack);
}

// Every corner button is first reset to hidden, then one group pops in. With both arguments true
// settings wins; with both false no button stays.
void GameManager::ShowHomeButton(bool settings, bool back) {
  for (cb::GameObject* button : {SettingButton, MoreGameButton, PagesBack}) {
    if (!button) continue;
    // A pop-in still running from an earlier call would go on scaling the button after the reset
    // below.
    engine().tweens.Kill(*button);
    button->transform().localScale = {0, 0, 1};
    button->SetActive(false);
  }
  if (settings) {
    PopIn(SettingButton);
    PopIn(MoreGameButton);
  } else if (back) {
    PopIn(PagesBack);
  }
}

// The done callback runs when the slide ends. Without a book there is no slide and done is not
// called.
void GameManager::SlideBook(float x, std::function<void()> done) {
  cb::RectTransform* book = cb::GetRect(GroupImagePanel);
  if (!book) return;
  cb::TweenAnchorPosX(*book, x, kSlideSeconds).OnComplete(std::move(done));
}

// Keeps the scroll view's content equal to the page on show, which Back_From_Pages relies on to
// know what to hide. A null page leaves the content as it was but still hides the other page.
void GameManager::ShowPage(cb::GameObject* page, cb::GameObject* other) {
  if (page) {
    PlaceAtOrigin(page);
    if (scrollImages) scrollImages->content = cb::GetRect(page);
  }
  if (other) other->SetActive(false);
  if (page) page->SetActive(true);
  // The list takes back the category column's room when the page has no categories.
  ResizeArea();
  if (scrollImages && scrollImages->content) scrollImages->content->SetAnchoredPosition({0, 0});
}

// Without safe area fractions the layout stays as it is. The result depends on whether
// CategoriesPanel is active, so callers switch that panel before they get here.
void GameManager::ResizeArea() {
  const cb::Platform& platform = cb::GetPlatform(engine());
  const std::optional<safearea::Fractions> safe = safearea::Of(platform);
  if (!safe) return;
  safearea::Fit(platform, mSafeArea);
  if (CustomSize && MainCanvas) {
    const float W = MainCanvas->rect().width, H = MainCanvas->rect().height;
    const bool categories = ListLeft > 0 && CategoriesPanel && CategoriesPanel->activeSelf();
    // The safe area is given in fractions of the canvas. With H = 1920, a safe bottom of 0.05 and
    // ListBottom 290, the list starts 96 + 290 = 386 units up.
    CustomSize->SetOffsetMin({safe->min.x * W + (categories ? ListLeft : 0), ListBottom + safe->min.y * H});
    // Measured back from the far corner, so the values are zero or negative for a safe area inside
    // the canvas: a safe top of 0.95 with H = 1920 and ListTop 142 gives 1824 - 1920 - 142 = -238.
    CustomSize->SetOffsetMax({safe->max.x * W - W, safe->max.y * H - H - ListTop});
  }
}

void GameManager::ColorBook() {
  if (CategoriesPanel) CategoriesPanel->SetActive(true);
  PlaySound(SoundManager::Sound::OpenCategory);
  ShowHomeButton(false, true);
  // The scene can be left while the book slides, so the callback checks this reference before it
  // touches the object.
  cb::Ref<GameManager> self(this);
  SlideBook(0, [self] {
    if (!self) return;
    self->CoverModePage(true);
    // ImageParent is read when the slide ends, so a category picked in the meantime is the one
    // shown.
    self->ShowPage(self->ImageParent, self->GlowImageParent);
    if (LoadManager::instance) LoadManager::instance->StartLoading(Globale::SelectedCategoryID);
  });
}

void GameManager::Glowbook() {
  // Switched off before ShowPage resizes the list, so the glow page gets the category column's
  // room.
  if (CategoriesPanel) CategoriesPanel->SetActive(false);
  PlaySound(SoundManager::Sound::Click);
  ShowHomeButton(false, true);
  cb::Ref<GameManager> self(this);
  SlideBook(0, [self] {
    if (!self) return;
    self->CoverModePage(true);
    self->ShowPage(self->GlowImageParent, self->ImageParent);
  });
}

void GameManager::Back_From_Pages() {
  if (CategoriesPanel) CategoriesPanel->SetActive(false);
  PlaySound(SoundManager::Sound::Close);
  ShowHomeButton(true, false);
  CoverModePage(false);
  cb::Ref<GameManager> self(this);
  SlideBook(CanvasWidth(), [self] {
    if (!self) return;
    // The page is hidden only after the slide, so the book does not leave the screen empty.
    if (self->scrollImages && self->scrollImages->content) self->scrollImages->content->gameObject().SetActive(false);
    if (DisablePanel::instance) DisablePanel::instance->ShowPanel();
  });
}

void GameManager::Go_To_ModePage() {
  if (cb::RectTransform* mode = cb::GetRect(ModePanel)) cb::TweenAnchorPosX(*mode, 0, kSlideSeconds);
  ShowHomeButton(true, false);
}

// Puts the screen in the state ColorBook ends in, but at once, with neither slide nor sound.
void GameManager::ReturneToColoringPage() {
  if (CategoriesPanel) {
    CategoriesPanel->SetActive(true);
    for (const auto& child : CategoriesPanel->children()) {
      auto* category = child->GetComponent<SetCategory>();
      if (!category || category->CategoryID != Globale::SelectedCategoryID) continue;
      // Already the current page: switching the toggle on must not reload or replay anything.
      if (cb::Toggle* toggle = category->Toggle()) toggle->SetIsOnWithoutNotify(true);
    }
  }
  ShowHomeButton(false, true);
  PlaceAtOrigin(GroupImagePanel);
  CoverModePage(true);
  ShowPage(ImageParent, GlowImageParent);
  if (LoadManager::instance) LoadManager::instance->StartLoading(Globale::SelectedCategoryID);
  // Play saved this position on leaving. The scroll has to come after ShowPage, which moves the
  // content back to its origin.
  if (scrollImages) cb::TweenVerticalNormalizedPosition(*scrollImages, Globale::ScrollValue, 0.2f);
}

void GameManager::ReturneToGlowPage() {
  ShowHomeButton(false, true);
  PlaceAtOrigin(GroupImagePanel);
  CoverModePage(true);
  ShowPage(GlowImageParent, ImageParent);
}

// With notify the toggle's own listeners run as if it had been tapped; without it only its look
// changes.
void GameManager::SyncCategoryToggles(bool notify) {
  if (!CategoriesPanel) return;
  for (const auto& child : CategoriesPanel->children())
    if (auto* category = child->GetComponent<SetCategory>())
      if (cb::Toggle* toggle = category->Toggle(); toggle && category->CategoryID == SelectedCategoryID) {
        if (notify) toggle->SetIsOn(true);
        else toggle->SetIsOnWithoutNotify(true);
      }
}

void GameManager::InitialImage() {
  cb::PreferenceStore& prefs = engine().prefs;
  if (!prefs.HasKey(keys::UnlockedList)) return;
  std::string value = prefs.GetString(keys::UnlockedList);
  // Pieces are appended, not replaced, so a second call would list each unlocked picture twice.
  for (std::string& piece : UnlockList::Split(value)) UnlockedList.push_back(std::move(piece));
  engine().log.Info("Unlocked Image : " + value);
}

// Makes the category's page the current one, creating it on the first visit and finding it by
// CategoryName afterwards. Two categories with the same name would share one page. Show decides
// only whether it is visible at the end; the selection and the scroll content change either way.
void GameManager::LoadCategory(int id, bool Show) {
  ImageManager* catalogue = ImageManager::instance.get();
  cb::GameObject* viewport = Viewport();
  if (!catalogue || !viewport || !CategoryPrefab || !ImagePrefab) return;
  // An unknown id falls back to the first category: id 12 among 8 categories becomes 0. With no
  // categories at all nothing changes.
  if (id < 0 || id >= static_cast<int>(catalogue->Categories.size())) {
    engine().log.Info("No category " + std::to_string(id) + "; showing the first one");
    if (catalogue->Categories.empty()) return;
    id = 0;
  }
  SelectedCategoryID = id;
  const ImageManagerData::Category& category = catalogue->Categories[static_cast<size_t>(id)];
  cb::GameObject* page = viewport->FindChild(category.CategoryName);
  // Hidden before the switch. If the same page is asked for again, the last line sets its
  // visibility anew.
  if (ImageParent) ImageParent->SetActive(false);
  if (!page) {
    page = engine().Instantiate(CategoryPrefab, viewport);
    page->SetActive(false);
    page->name = category.CategoryName;
    page->SetAsFirstSibling();
  }
  ImageParent = page;
  PlaceAtOrigin(page);
  if (scrollImages) scrollImages->content = cb::GetRect(page);

  // Tiles are made only for an empty page, so going back to a category reuses its tiles as they
  // are.
  if (page->childCount() == 0) {
    const std::string folder = ArtworkFolder(engine());
    for (size_t i = 0; i < category.imageInfos.size(); ++i) {
      const ImageManagerData::imageInfo& info = category.imageInfos[i];
      // For category 2, picture 5 this gives "2_image_5", which is both the saved file's name and
      // the entry looked up in UnlockedList.
      const std::string picture = std::to_string(id) + "_image_" + std::to_string(i);
      cb::GameObject* tile = engine().Instantiate(ImagePrefab, page);
      tile->name = std::to_string(id) + "_Image " + std::to_string(i);
      auto* set = tile->GetComponent<SetImage>();
      if (!set) continue;
      set->ImageID = static_cast<int>(i);
      set->CategoryID = id;
      // A saved file means the picture was already worked on, so the tile shows its
      // "2_display_5.png" thumbnail and no price is considered.
      if (cb::files::Exists(folder + picture + ".png")) {
        set->ChargeImage(std::to_string(id) + "_display_" + std::to_string(i) + ".png");
        if (set->image) Middle(&set->image->gameObject());
      } else {
        // A price applies only to a picture locked by coins and not yet unlocked; otherwise the
        // tile gets 0.
        const bool priced = info.LockedByCoins && !UnlockList::Contains(UnlockedList, picture);
        set->ChargeOrigineImage(info.DisplayImage.path, priced, priced ? info.Coins : 0);
        // Picture 0 of every category is a blank page: an empty card says nothing to a child.
        if (i == 0 && set->FreeDrawing) set->FreeDrawing->SetActive(true);
      }
    }
    // Comes after the picture tiles because it places its own among them. ImageID was taken from
    // the loop, so the shift in sibling order does not affect it.
    InsertCrossPromoTiles(page);
    if (LoadManager::instance) LoadManager::instance->StartLoading(id);
  }
  page->SetActive(Show);
}

void GameManager::InsertCrossPromoTiles(cb::GameObject* page) {
  if (NoCrossPromoTiles) return;
  // The child count is passed as a function because each promotion tile added makes it grow.
  PlacePromotionTiles(
      ReadPromoEntries(Globale::adInfo.value_or("")), cb::GetPlatform(engine()).packageIdentifier(), 7,
      [page] { return static_cast<int>(page->childCount()); },
      [this, page](const PromoEntry& entry, int position) {
        cb::GameObject* tile = engine().Instantiate(ImagePrefab, page);
        tile->name = "Promo_" + entry.id;
        if (auto* set = tile->GetComponent<SetImage>()) set->ChargeImage(true, entry.packageId, entry.FileName());
        tile->SetSiblingIndex(position);
      });
}

// Returns early once the parent has children, so repeated calls add no second set of tiles.
void GameManager::LoadGlowImage() {
  ImageManager* catalogue = ImageManager::instance.get();
  if (!GlowImageParent || !GlowPrefab || !catalogue || GlowImageParent->childCount() > 0) return;
  for (size_t i = 0; i < catalogue->_GlowImages.size(); ++i) {
    cb::GameObject* tile = engine().Instantiate(GlowPrefab, GlowImageParent);
    tile->name = "Glow_" + std::to_string(i);
    // Glow pictures are whole pages: each is read, off the main thread and at the tile's size,
    // only while the glow book shows it.
    if (auto* set = tile->GetComponent<SetGlowImage>())
      set->ChargeImage(catalogue->_GlowImages[i].GlowImage.path, static_cast<int>(i));
  }
  GlowImageParent->SetActive(false);
}

void GameManager::Middle(cb::GameObject* object) {
  // A finished thumbnail is fitted inside its tile at the proportions it was stored at, whatever
  // the list area's shape; they take over from the page's when it arrives (SetImage::OnImageLoaded).
  auto* fit = object ? object->GetComponent<cb::AspectRatioFitter>() : nullptr;
  if (!fit) return;
  // The mode is set before the fitter is enabled, so it does not fit the picture by an earlier
  // mode first.
  fit->aspectMode = cb::AspectMode::FitInParent;
  fit->SetEnabled(true);
}

void GameManager::UpdateScore(int count) {
  if (Score) Score->text = std::to_string(count);
}

void GameManager::Play() {
  // Remembered outside the scene, which is about to go, so ReturneToColoringPage can scroll back
  // to the same row.
  if (scrollImages) Globale::ScrollValue = scrollImages->verticalNormalizedPosition();
  LoadThroughOverlay(engine(), scenes::Coloring, false);
}

void GameManager::Glow() {
  PlaySound(SoundManager::Sound::Click);
  LoadThroughOverlay(engine(), scenes::Glow, false);
}

void GameManager::PlayColoringByNumbers() {
  PlaySound(SoundManager::Sound::OpenCategory);
  LoadThroughOverlay(engine(), scenes::ColoringByNumbers, false);
}

void GameManager::PlayShadow() {
  PlaySound(SoundManager::Sound::OpenCategory);
  LoadThroughOverlay(engine(), scenes::Shadow, false);
}

void GameManager::OpenSettingsPanel() {
  PlaySound(SoundManager::Sound::Click);
  GrownUpGate* gate = DisablePanel::instance ? DisablePanel::instance->parental : nullptr;
  // Without a gate the settings stay shut: they are for grown-ups only.
  if (!gate) return;
  // The answer may come after the scene has gone, so the callback holds a reference it can test.
  cb::Ref<GameManager> self(this);
  gate->Ask([self] {
    if (self && self->SettingsPanel) self->SettingsPanel->SetActive(true);
  });
}

void GameManager::OpenMoreGames() {
  PlaySound(SoundManager::Sound::Click);
  if (MoreGamePanel) MoreGamePanel->SetActive(true);
}

void GameManager::CloseSettingsPanel() {
  PlaySound(SoundManager::Sound::Close);
  if (SettingsPanel) SettingsPanel->SetActive(false);
}

void GameManager::CloseMoreGamePanel() {
  PlaySound(SoundManager::Sound::Close);
  if (MoreGamePanel) MoreGamePanel->SetActive(false);
}

void GameManager::ShowCoinAdPanel() {
  if (CoinsManager::instance) CoinsManager::instance->ShowAdCoinsPanel();
}

void GameManager::ValiderPrivacyPolicy() {
  if (WelcomeParentPanel) WelcomeParentPanel->SetActive(false);
  // Start tests only whether the key exists, so the value itself does not matter.
  engine().prefs.SetInt(keys::WelcomeParent, 1);
}

void GameManager::RateUs() {
  // The settings panel was opened by a grown-up, but a child may find it still open later.
  cb::Ref<GameManager> self(this);
  DisablePanel::AfterGrownUp(engine(), [self] {
    if (self) RateThisApp(self->engine());
  });
}

void GameManager::PrivacyPolicy() {
  const std::string& address = GetContent(engine()).settings().PrivacyPolicyURL;
  // With no address in the settings the button does nothing.
  if (!address.empty()) cb::GetPlatform(engine()).links().Open(address);
}

void GameManager::ContactUs() {
  PlaySound(SoundManager::Sound::Click);
  const std::string& mail = GetContent(engine()).settings().ContactMail;
  if (!mail.empty()) cb::GetPlatform(engine()).links().Open("mailto:" + mail + "?subject=Subject&body=Message");
}
