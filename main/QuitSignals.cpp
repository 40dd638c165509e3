/*
 * Installs one handler for both signals while the service lives, polls its flag in OnInput, and
 * puts the previous handlers back when destroyed.
 */
#include "main/QuitSignals.h"

namespace cb {

namespace {
// This type is what a signal handler may portably write.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int) { gQuitSignal = 1; }
}  // namespace

QuitSignals::QuitSignals(Engine& engine) : engine_(engine) {
  // Drops a signal left over from an earlier engine in the same process.
  gQuitSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &oldTerm_);
  sigaction(SIGINT, &action, &oldInt_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
}

void QuitSignals::OnInput() {
  if (gQuitSignal) engine_.quitRequested = true;
}

}  // namespace cb
