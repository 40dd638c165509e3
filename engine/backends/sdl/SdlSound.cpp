// SDL2_mixer sound output. The device stays open while the output or any clip lives, because
// the app may hold clips past the backend's end.
#include "engine/backends/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/platform/PlatformTrace.h"

namespace cb {

namespace {

constexpr int kChannel = 0;

struct MixerDevice {
  ~MixerDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }
};

class SdlClip final : public SoundClip {
 public:
  SdlClip(std::shared_ptr<MixerDevice> device, Mix_Chunk* chunk) : device_(std::move(device)), chunk_(chunk) {}
  ~SdlClip() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::shared_ptr<MixerDevice> device_;  // destroyed after the chunk is freed
  Mix_Chunk* chunk_;
};

class SdlSound final : public SoundOutput {
 public:
  SdlSound(Engine& engine, std::shared_ptr<MixerDevice> device) : engine_(engine), device_(std::move(device)) {}
  ~SdlSound() override {
    Mix_HaltChannel(kChannel);
    clip_.reset();
  }

  SoundClipPtr LoadClip(const std::string& path) override {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      engine_.log.Info("Could not load the sound " + path + ": " + Mix_GetError());
      return nullptr;
    }
    auto clip = std::make_shared<SdlClip>(device_, chunk);
    clip->name = files::FileNameWithoutExtension(path);
    return clip;
  }
  void Stop() override { Mix_HaltChannel(kChannel); }
  void SetClip(SoundClipPtr clip) override {
    // A clip from elsewhere (the silent stand-in) has no samples; it is kept for its name.
    clip_ = std::move(clip);
  }
  const SoundClipPtr& clip() const override { return clip_; }
  void PlayOnce() override {
    if (!clip_) return;
    platform_trace::Sound(engine_.trace, clip_->name, clip_->id);
    if (auto* sdl = dynamic_cast<SdlClip*>(clip_.get())) Mix_PlayChannel(kChannel, sdl->chunk(), 0);
  }

 private:
  Engine& engine_;
  std::shared_ptr<MixerDevice> device_;
  SoundClipPtr clip_;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenSdlSound(Engine& engine, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(1);
  return std::make_unique<SdlSound>(engine, std::make_shared<MixerDevice>());
}

}  // namespace cb
