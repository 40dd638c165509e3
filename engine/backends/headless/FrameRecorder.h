// The frame recorder behind --frame-times: one CSV line a frame with the scene, the main
// thread's CPU time and the wall time the frame took, and how much of the screen was drawn
// (`skipped`, `partial` or `full`). The CPU time of the calling thread is what a loaded machine
// measures best; work handed to other threads does not count, which is the point.
//
// Beside it, FILE.steps names the script line each frame's work came from (frame,line,command),
// so a slow frame can be traced to what the child did.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cb {

class Engine;

class FrameRecorder {
 public:
  FrameRecorder() = default;
  ~FrameRecorder();
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Opens (truncates) FILE and FILE.steps; false when either cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return frames_ != nullptr; }
  // Runs one engine frame and records it.
  void RunFrame(Engine& engine);
  // The script line that frames from `frame` on carry out.
  void Step(int64_t frame, int line, std::string_view command);

  // CPU seconds the calling thread has used, in microseconds.
  static int64_t ThreadMicros();

 private:
  std::FILE* frames_ = nullptr;
  std::FILE* steps_ = nullptr;
};

}  // namespace cb
