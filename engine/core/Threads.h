// Whether this build can start threads. The browser build has none (its wasm runs without
// shared memory, so any page can serve it); work meant for a second thread runs on the caller's
// there, when its result is asked for.
#pragma once

#include <future>

namespace cb {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kSecondThreads = false;
#else
inline constexpr bool kSecondThreads = true;
#endif

// How std::async should run work that may go beside the caller.
inline constexpr std::launch kBesideCaller = kSecondThreads ? std::launch::async : std::launch::deferred;

}  // namespace cb
