// Every sound of the app goes through here: a sound id names a clip, and all clips play on one
// shared channel, so a new sound cuts off the one before. The mute switch lives in "SoundStatut".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace cb {
class Toggle;
}

struct ToolSound {
  cb::SoundClipPtr FillMode, BrushMode, PatternMode, MagnifyGlass, StickersMode, ColorMode, GlitterMode,
      ShareYourArt, SaveYourArt, TrashBin;
};

class SoundManager final : public cb::Component {
 public:
  enum class Sound {
    Click = 0, Click2, Click3, Close, MoreGame, RateUs, OnFill, OnBrush, FinishDrawing, MagnifyGlass,
    PhotoSaved, OpenCategory, OpenScene, RightAnswer, WroungAnswer, ClickButton, Valide, Undo, Win,
    FillMode, BrushMode, PatternMode, GlitterMode, StickersMode, ColorMode, ShareYourArt, SaveYourArt,
    TrashBin, CollectCoins, AskYourParent, BuyItem,
  };
  static constexpr int SoundCount = 31;
  static const char* SoundName(Sound sound);

  static inline cb::Ref<SoundManager> instance;

  bool Muet = false;
  cb::SoundClipPtr OpenCategory, OpenScene, RightAnswer, WroungAnswer, ClickButton, CollectCoins, BuyItem,
      AskYourParent;
  int RateBetweenSound = 3;
  cb::SoundClipPtr onClickSound, onClickSound2, onClickSound3;
  cb::SoundClipPtr Close, RateUs, MoreGame;
  cb::SoundClipPtr WinSound;
  cb::SoundClipPtr Valide, Undo, OnFill, OnBrush, PhotoSaved;
  cb::SoundClipPtr OnFinishDrawring;
  std::vector<cb::SoundClipPtr> VoiceOnFinishDrawing;
  ToolSound toolSound;
  cb::Ref<cb::GameObject> gm;

  void Awake() override;

  void PlaySfx(Sound audioIndex);
  void PlaySfx(int audioIndex);
  // Binds the home scene's sound toggle and restores the mute state.
  void Setup(cb::Toggle* soundButton);
  // The toggle changed: true means muted.
  void SoundOn(bool Statut);

  // The clip of a sound id, or null (FinishDrawing gives its first clip).
  cb::SoundClipPtr ClipOf(Sound sound) const;

 private:
  void PlayOnChannel(const cb::SoundClipPtr& clip);
};

// Static shorthand used everywhere: plays when the manager exists.
inline void PlaySound(SoundManager::Sound sound) {
  if (SoundManager::instance) SoundManager::instance->PlaySfx(sound);
}
