/*
 * Plays the app's sounds one at a time: PlaySfx checks the mute flag and the range, ClipOf finds
 * the clip, and PlayOnChannel puts it on a single shared channel, cutting off what was playing.
 * Setup reads the stored mute choice and ties the sound toggle to SoundOn, which keeps the flag
 * and the preference in step.
 */
#include "app/shell/SoundManager.h"

#include "app/shell/GameKeys.h"
#include "app/shell/Persistent.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/Toggle.h"

namespace {
// Indexed by the value of Sound, so the order must follow the enum. A missing entry at the end
// would compile and leave a null pointer.
const char* const kNames[SoundManager::SoundCount] = {
    "Click", "Click2", "Click3", "Close", "MoreGame", "RateUs", "OnFill", "OnBrush", "FinishDrawing",
    "MagnifyGlass", "PhotoSaved", "OpenCategory", "OpenScene", "RightAnswer", "WroungAnswer", "ClickButton",
    "Valide", "Undo", "Win", "FillMode", "BrushMode", "PatternMode", "GlitterMode", "StickersMode", "ColorMode",
    "ShareYourArt", "SaveYourArt", "TrashBin", "CollectCoins", "AskYourParent", "BuyItem",
};
}  // namespace

const char* SoundManager::SoundName(Sound sound) {
  int i = static_cast<int>(sound);
  return i >= 0 && i < SoundCount ? kNames[i] : "";
}

void SoundManager::Awake() { ClaimPersistentInstance(instance, this); }

// A value outside the enum falls through to null, as does a clip that was not set; PlayOnChannel
// ignores both.
cb::SoundClipPtr SoundManager::ClipOf(Sound sound) const {
  switch (sound) {
    case Sound::Click: return onClickSound;
    case Sound::Click2: return onClickSound2;
    case Sound::Click3: return onClickSound3;
    case Sound::Close: return Close;
    case Sound::MoreGame: return MoreGame;
    case Sound::RateUs: return RateUs;
    case Sound::OnFill: return OnFill;
    case Sound::OnBrush: return OnBrush;
    case Sound::FinishDrawing: return OnFinishDrawring;
    case Sound::MagnifyGlass: return toolSound.MagnifyGlass;
    case Sound::PhotoSaved: return PhotoSaved;
    case Sound::OpenCategory: return OpenCategory;
    case Sound::OpenScene: return OpenScene;
    case Sound::RightAnswer: return RightAnswer;
    case Sound::WroungAnswer: return WroungAnswer;
    case Sound::ClickButton: return ClickButton;
    case Sound::Valide: return Valide;
    case Sound::Undo: return Undo;
    case Sound::Win: return WinSound;
    case Sound::FillMode: return toolSound.FillMode;
    case Sound::BrushMode: return toolSound.BrushMode;
    case Sound::PatternMode: return toolSound.PatternMode;
    case Sound::GlitterMode: return toolSound.GlitterMode;
    case Sound::StickersMode: return toolSound.StickersMode;
    case Sound::ColorMode: return toolSound.ColorMode;
    case Sound::ShareYourArt: return toolSound.ShareYourArt;
    case Sound::SaveYourArt: return toolSound.SaveYourArt;
    case Sound::TrashBin: return toolSound.TrashBin;
    case Sound::CollectCoins: return CollectCoins;
    case Sound::AskYourParent: return AskYourParent;
    case Sound::BuyItem: return BuyItem;
  }
  return nullptr;
}

void SoundManager::PlayOnChannel(const cb::SoundClipPtr& clip) {
  if (!clip) return;
  // The channel belongs to the current scene; it is made again after a change of scene.
  if (!gm) {
    cb::GameObject* channel = engine().CreateObject("Sound1");
    channel->AddComponent<cb::AudioSource>();
    gm = channel;
  }
  auto* source = gm->GetComponent<cb::AudioSource>();
  source->Stop();
  source->clip = clip;
  source->Play();
}

void SoundManager::PlaySfx(int audioIndex) {
  // Checked here as well, so that a number out of range is not cast to Sound.
  if (audioIndex < 0 || audioIndex >= SoundCount) return;
  PlaySfx(static_cast<Sound>(audioIndex));
}

void SoundManager::PlaySfx(Sound audioIndex) {
  // Muted calls leave before the praise counter below, so a finish while muted does not count
  // towards it.
  if (Muet) return;
  int index = static_cast<int>(audioIndex);
  if (index < 0 || index >= SoundCount) return;
  if (audioIndex != Sound::FinishDrawing) {
    PlayOnChannel(ClipOf(audioIndex));
    return;
  }
  PlayOnChannel(OnFinishDrawring);
  // Spoken praise on the third finish and every second one after it.
  if (--RateBetweenSound == 0) {
    // From 2, the next finish counts down to 1 in silence and the one after reaches 0 and speaks.
    // The counter restarts even when there are no voices.
    RateBetweenSound = 2;
    if (!VoiceOnFinishDrawing.empty()) {
      int pick = engine().random.Range(0, static_cast<int>(VoiceOnFinishDrawing.size()));
      // Takes over the channel from the finish sound started just above.
      PlayOnChannel(VoiceOnFinishDrawing[pick]);
    }
  }
}

void SoundManager::Setup(cb::Toggle* soundButton) {
  cb::PreferenceStore& prefs = engine().prefs;
  if (soundButton) {
    // The toggle may outlive this manager, so its listener tests the reference before use.
    cb::Ref<SoundManager> self(this);
    soundButton->onValueChanged.AddListener([self](bool on) {
      if (self) self->SoundOn(on);
    });
  }
  // On a first run nothing is stored: the toggle shows unmuted and "False" is written, so later
  // starts find the key.
  if (!prefs.HasKey(keys::SoundStatut)) {
    if (soundButton) soundButton->SetIsOn(false);
    prefs.SetString(keys::SoundStatut, "False");
    return;
  }
  if (prefs.GetString(keys::SoundStatut) == "True") {
    if (soundButton) soundButton->SetIsOn(true);
    Muet = true;
  } else {
    if (soundButton) soundButton->SetIsOn(false);
    Muet = false;
  }
}

// The argument follows the toggle, where on means muted: true silences the app.
void SoundManager::SoundOn(bool Statut) {
  cb::PreferenceStore& prefs = engine().prefs;
  if (!Statut) {
    prefs.SetString(keys::SoundStatut, "False");
    Muet = false;
    // Goes straight to the channel as an audible sign that sound is back. Muting does not stop a
    // clip already playing; it just blocks later PlaySfx calls.
    PlayOnChannel(Close);
  } else {
    prefs.SetString(keys::SoundStatut, "True");
    Muet = true;
  }
}
