// SIGTERM and SIGINT end the app the way closing its window does: the handler only sets a flag,
// which becomes the engine's quit request in the next frame's input step, so the frame loop ends
// and the quit hooks keep the child's work before the process goes.
#pragma once

#include <csignal>

#include "engine/core/Engine.h"

namespace cb {

class QuitSignals final : public EngineService {
 public:
  explicit QuitSignals(Engine& engine);
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  void OnInput() override;

 private:
  Engine& engine_;
  struct sigaction oldTerm_ {}, oldInt_ {};
};

}  // namespace cb
