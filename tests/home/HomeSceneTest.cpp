// The home scene of the real app: the welcome panel, the button table, the book's slides and
// return paths, category pages and their tiles (names, prices, finished thumbnails, promotion
// places), the glow book, the settings behind the gate, and the reload without a catalogue.
#include <gtest/gtest.h>

#include "app/catalogue/ImageManager.h"
#include "app/catalogue/LoadManager.h"
#include "app/catalogue/SetCategory.h"
#include "app/catalogue/SetGlowImage.h"
#include "app/catalogue/SetImage.h"
#include "app/promo/ParentalGate.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/GameKeys.h"
#include "app/shell/Globale.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "layouts/GameLayout.h"
#include "tests/home/HomeRig.h"
#include "tests/home/StoredArtwork.h"
#include "tests/platform/TraceLines.h"

namespace {

using cb::test::HomeRig;
using cb::test::StoreArtwork;

// Returns null when there is no such object or it carries no SetImage. The second argument of Find
// lets it return inactive objects too, so tiles on a hidden page are found. Names are
// "<category>_Image <index>", both counted from 0: "2_Image 3" is the fourth picture of the third
// category.
SetImage* Tile(HomeRig& rig, const std::string& name) {
  cb::GameObject* o = rig.engine().Find(name, true);
  return o ? o->GetComponent<SetImage>() : nullptr;
}

// Tells where the book is: 0 when it is open, the canvas width when it is parked one whole page to
// the right.
float BookX(HomeRig& rig) { return cb::GetRect(rig.home().GroupImagePanel)->anchoredPosition().x; }

// Confirming is remembered as a stored preference, not in the scene, so the test reloads the scene
// before the tap and again after it. Loading home without a tap must not count as consent.
TEST(HomeScene, WelcomePanelShowsAtEveryStartUntilTheGrownUpConfirms) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  EXPECT_TRUE(rig.home().WelcomeParentPanel->activeSelf());
  // Back home again without confirming: still there.
  DisablePanel::instance->LoadScene("Game", false);
  // OpenHome's conditions are repeated here with one more, that the loading panel is hidden, so
  // the check below looks at a home scene whose load has finished.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.engine().scenes.activeSceneName() == "Game" && GameManager::instance &&
                                        GameManager::instance->ImageParent && !DisablePanel::instance->LoadingPanel->activeSelf(); }));
  EXPECT_TRUE(rig.home().WelcomeParentPanel->activeSelf());
  EXPECT_EQ(rig.Script("tap ValiderPrivacyPolicy\nwait 0.2").status, 0);
  EXPECT_FALSE(rig.home().WelcomeParentPanel->activeSelf());
  EXPECT_EQ(rig.engine().prefs.GetInt(keys::WelcomeParent), 1);
  DisablePanel::instance->LoadScene("Game", false);
  // OpenHome looks at the current scene, instance and page, which the home scene being left could
  // also satisfy. The 90 frames give the reload time to happen first.
  rig.Frames(90);
  ASSERT_TRUE(rig.OpenHome());
  EXPECT_FALSE(rig.home().WelcomeParentPanel->activeSelf());
}

TEST(HomeScene, EveryButtonOfTheTableIsInTheSceneAndWired) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  // The pages' buttons on the scene's canvas, the panels' on the canvas over it.
  cb::GameObject* pages = rig.engine().Find("MainCanvas");
  cb::GameObject* panels = rig.engine().Find("PanelsCanvas");
  ASSERT_TRUE(pages && panels);
  for (const layout::HomeButton& entry : layout::HomeButtons()) {
    // The pages' canvas is searched first, so a name present on both canvases is checked on the
    // pages alone.
    cb::GameObject* o = pages->FindDescendant(entry.name);
    if (!o) o = panels->FindDescendant(entry.name);
    ASSERT_TRUE(o) << entry.name;
    auto* button = o->GetComponent<cb::Button>();
    ASSERT_TRUE(button) << entry.name;
    // Proves that something listens to the button, not that it does the right thing; the tap tests
    // below cover what some of the buttons do.
    EXPECT_GE(button->onClick.listenerCount(), 1) << entry.name;
  }
}

TEST(HomeScene, ColorBookSlidesInAndBackSlidesOutThroughThePanelCount) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  GameManager& gm = rig.home();
  EXPECT_FLOAT_EQ(BookX(rig), gm.MainCanvas->rect().width) << "the book waits off the right edge";
  EXPECT_TRUE(gm.SettingButton->activeSelf());
  EXPECT_FALSE(gm.PagesBack->activeSelf());
  // The data folder is fresh, so the welcome panel is up and has to be confirmed before the mode
  // page is used. The half second lets the slide end, which is why the position can then be
  // compared with exactly 0.
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 0.5").status, 0);
  EXPECT_FLOAT_EQ(BookX(rig), 0);
  EXPECT_TRUE(gm.CategoriesPanel->activeSelf());
  EXPECT_TRUE(gm.ImageParent->activeSelf());
  EXPECT_FALSE(gm.GlowImageParent->activeSelf());
  EXPECT_TRUE(gm.PagesBack->activeSelf());
  EXPECT_FALSE(gm.SettingButton->activeSelf());
  // Read after the book has opened, so the difference below measures the way back alone: one
  // return adds one.
  const int before = DisablePanel::instance->ShowingCount;
  ASSERT_EQ(rig.Script("tap PagesBack\nwait 0.5").status, 0);
  EXPECT_FLOAT_EQ(BookX(rig), gm.MainCanvas->rect().width);
  EXPECT_FALSE(gm.CategoriesPanel->activeSelf());
  EXPECT_FALSE(gm.ImageParent->activeSelf());
  EXPECT_EQ(DisablePanel::instance->ShowingCount, before + 1);
  // The same sliding panel serves both books; what differs is the page shown inside it, and the
  // glow book has no category bar.
  ASSERT_EQ(rig.Script("tap Glowbook\nwait 0.5").status, 0);
  EXPECT_TRUE(gm.GlowImageParent->activeSelf());
  EXPECT_FALSE(gm.CategoriesPanel->activeSelf());
}

TEST(HomeScene, CategoryPageHasItsTilesInOrderWithPromotionTilesEverySixthPlace) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  cb::GameObject* page = rig.home().ImageParent;
  ASSERT_EQ(page->name, ImageManager::instance->Categories[0].CategoryName);
  const size_t pictures = ImageManager::instance->Categories[0].imageInfos.size();
  ASSERT_EQ(pictures, 25u);
  // 25 pictures and a long list: places 5, 11 and 17 (each needs more than seven tiles after it).
  ASSERT_EQ(page->childCount(), 28u);
  // Counts pictures alone, so a promotion tile shifts the places but not the names: place 6 holds
  // "0_Image 5". At place 17, fifteen pictures have gone by and ten remain. At place 23 twenty
  // would have gone by and just five remain, so there is no fourth promotion and the page has 25 +
  // 3 = 28 tiles.
  int picture = 0;
  for (size_t i = 0; i < page->childCount(); ++i) {
    auto* tile = page->child(i)->GetComponent<SetImage>();
    ASSERT_TRUE(tile);
    const bool promo = i == 5 || i == 11 || i == 17;
    EXPECT_EQ(tile->Ad, promo) << i;
    if (!promo) {
      EXPECT_EQ(page->child(i)->name, "0_Image " + std::to_string(picture++));
    }
  }
  SetImage* ad = page->child(5)->GetComponent<SetImage>();
  EXPECT_EQ(ad->FileName, "1.png");
  EXPECT_EQ(ad->url, "com.crayonbox.puzzles");
}

// A price can disappear in two ways, and both are covered: picture 4 has stored artwork, picture
// 12 has a token in the unlocked list. The token's spelling, "0_image_12", differs from the tile's
// object name, "0_Image 12".
TEST(HomeScene, PricedFreeUnlockedAndFinishedTiles) {
  HomeRig rig([](const cb::AppFolders& f) { StoreArtwork(f, 0, 4); });
  // Picture 12 of the animals is priced; its token is already stored.
  rig.engine().prefs.SetString(keys::UnlockedList, "0_image_12|");
  // The token has to be stored before this call, because the tiles are built, with their prices,
  // while home opens.
  ASSERT_TRUE(rig.OpenHome());
  const auto& infos = ImageManager::instance->Categories[0].imageInfos;
  // The catalogue must really price both pictures. Otherwise the loop below would find them
  // without a price for the wrong reason.
  ASSERT_TRUE(infos[4].LockedByCoins);
  ASSERT_TRUE(infos[12].LockedByCoins);
  for (size_t i = 0; i < infos.size(); ++i) {
    SetImage* tile = Tile(rig, "0_Image " + std::to_string(i));
    ASSERT_TRUE(tile) << i;
    const bool priced = infos[i].LockedByCoins && i != 4 && i != 12;
    EXPECT_EQ(tile->LockedByCoins, priced) << i;
    EXPECT_EQ(tile->CoinsIcon->gameObject().activeSelf(), priced) << i;
    if (priced) {
      EXPECT_EQ(tile->CoinsText->text, std::to_string(infos[i].Coins));
    }
  }
  EXPECT_TRUE(Tile(rig, "0_Image 0")->FreeDrawing->activeSelf()) << "the blank page says what it is for";
  EXPECT_FALSE(Tile(rig, "0_Image 1")->FreeDrawing->activeSelf());
  // A finished picture's tile loads the stored "display" file in place of the blank page, and does
  // so over several frames, hence the wait of up to 30.
  SetImage* finished = Tile(rig, "0_Image 4");
  EXPECT_EQ(finished->FileName, "0_display_4.png");
  ASSERT_TRUE(rig.RunUntil([&] { return finished->isloaded; }, 30));
  EXPECT_FALSE(finished->Loading->activeSelf());
  ASSERT_TRUE(finished->image->texture);
  EXPECT_EQ(finished->image->texture->GetPixel(1, 1).r, 230) << "the child's coloured thumbnail";
}

TEST(HomeScene, ThumbnailsThatCannotBeReadKeepTheirLoadingIndicator) {
  // Starts with a GIF signature, so the file exists but is not a PNG. Both vectors are declared
  // before the rig because its prepare callback captures them by reference.
  const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  const std::vector<uint8_t> none;
  HomeRig rig([&](const cb::AppFolders& f) {
    StoreArtwork(f, 0, 1, &notPng);
    StoreArtwork(f, 0, 2, &none);  // thumbnail missing
    StoreArtwork(f, 0, 3);
  });
  ASSERT_TRUE(rig.OpenHome());
  rig.Frames(30);
  for (const char* name : {"0_Image 1", "0_Image 2"}) {
    SetImage* tile = Tile(rig, name);
    EXPECT_FALSE(tile->isloaded) << name;
    EXPECT_TRUE(tile->Loading->activeSelf()) << name;
  }
  EXPECT_TRUE(Tile(rig, "0_Image 3")->isloaded) << "a bad file does not hold up the others";
}

TEST(HomeScene, BackFromTheCanvasOpensThatCategoryWhereItWasWithItsToggleOn) {
  HomeRig rig([](const cb::AppFolders& f) { StoreArtwork(f, 2, 3); });
  // These globals are how the canvas tells home where to return. They are set before OpenHome
  // because home acts on them while it opens, and it clears isColoring so that the next visit
  // starts on the mode page.
  Globale::isColoring = true;
  Globale::SelectedCategoryID = 2;
  Globale::ScrollValue = 0.5f;
  ASSERT_TRUE(rig.OpenHome());
  rig.Frames(30);
  GameManager& gm = rig.home();
  EXPECT_FALSE(Globale::isColoring);
  EXPECT_FLOAT_EQ(BookX(rig), 0);
  EXPECT_EQ(gm.ImageParent->name, ImageManager::instance->Categories[2].CategoryName);
  EXPECT_TRUE(gm.ImageParent->activeSelf());
  EXPECT_TRUE(gm.CategoriesPanel->activeSelf());
  EXPECT_TRUE(rig.engine().Find("Category_2")->GetComponent<cb::Toggle>()->isOn());
  EXPECT_FALSE(rig.engine().Find("Category_0")->GetComponent<cb::Toggle>()->isOn());
  // Half-way is neither end of the list, so a page left at its top or bottom would fail here.
  EXPECT_NEAR(gm.scrollImages->verticalNormalizedPosition(), 0.5f, 0.01f);
  EXPECT_EQ(LoadManager::instance->SelectedCategory, 2);
  EXPECT_TRUE(Tile(rig, "2_Image 3")->isloaded);
  EXPECT_TRUE(gm.PagesBack->activeSelf());
}

TEST(HomeScene, BackFromGlowOpensTheGlowBookAndTheColouringBookOnCategoryZero) {
  HomeRig rig;
  Globale::isGlow = true;
  // Not 0 on purpose, so that the reset to category 0 can be seen.
  Globale::SelectedCategoryID = 3;
  ASSERT_TRUE(rig.OpenHome());
  rig.Frames(5);
  GameManager& gm = rig.home();
  EXPECT_FALSE(Globale::isGlow);
  EXPECT_EQ(Globale::SelectedCategoryID, 0);
  EXPECT_FLOAT_EQ(BookX(rig), 0);
  EXPECT_TRUE(gm.GlowImageParent->activeSelf());
  // The two books share one scroll view, so its content has to be switched to the glow page for
  // dragging to move the glow tiles.
  EXPECT_EQ(gm.scrollImages->content.get(), cb::GetRect(gm.GlowImageParent));
  EXPECT_FALSE(gm.CategoriesPanel->activeSelf());
  EXPECT_EQ(gm.ImageParent->name, ImageManager::instance->Categories[0].CategoryName);
}

TEST(HomeScene, CategoryPagesAreBuiltOnceAndKept) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 0.5\ntap Category_1\nwait 0.3").status, 0);
  GameManager& gm = rig.home();
  cb::GameObject* vehicles = gm.ImageParent;
  EXPECT_EQ(vehicles->name, ImageManager::instance->Categories[1].CategoryName);
  EXPECT_TRUE(vehicles->activeSelf());
  EXPECT_EQ(LoadManager::instance->SelectedCategory, 1);
  // The animals page is hidden by now, which is why the lookup passes true.
  cb::GameObject* animals = rig.engine().Find("Animals", true);
  ASSERT_TRUE(animals);
  EXPECT_FALSE(animals->activeSelf());
  cb::GameObject* firstTile = animals->child(0);
  ASSERT_EQ(rig.Script("tap Category_0\nwait 0.3").status, 0);
  EXPECT_EQ(gm.ImageParent, animals);
  // The same pointer for the first tile shows that the page was shown again with its old children;
  // a rebuild would have made new ones.
  EXPECT_EQ(animals->child(0), firstTile) << "not rebuilt";
  // This field tells which category the loader was last started for, not which page is on show, so
  // it stays at 1 while category 0 is visible.
  EXPECT_EQ(LoadManager::instance->SelectedCategory, 1) << "a kept page does not restart the loader";
}

TEST(HomeScene, ACategoryWithNoPicturesShowsAnEmptyPage) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  ImageManagerData::Category empty;
  empty.CategoryName = "Empty";
  ImageManager::instance->Categories.push_back(empty);
  const int id = static_cast<int>(ImageManager::instance->Categories.size()) - 1;
  rig.home().LoadCategory(id, true);
  rig.Frames(3);
  EXPECT_EQ(rig.home().ImageParent->name, "Empty");
  EXPECT_EQ(rig.home().ImageParent->childCount(), 0u);
  // Takes the added category out again, so the catalogue is as it was loaded when the rig is torn
  // down.
  ImageManager::instance->Categories.pop_back();
}

TEST(HomeScene, ATileOpensTheCanvasOnItsPicture) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap ColorBook\nwait 0.5\ntap Category_3\nwait 0.5\ntap 3_Image 1\nwait 1.5")
                .status,
            0);
  // The tile's name gives both numbers: "3_Image 1" is category 3, picture 1. They are still set
  // once the colouring scene is active.
  EXPECT_EQ(Globale::SelectedCategoryID, 3);
  EXPECT_EQ(Globale::SelectedImageID, 1);
  EXPECT_EQ(rig.engine().scenes.activeSceneName(), "Coloring");
}

TEST(HomeScene, AGlowTileOpensTheGlowSceneOnItsPicture) {
  HomeRig glow;
  ASSERT_TRUE(glow.OpenHome());
  ASSERT_EQ(glow.Script("tap ValiderPrivacyPolicy\ntap Glowbook\nwait 0.5\ntap Glow_2\nwait 1.5").status, 0);
  // Glow pictures have a selection of their own, apart from SelectedImageID.
  EXPECT_EQ(Globale::GlowImageSelected, 2);
  EXPECT_EQ(glow.engine().scenes.activeSceneName(), "Glow");
}

TEST(HomeScene, SettingsOpenOnlyAfterAPassingYear) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\ntap SettingButton\nwait 0.5").status, 0);
  auto* gate = static_cast<ParentalGate*>(DisablePanel::instance->parental);
  EXPECT_TRUE(gate->gameObject().activeSelf());
  EXPECT_FALSE(rig.home().SettingsPanel->activeSelf());
  // The gate closes by itself after the fourth digit, whether the year passes or not, so the
  // settings panel is what tells the two apart. The rig fixes the clock in 2026: 2020 gives an age
  // of 6 and 1980 one of 46, whatever day the test runs.
  ASSERT_EQ(rig.Script("tap FillFieldYear_2\ntap FillFieldYear_0\ntap FillFieldYear_2\ntap FillFieldYear_0\nwait 1.5").status, 0);
  EXPECT_FALSE(gate->gameObject().activeSelf());
  EXPECT_FALSE(rig.home().SettingsPanel->activeSelf()) << "a child's year opens nothing";
  ASSERT_EQ(rig.Script("tap SettingButton\nwait 0.5\ntap FillFieldYear_1\ntap FillFieldYear_9\ntap FillFieldYear_8\n"
                       "tap FillFieldYear_0\nwait 1.5")
                .status,
            0);
  EXPECT_TRUE(rig.home().SettingsPanel->activeSelf());
  // For the grown-up, each icon says in words what it does.
  ASSERT_EQ(rig.Script("expect-text SoundButton/Caption Sound\nexpect-text RateUs/Caption Rate the app\n"
                       "expect-text PrivacyPolicy/Caption Privacy policy\nexpect-text ContactUs/Caption Contact us\n"
                       "expect-visible ContactUs/Caption")
                .status,
            0);
  // The links go out through the platform to the trace; the store's waits for the gate again,
  // since a child may find the settings still open. The words are part of their button.
  auto links = [&] {
    // The whole trace is read again on each call, so the list holds the links opened since the app
    // started, in order.
    std::vector<std::string> urls;
    for (const auto& line : cb::test::EventsOf(cb::test::ReadTrace(rig.tracePath()), "link"))
      urls.push_back(line.value("url", ""));
    return urls;
  };
  ASSERT_EQ(rig.Script("tap RateUs\nwait 0.5").status, 0);
  EXPECT_TRUE(gate->gameObject().activeSelf());
  EXPECT_TRUE(links().empty());
  // The preference must not be written by the tap itself, only once the gate has been passed.
  EXPECT_FALSE(rig.engine().prefs.HasKey(keys::RateUs));
  ASSERT_EQ(rig.Script("tap FillFieldYear_1\ntap FillFieldYear_9\ntap FillFieldYear_8\ntap FillFieldYear_0\nwait 1.5\n"
                       "tap PrivacyPolicy\ntap ContactUs\ntap PrivacyPolicy/Caption\nwait 0.1")
                .status,
            0);
  // Four links from three buttons: the store after the gate, then privacy and contact with no
  // gate, then privacy again through a tap on its caption.
  EXPECT_EQ(links(), (std::vector<std::string>{"market://details?id=com.crayonbox.colouring",
                                               "https://crayonbox.example/privacy",
                                               "mailto:hello@crayonbox.example?subject=Subject&body=Message",
                                               "https://crayonbox.example/privacy"}));
  EXPECT_TRUE(rig.engine().prefs.HasKey(keys::RateUs));
}

TEST(HomeScene, TheMoreGamesIconTakesNoTapsUntilItHasAPictureToShow) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  // Nothing is cached on a fresh install: the icon has nothing to show.
  ASSERT_EQ(rig.Script("tap ValiderPrivacyPolicy\nwait 0.5\nexpect-hidden MoreGameIcon").status, 0);
  // The grass at the bottom of the mode page, where the icon would be.
  ASSERT_EQ(rig.Script("tap-at 270 70\nwait 0.5").status, 0);
  // The tap goes by position because the icon is hidden; 270 is the middle of the rig's 540-wide
  // screen.
  EXPECT_FALSE(rig.home().MoreGamePanel->activeSelf());
}

TEST(HomeScene, WithoutTheCatalogueHomeGoesBackThroughStartUp) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  rig.engine().Destroy(&ImageManager::instance->gameObject());
  rig.Frames(1);
  ASSERT_FALSE(ImageManager::instance);
  DisablePanel::instance->LoadScene("Game", false);
  // The catalogue is null at this point, so the wait cannot end on the old home scene; it needs
  // start-up to have made a new one.
  ASSERT_TRUE(rig.RunUntil([&] { return ImageManager::instance && GameManager::instance && GameManager::instance->ImageParent; }, 600));
  std::vector<std::string> scenes;
  for (const auto& line : cb::test::EventsOf(cb::test::ReadTrace(rig.tracePath()), "scene"))
    scenes.push_back(line.value("name", ""));
  // The first home scene plus the three checked below. Counting from the end leaves out whatever
  // start-up traced before: home is entered, finds no catalogue, goes to Splash and is entered
  // again.
  ASSERT_GE(scenes.size(), 4u);
  EXPECT_EQ(scenes[scenes.size() - 3], "Game");
  EXPECT_EQ(scenes[scenes.size() - 2], "Splash");
  EXPECT_EQ(scenes.back(), "Game");
}

// Each activity goes home its own way: the glow book after glow, the mode page (with a promotion
// chance) after a mini-game, which also clears the way back to the colouring book.
TEST(HomeScene, ActivitiesGoHomeTheirOwnWay) {
  HomeRig rig;
  ASSERT_TRUE(rig.OpenHome());
  auto goTo = [&](const char* scene) {
    // Goes straight to the scene without the menus, and gives false if it is not active within 200
    // frames.
    DisablePanel::instance->LoadScene(scene, false);
    return rig.RunUntil([&] { return rig.engine().scenes.activeSceneName() == scene; }, 200);
  };
  // Leaves through the scene's own button, so that button's handler decides what home shows next.
  auto home = [&](const std::string& button) {
    EXPECT_EQ(rig.Script("wait 0.3\ntap " + button + "\nwait 2").status, 0);
    return rig.OpenHome();
  };
  ASSERT_TRUE(goTo("Glow"));
  ASSERT_TRUE(home("BackScene"));
  rig.Frames(5);
  EXPECT_TRUE(rig.home().GlowImageParent->activeSelf()) << "back in the glow book";

  // Set by hand as if the child had come from the canvas. Were it still set on return, home would
  // open the colouring book instead of the mode page.
  Globale::isColoring = true;
  const int panels = DisablePanel::instance->ShowingCount;
  ASSERT_TRUE(goTo("Shadow"));
  ASSERT_TRUE(home("BackToHome"));
  rig.Frames(5);
  EXPECT_FALSE(Globale::isColoring);
  EXPECT_EQ(DisablePanel::instance->ShowingCount, panels + 1);
  EXPECT_FLOAT_EQ(BookX(rig), rig.home().MainCanvas->rect().width) << "on the mode page";
}

}  // namespace
