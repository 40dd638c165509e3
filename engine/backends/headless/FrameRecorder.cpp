/*
 * Runs engine frames while timing them, and writes one CSV row per frame plus a second CSV of
 * commands. Both files come from one Open call; until it succeeds, RunFrame still advances the
 * engine but records nothing, and Step returns at once. The destructor closes whatever is open.
 */
#include "engine/backends/headless/FrameRecorder.h"

#include <time.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace cb {

FrameRecorder::~FrameRecorder() {
  if (frames_) std::fclose(frames_);
  if (steps_) std::fclose(steps_);
}

bool FrameRecorder::Open(const std::string& path) {
  frames_ = std::fopen(path.c_str(), "w");
  steps_ = frames_ ? std::fopen((path + ".steps").c_str(), "w") : nullptr;
  // Null here means either open failed; clearing frames_ keeps the pair both open or both null.
  if (!steps_) {
    if (frames_) std::fclose(frames_);
    frames_ = nullptr;
    return false;
  }
  std::fputs("frame,scene,thread_us,wall_us,drawn\n", frames_);
  std::fputs("frame,line,command\n", steps_);
  return true;
}

// Counts CPU time of the calling thread only, so sleeping or waiting adds nothing: 2 s and 345678
// ns give 2000345.
int64_t FrameRecorder::ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void FrameRecorder::RunFrame(Engine& engine) {
  const Renderer* renderer = engine.GetService<Renderer>();
  // Taken before the frame, since only a change in these counters shows how it was drawn.
  const uint64_t skipped = renderer ? renderer->framesSkipped() : 0, partial = renderer ? renderer->framesPartial() : 0;
  const int64_t cpu0 = ThreadMicros();
  const auto wall0 = std::chrono::steady_clock::now();
  engine.RunFrame();
  const int64_t cpu = ThreadMicros() - cpu0;
  const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - wall0);
  if (!frames_) return;
  // Stays "full" without a renderer too.
  const char* drawn = "full";
  if (renderer && renderer->framesSkipped() != skipped) drawn = "skipped";
  else if (renderer && renderer->framesPartial() != partial) drawn = "partial";
  // The frame just run; scene names hold no commas.
  std::fprintf(frames_, "%lld,%s,%lld,%lld,%s\n", static_cast<long long>(engine.time.frameCount()),
               engine.scenes.activeSceneName().c_str(), static_cast<long long>(cpu),
               static_cast<long long>(wall.count()), drawn);
}

void FrameRecorder::Step(int64_t frame, int line, std::string_view command) {
  if (!steps_) return;
  // A quoted field: the command's own quotes doubled.
  std::string quoted = "\"";
  // For example, say "hi" is written as "say ""hi""", and commas stay inside the field.
  for (char c : command) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  std::fprintf(steps_, "%lld,%d,%s\n", static_cast<long long>(frame), line, quoted.c_str());
}

}  // namespace cb
