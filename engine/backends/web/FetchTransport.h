// The browser's web transport: the browser's fetch for http, https and the site's content, the
// worker's file system for the app's own files (see FetchTransport.cpp).
#pragma once

#include <memory>

#include "engine/core/WebTransport.h"

namespace cb {

class Log;

class FetchTransport final : public WebTransport {
 public:
  // The maker the browser's parts give the engine.
  static std::unique_ptr<WebTransport> Make(Log& log);

  std::unique_ptr<WebTransfer> Start(const std::string& url, float timeoutSeconds, size_t maxBytes) override;
  void Poll() override;
};

}  // namespace cb
