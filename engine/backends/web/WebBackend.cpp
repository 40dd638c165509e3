// Frames into the canvas, the page's events into input state, the platform's parts.
#include "engine/backends/web/WebBackend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/backends/desktop/DesktopPlatform.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace cb {

namespace {
constexpr size_t kEventsPerLook = 256;
using Kind = web::PageEvent::Kind;

// Whether two rows differ: sixty-four bytes a step (wasm SIMD, one test a step), since the
// library's memcmp goes a byte at a time and a whole screen is eight megabytes.
bool RowsDiffer(const uint8_t* a, const uint8_t* b, size_t bytes) {
  size_t i = 0;
#if defined(__SSE2__)
  auto differ = [a, b](size_t at) {
    return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at)));
  };
  for (; i + 64 <= bytes; i += 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(differ(i), differ(i + 16)), _mm_or_si128(differ(i + 32), differ(i + 48)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) return true;
  }
  for (; i + 16 <= bytes; i += 16)
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ(i), _mm_setzero_si128())) != 0xFFFF) return true;
#endif
  return std::memcmp(a + i, b + i, bytes - i) != 0;
}

bool Presses(Kind kind) { return kind == Kind::MouseDown || kind == Kind::TouchDown; }
bool Releases(Kind kind) { return kind == Kind::MouseUp || kind == Kind::TouchUp; }
}  // namespace

bool WebBackend::Open(std::string&) {
  shown_.assign(static_cast<size_t>(options_.screenWidth) * options_.screenHeight * 4, 0);
  return true;
}

PlatformParts WebBackend::MakePlatformParts() {
  DesktopOptions desktop;
  desktop.picturesFolder = PicturesFolder(options_.dataDir);
  desktop.mobile = options_.mobile;
  // The album keeps its copy in the browser's storage; the child's copy is the download.
  desktop.afterGallerySave = [](const std::string& path, const std::vector<uint8_t>& png) {
    web::OfferDownload(files::FileNameWithoutExtension(path) + ".png", png);
  };
  PlatformParts parts = MakeDesktopParts(engine_, desktop);
  parts.links = MakeWebLinks(engine_);
  parts.shareSheet = MakeWebShareSheet(engine_);
  parts.sound = options_.headless || options_.mute ? MakeTracedSilentSound(engine_) : MakeWebSound(engine_);
  return parts;
}

void WebBackend::Present(const RenderTexture& frame) {
  const int width = frame.width(), height = frame.height();
  if (width != options_.screenWidth || height != options_.screenHeight) return;
  // Only the rows the renderer drew again can differ from what the canvas shows (none in a frame
  // it left as it was).
  int from = 0, to = height;
  if (const Renderer* renderer = engine_.GetService<Renderer>()) {
    const Renderer::Rows drawn = renderer->lastDrawnRows();
    from = height - std::min(drawn.y1, height);
    to = height - std::max(drawn.y0, 0);
  }
  // The canvas's rows run top-down, the frame's bottom-up; of those, only the rows that differ
  // from what the canvas shows are copied and sent.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  int top = height, bottom = 0;
  for (int r = from; r < to; ++r) {
    uint8_t* shown = shown_.data() + static_cast<size_t>(r) * rowBytes;
    const void* drawn = frame.row(height - 1 - r);
    if (!RowsDiffer(shown, static_cast<const uint8_t*>(drawn), rowBytes)) continue;
    std::memcpy(shown, drawn, rowBytes);
    top = std::min(top, r);
    bottom = r + 1;
  }
  if (top < bottom) web::PutRows(shown_.data(), width, height, top, bottom);
}

void WebBackend::OnInput() {
  Input* input = GetInput(engine_);
  if (!input) return;
  input->BeginFrame();
  std::vector<web::PageEvent> events = std::move(held_);
  held_.clear();
  for (web::PageEvent& e : web::TakePageEvents(kEventsPerLook)) events.push_back(e);
  // A press and its release in one frame would look to the app like a release alone: the
  // release and everything after it wait for the next frame.
  std::vector<int64_t> pressed;
  for (size_t i = 0; i < events.size(); ++i) {
    const web::PageEvent& e = events[i];
    if (Releases(e.kind) && std::find(pressed.begin(), pressed.end(), e.pointer) != pressed.end()) {
      held_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      break;
    }
    if (Presses(e.kind)) pressed.push_back(e.pointer);
    Apply(e, *input);
  }
}

Vector2 WebBackend::ToScreen(const web::PageEvent& e) const {
  return {e.u * options_.screenWidth, (1.0f - e.v) * options_.screenHeight};
}

void WebBackend::Apply(const web::PageEvent& e, Input& input) {
  switch (e.kind) {
    case Kind::MouseMove:
      input.MouseMove(ToScreen(e));
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      input.MouseMove(ToScreen(e));
      input.MouseButton(static_cast<int>(e.pointer), e.kind == Kind::MouseDown);
      break;
    case Kind::TouchDown:
      if (int finger = fingers_.Find(e.pointer, true); finger >= 0) input.TouchDown(finger, ToScreen(e));
      break;
    case Kind::TouchMove:
      if (int finger = fingers_.Find(e.pointer, false); finger >= 0) input.TouchMove(finger, ToScreen(e));
      break;
    case Kind::TouchUp:
      if (int finger = fingers_.Find(e.pointer, false); finger >= 0) {
        input.TouchMove(finger, ToScreen(e));
        input.TouchUp(finger);
        fingers_.Release(e.pointer);
      }
      break;
    case Kind::Wheel:
      input.Wheel(e.u);
      break;
  }
}

Backend& AddWebBackend(Engine& engine, const LaunchOptions& options) {
  return engine.AddService<WebBackend>(engine, options);
}

}  // namespace cb
