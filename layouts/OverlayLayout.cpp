// The objects that live for the whole run: the overlay with its loading panel, and the sound
// manager with every clip of the app.
#include "app/shell/AppContent.h"
#include "app/promo/ParentalGate.h"
#include "app/shell/DisablePanel.h"
#include "app/shell/SoundManager.h"
#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Animator.h"
#include "layouts/Scenes.h"
#include "layouts/UiKit.h"

namespace layout {

namespace {

// Fills the SoundManager's clip fields one by one, then its tool list, then its finishing voices.
// File names come from SoundName of the enum value and not from the field, so a field can be
// spelled differently from its sound: onClickSound takes S::Click and WinSound takes S::Win.
void BuildSoundManager(cb::Engine& engine) {
  Wiring w = Wiring::Overlay(engine);
  auto* sound = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
  AppContent& content = GetContent(engine);
  cb::SoundOutput& out = cb::GetPlatform(engine).sound();
  // A loaded clip is tagged with its enum value as id. A null one skips the tag and is handed on
  // as null, so its field is still set and the rest of the list goes on loading.
  auto clip = [&](SoundManager::Sound id) {
    cb::SoundClipPtr c = out.LoadClip(content.Path(std::string("Sounds/") + SoundManager::SoundName(id) + ".wav"));
    if (c) c->id = static_cast<int>(id);
    return c;
  };
  using S = SoundManager::Sound;
  w.Set(sound, CB_FIELD(SoundManager, OpenCategory), clip(S::OpenCategory));
  w.Set(sound, CB_FIELD(SoundManager, OpenScene), clip(S::OpenScene));
  w.Set(sound, CB_FIELD(SoundManager, RightAnswer), clip(S::RightAnswer));
  w.Set(sound, CB_FIELD(SoundManager, WroungAnswer), clip(S::WroungAnswer));
  w.Set(sound, CB_FIELD(SoundManager, ClickButton), clip(S::ClickButton));
  w.Set(sound, CB_FIELD(SoundManager, CollectCoins), clip(S::CollectCoins));
  w.Set(sound, CB_FIELD(SoundManager, BuyItem), clip(S::BuyItem));
  w.Set(sound, CB_FIELD(SoundManager, AskYourParent), clip(S::AskYourParent));
  w.Set(sound, CB_FIELD(SoundManager, onClickSound), clip(S::Click));
  w.Set(sound, CB_FIELD(SoundManager, onClickSound2), clip(S::Click2));
  w.Set(sound, CB_FIELD(SoundManager, onClickSound3), clip(S::Click3));
  w.Set(sound, CB_FIELD(SoundManager, Close), clip(S::Close));
  w.Set(sound, CB_FIELD(SoundManager, RateUs), clip(S::RateUs));
  w.Set(sound, CB_FIELD(SoundManager, MoreGame), clip(S::MoreGame));
  w.Set(sound, CB_FIELD(SoundManager, WinSound), clip(S::Win));
  w.Set(sound, CB_FIELD(SoundManager, Valide), clip(S::Valide));
  w.Set(sound, CB_FIELD(SoundManager, Undo), clip(S::Undo));
  w.Set(sound, CB_FIELD(SoundManager, OnFill), clip(S::OnFill));
  w.Set(sound, CB_FIELD(SoundManager, OnBrush), clip(S::OnBrush));
  w.Set(sound, CB_FIELD(SoundManager, PhotoSaved), clip(S::PhotoSaved));
  w.Set(sound, CB_FIELD(SoundManager, OnFinishDrawring), clip(S::FinishDrawing));
  // The list is positional: FillMode is index 0 and TrashBin index 9. A clip that comes back null
  // still takes up its place, so the ones after it don't shift.
  sound->toolSound = {clip(S::FillMode),     clip(S::BrushMode), clip(S::PatternMode),  clip(S::MagnifyGlass),
                      clip(S::StickersMode), clip(S::ColorMode), clip(S::GlitterMode),  clip(S::ShareYourArt),
                      clip(S::SaveYourArt),  clip(S::TrashBin)};
  for (int i = 1; i <= 12; ++i) {
    std::string path = content.Path("Sounds/Voices/Voice" + std::to_string(i) + ".wav");
    // Voices must be numbered from 1 without a gap, because the first absent number ends the
    // search: with Voice1, Voice2 and Voice4 on disk, only two load. A file that exists but gives
    // no clip is merely skipped.
    if (!cb::files::Exists(path)) break;
    if (cb::SoundClipPtr voice = out.LoadClip(path)) {
      // Every voice carries the id that OnFinishDrawring's clip has too, so the id alone doesn't
      // tell them apart.
      voice->id = static_cast<int>(S::FinishDrawing);
      sound->VoiceOnFinishDrawing.push_back(voice);
    }
  }
}

}  // namespace

// Pairs each overlay button's path with the text of the handler it should be wired to. The table
// is built on the first call and kept for the whole run, so the returned reference stays valid. A
// button renamed or rewired in a builder needs its row changed here as well.
const ButtonTable& OverlayButtons() {
  static const ButtonTable table = [] {
    ButtonTable rows;
    const char* apps[] = {"com.crayonbox.puzzles", "com.crayonbox.piano", "com.crayonbox.glow_draw"};
    // The position in apps is the panel's number, so AdPanel_0 opens the first id and AdPanel_2
    // the last. Reordering the ids changes which link each card is expected to open, and the bound
    // has to follow the array's length.
    for (int i = 0; i < 3; ++i) {
      const std::string panel = "AdPanel_" + std::to_string(i) + "/Card/";
      rows.push_back({panel + "OpenLink", std::string("DisablePanel::OpenLink(") + apps[i] + ")"});
      rows.push_back({panel + "HideAdPanel", "DisablePanel::HideAdPanel"});
    }
    rows.push_back({"RateUsPanel/Card/RateUs", "DisablePanel::RateUs"});
    rows.push_back({"RateUsPanel/Card/HideRateUsPanel", "DisablePanel::HideRateUsPanel"});
    // The digit appears in both strings, as BuildParentalGate writes them: key 7 is
    // FillFieldYear_7, wired to ParentalGate::FillFieldYear(7).
    for (int n = 0; n <= 9; ++n)
      rows.push_back({"Dialog/FillFieldYear_" + std::to_string(n), "ParentalGate::FillFieldYear(" + std::to_string(n) + ")"});
    rows.push_back({"Dialog/Undo", "ParentalGate::Undo"});
    rows.push_back({"Dialog/Close", "ParentalGate::Close"});
    rows.push_back({"GetCoinsPanel/CloseGetScorePanel", "CoinsManager::CloseGetScorePanel"});
    rows.push_back({"GetCoinsPanel/PlayColoringByNumber", "CoinsManager::PlayColoringByNumber"});
    rows.push_back({"GetCoinsPanel/PlayShadow", "CoinsManager::PlayShadow"});
    rows.push_back({"FinalPanel/BackToHome", "CoinsManager::BackToHome"});
    rows.push_back({"FinalPanel/ReplayMiniGame", "CoinsManager::ReplayMiniGame"});
    return rows;
  }();
  return table;
}

// The DisablePanel component is created first because the later steps hang on it: the promotion
// panels receive it, and the gate stores itself in it.
void BuildOverlay(cb::Engine& engine) {
  cb::Canvas* canvas = PersistentCanvas(engine, "DisablePanel", 100);
  GameObject* root = &canvas->gameObject();
  auto* panel = root->AddComponent<DisablePanel>();

  cb::RectTransform* loading = Rect(engine, "LoadingPanel", root, Stretch);
  BackgroundCover(engine, &loading->gameObject(), "UI/loading_bg.png", Color{0.98f, 0.93f, 0.75f, 1});
  cb::Image* spinner = Picture(engine, "Loading", &loading->gameObject(), Center, {0, -80}, {256, 256},
                               Art(engine, "UI/spinner.png"), Color{1, 1, 1, 1});
  auto* animator = spinner->gameObject().AddComponent<cb::Animator>();
  // The clip and the flag set after it share the name Idle, so rename them together.
  animator->SetClip("Idle", cb::AnimationClip::Spinner(1.2f));
  animator->SetBool("Idle", true);

  Wiring w = Wiring::Overlay(engine);
  w.Set(panel, CB_FIELD(DisablePanel, LoadingPanel), &loading->gameObject());
  w.Set(panel, CB_FIELD(DisablePanel, Loading), spinner);
  panel->LoadingSize = {400, 400};
  BuildPromotionPanels(engine, *panel, root);
  // The gate comes after the cards, so it shows over a card whose link it guards.
  BuildParentalGate(engine, root, panel);
  // The gate is looked up when the callback runs, not when it is set here. The action is passed on
  // to Ask and not run here; with no gate set, it is dropped without running. The callback is
  // stored in the panel it points to.
  panel->AskGrownUp = [panel](std::function<void()> action) {
    if (panel->parental) panel->parental->Ask(std::move(action));
  };

  BuildSoundManager(engine);
  BuildCoinsManager(engine);
}

}  // namespace layout
