// The program's entry in the browser. main() sets the run up and returns; the worker's frame
// loop (engine/backends/web/js/pre.js) then calls cb_web_step() once a frame: at the browser's
// pace in the page, back to back in a scripted run (scripts/web-run).
#include <emscripten.h>

#include <memory>

#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebParts.h"
#include "main/CrayonboxApp.h"

namespace {

constexpr cb::BackendEntry kWebBackends[] = {{"web", &cb::UseWebParts, &cb::AddWebBackend}};
std::unique_ptr<cb::AppRun> run;

}  // namespace

extern "C" {

// 1 while the run goes on, 0 once it is over (cb_web_finish then gives the exit status).
EMSCRIPTEN_KEEPALIVE int cb_web_step() { return run && run->Step() ? 1 : 0; }

// Keeps what the app holds and gives the run's exit status.
EMSCRIPTEN_KEEPALIVE int cb_web_finish() { return run ? run->Finish() : 2; }

// The tab went out of sight, where a tablet may end it without a word: the picture being
// coloured is kept now, and the app carries on as it was when the tab is back.
EMSCRIPTEN_KEEPALIVE void cb_web_background() {
  if (run && run->engine()) run->engine()->EnterBackground();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  run = std::make_unique<cb::AppRun>(args, CrayonboxApp(), kWebBackends);
  return 0;
}
