// The trace file: one JSON object a line, stamped with app time and frame number.
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace cb {

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void Trace::Write(nlohmann::json event) {
  if (!file_) return;
  if (!event.is_object()) event = nlohmann::json{{"event", std::move(event)}};
  event["t"] = time_.time();
  event["frame"] = time_.frameCount();
  // Text from outside (file names, server answers) may not be valid UTF-8; replace rather
  // than throw, because a trace line is never worth a crash.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

}  // namespace cb
