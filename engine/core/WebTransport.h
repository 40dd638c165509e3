// How the bytes of a web request arrive: curl on the desktop
// (engine/backends/desktop/CurlTransport.h), the browser's own fetch in the browser. The transport
// moves bytes only; WebRequests keeps the rest (the frame a request completes on, the time-out of
// the whole transfer, decoders, the trace line).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WebRequest.h"

namespace cb {

// How a transfer ended: Success, ConnectionError or ProtocolError (never the decoder's
// DataProcessingError), with the error text of a failure and the body of a success.
struct WebTransferResult {
  WebResult result = WebResult::ConnectionError;
  std::string error;
  long responseCode = 0;
  std::vector<uint8_t> body;
};

// One transfer under way; dropping it cancels it.
class WebTransfer {
 public:
  virtual ~WebTransfer() = default;
  // The result once the transfer has ended (handed over once), else nothing yet.
  virtual std::optional<WebTransferResult> TakeResult() = 0;
};

class WebTransport {
 public:
  virtual ~WebTransport() = default;
  // Starts a GET of an http, https or file:// address. An answer of more than `maxBytes` decoded
  // bytes fails as a connection error with AnswerTooLarge's text; `timeoutSeconds` > 0 bounds the
  // whole transfer. Null when it cannot start at all.
  virtual std::unique_ptr<WebTransfer> Start(const std::string& url, float timeoutSeconds, size_t maxBytes) = 0;
  // Moves the transfers on, once a frame on the main thread, before their results are asked for.
  virtual void Poll() = 0;

  static std::string AnswerTooLarge(size_t maxBytes) {
    return "the answer is larger than the limit of " + std::to_string(maxBytes) + " bytes";
  }
};

}  // namespace cb
