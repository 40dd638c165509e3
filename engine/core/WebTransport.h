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
  // A body already decoded where it was read (StartDecoded): the decoder's result, null with
  // `decodeError` when it failed.
  bool decoded = false;
  std::shared_ptr<void> payload;
  std::string decodeError;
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
  // The same for a request whose body `decode` may turn into its payload on another thread: a
  // transport that reads on a thread of its own (a file) decodes there, so the main thread never
  // unpacks a picture; one that does not leaves the decoding to the request.
  virtual std::unique_ptr<WebTransfer> StartDecoded(const std::string& url, float timeoutSeconds, size_t maxBytes,
                                                    WebRequest::BodyDecoder decode) {
    (void)decode;
    return Start(url, timeoutSeconds, maxBytes);
  }
  // Moves the transfers on, once a frame on the main thread, before their results are asked for.
  virtual void Poll() = 0;
  // How long Poll waits for reads (and their decoding) under way on threads of their own: a
  // moment, so a slow one completes on a later frame, or, for a run on a fixed clock, until they
  // are done, so the run meets the same frames however busy the machine is.
  virtual void WaitForReads(bool untilDone) { (void)untilDone; }

  static std::string AnswerTooLarge(size_t maxBytes) {
    return "the answer is larger than the limit of " + std::to_string(maxBytes) + " bytes";
  }
};

}  // namespace cb
