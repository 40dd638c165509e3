// The log: each line to standard error and to the trace, exactly as given.
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/Trace.h"

namespace cb {

void Log::Info(std::string_view text) {
  if (echoToStderr_) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (trace_) trace_->Write({{"event", "log"}, {"text", std::string(text)}});
}

}  // namespace cb
