// The log: each line to standard error and to the trace, exactly as given up to its length limit.
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "engine/core/Trace.h"

namespace cb {

void Log::Info(std::string_view text) {
  std::string shortened;
  if (text.size() > kMaxLineLength) {
    size_t keep = kMaxLineLength;
    // Back off to the start of a UTF-8 character, so the cut never splits one.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    shortened = std::string(text.substr(0, keep)) + " ... (" + std::to_string(text.size() - keep) + " more bytes)";
    text = shortened;
  }
  if (echoToStderr_) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (trace_) trace_->Write({{"event", "log"}, {"text", std::string(text)}});
}

void Log::InfoOnce(std::string_view text) {
  if (said_.contains(text)) return;
  said_.emplace(text);
  Info(text);
}

}  // namespace cb
