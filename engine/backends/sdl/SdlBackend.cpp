// SDL2 window, events and presenting; sound and the desktop facilities come from their own files.
#include "engine/backends/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/backends/desktop/DesktopPlatform.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/SdlSound.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"

namespace cb {

namespace {
// Shows the engine's frames in a window and feeds the window's events back as input. Open() builds
// window, renderer and a streaming texture of the screen's size, each needing the one before.
// Every frame OnInput() waits for its time slot, ages the input state and drains SDL's event
// queue, while Present() copies the finished picture into the texture and draws it between bars.
// Pointer positions go back through the same letterbox fit that places the picture, so the two
// must stay in step.
constexpr auto kFrame = std::chrono::microseconds(16667);

// A variable that is set but empty counts as unset.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && x11[0]) || (wayland && wayland[0]);
}

// SDL numbers the middle button 2 and the right one 3; the app's order is left, right, middle.
// Other buttons give -1, which the caller passes on to the input as it is.
int MouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

SdlBackend::SdlBackend(Engine& engine, const LaunchOptions& options) : engine_(engine), options_(options) {}

// Goes in reverse order of creation, as the texture belongs to the renderer and the renderer to
// the window. Each step is guarded, so this also cleans up after an Open() that failed halfway.
SdlBackend::~SdlBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The sound device may outlive the window (clips the app still holds); the last one out
  // shuts SDL down, which also lets go of its D-Bus connection.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

// On failure, whatever was already created stays in the members for the destructor to release.
bool SdlBackend::Open(std::string& error) {
  const char* advice = "; run with --headless to use crayonbox without a window";
  if (!HasDisplay()) {
    error = std::string("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)") + advice;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() + advice;
    return false;
  }
  videoStarted_ = true;
  // When the display is gone SDL falls back to drivers that draw nowhere; a window there would
  // run unseen for ever.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy") {
    error = "cannot open a window: no display answered (SDL offered only its \"" + std::string(driver) +
            "\" driver)" + advice;
    return false;
  }
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Crayonbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                             options_.windowHeight, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // A machine without a GPU driver still gets a window.
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    // SDL reads this hint when a texture is created, so it has to be set before the next call.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, options_.screenWidth,
                                 options_.screenHeight);
  }
  // One test covers all three steps: without a window there is no renderer, and without a renderer
  // no texture.
  if (!texture_) {
    error = std::string("cannot open a window: ") + SDL_GetError() + advice;
    return false;
  }
  return true;
}

PlatformParts SdlBackend::MakePlatformParts() {
  DesktopOptions desktop;
  desktop.picturesFolder = PicturesFolder(options_.dataDir);
  desktop.mobile = options_.mobile;
  // The parts start programs through this backend's own launcher, the one OnInput() reaps each
  // frame.
  desktop.launcher = &launcher_;
  PlatformParts parts = MakeDesktopParts(engine_, desktop);
  if (!options_.mute) {
    std::string error;
    parts.sound = OpenSdlSound(engine_, error);
    // A missing device is only logged; the app then runs on with the silent output below.
    if (!parts.sound) engine_.log.Info("No sound device, sounds are silent: " + error);
  }
  if (!parts.sound) parts.sound = MakeTracedSilentSound(engine_);
  return parts;
}

// With a frame due at 100 ms and the clock at 90, this sleeps 10 ms and sets the next for 116.7.
// At 105 there is no sleep but the next is still 116.7, so a small delay is made up. At 300 the
// next is due at 300, and the missed frames are dropped.
void SdlBackend::Pace() {
  auto now = std::chrono::steady_clock::now();
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
  // After a stall, start afresh instead of running frames back to back to catch up.
  nextFrame_ = std::max(nextFrame_, now - kFrame) + kFrame;
}

void SdlBackend::OnInput() {
  // The wait comes before the events are read, so the frame works with input that arrived during
  // the sleep.
  Pace();
  launcher_.Reap();
  Input* input = GetInput(engine_);
  if (!input) return;
  // Ageing must come before the events, or this frame's new presses would be aged along with the
  // old ones.
  input->BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, *input);
}

// The size is asked for each time because the window can be resized. A 100 x 200 screen in a 400 x
// 400 window is drawn 200 wide from x = 100, so window point (200, 100) becomes screen point (50,
// 150). Points over the bars are not clamped and fall outside the screen.
Vector2 SdlBackend::WindowToScreen(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Rect fit = letterbox::Fit(options_.screenWidth, options_.screenHeight, static_cast<float>(w), static_cast<float>(h));
  return letterbox::WindowToScreen({x, y}, fit, options_.screenWidth, options_.screenHeight);
}

void SdlBackend::HandleEvent(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:  // the platform's own quit (phones and tablets)
      engine_.quitRequested = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:  // a phone may end a backgrounded app without a word
      engine_.EnterBackground();
      break;
    case SDL_MOUSEMOTION:
      input.MouseMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Moves first, so the button acts at the event's own position even if no motion event came
      // before it.
      input.MouseMove(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      input.MouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      float dy = e.wheel.preciseY;
      // SDL reverses the sign under "natural" scrolling; this turns it back.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      input.Wheel(dy);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // SDL gives finger positions as fractions of the window, so they are scaled to window units
      // first.
      Vector2 at = WindowToScreen(e.tfinger.x * w, e.tfinger.y * h);
      // Only a finger-down passes true here. A negative result means there is no number for this
      // finger, and the event is dropped.
      int finger = fingers_.Find(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        input.TouchDown(finger, at);
      } else if (e.type == SDL_FINGERMOTION) {
        input.TouchMove(finger, at);
      } else {
        // The lift may be at a new place, so the touch is moved there before it ends. The finger's
        // number is given back last, once the input no longer needs it.
        input.TouchMove(finger, at);
        input.TouchUp(finger);
        fingers_.Release(e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackend::Present(const RenderTexture& frame) {
  // The copy below relies on the frame and the texture having equal sizes, so a frame of any other
  // size is not shown.
  if (!texture_ || frame.width() != options_.screenWidth || frame.height() != options_.screenHeight) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    // The frame's row 0 is the bottom; SDL's is the top.
    size_t rowBytes = static_cast<size_t>(frame.width()) * sizeof(Color32);
    // Rows are copied one at a time because they are flipped (of 4 rows, y = 0 takes row 3) and
    // because SDL's pitch may be wider than the row's own bytes.
    for (int y = 0; y < frame.height(); ++y)
      std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, frame.row(frame.height() - 1 - y), rowBytes);
    SDL_UnlockTexture(texture_);
  }
  int w = 0, h = 0;
  // Drawing is in output pixels, which on a high-DPI display outnumber the window units that the
  // pointer mapping uses; the fit is therefore worked out separately here.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Rect fit = letterbox::Fit(frame.width(), frame.height(), static_cast<float>(w), static_cast<float>(h));
  SDL_Rect dest{static_cast<int>(fit.x), static_cast<int>(fit.y), static_cast<int>(fit.width), static_cast<int>(fit.height)};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing the whole target to black paints the bars, which the copy does not cover.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

Backend& AddSdlBackend(Engine& engine, const LaunchOptions& options) {
  return engine.AddService<SdlBackend>(engine, options);
}

}  // namespace cb
