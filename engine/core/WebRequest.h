// Web requests, polled once a frame on the main thread: http, https (certificates checked) and
// file:// addresses, through the program's transport (engine/core/WebTransport.h; curl on the
// desktop, where a file is read on a thread of its own and only when it is a regular file). Every
// request has a limit on its decoded bytes. A request always completes on a later frame than the
// one that started it; dropping the last reference cancels it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cb {

class Log;
class Trace;
class WebTransfer;
class WebTransport;
struct WebTransferResult;

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      // could not connect, refused, timed out, or the file is missing
  ProtocolError,        // HTTP status 400 or more
  DataProcessingError,  // the body arrived but could not be decoded
};

const char* WebResultName(WebResult result);

// The most decoded bytes a request takes, by what it fetches; a larger answer fails the request.
namespace request_limits {
constexpr size_t kArtwork = 64u << 20;  // a stored picture, a line drawing, content
constexpr size_t kPicture = 8u << 20;   // a downloaded promotion picture
constexpr size_t kList = 1u << 20;      // the promotion list, the catalogue template
constexpr size_t kVersion = 1024;       // a version text
}  // namespace request_limits

class WebRequests;

class WebRequest {
 public:
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  long responseCode() const { return responseCode_; }
  // The error text of a failed request, "" on success.
  const std::string& error() const { return error_; }
  const std::vector<uint8_t>& data() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }

  // A decoder runs once when the body has arrived; returning false (with an error text) turns
  // the result into DataProcessingError. The render layer decodes textures this way and keeps
  // the decoded object in `payload`.
  using Decoder = std::function<bool(WebRequest&, std::string& error)>;
  // A decoder of the body alone, which may run on another thread: a file's body is decoded on
  // the thread that read it, so the main thread never waits for a picture to be unpacked. Its
  // result (null: it failed, with an error text) becomes `payload`.
  using BodyDecoder = std::function<std::shared_ptr<void>(const std::vector<uint8_t>& body, std::string& error)>;
  std::shared_ptr<void> payload;

 private:
  friend class WebRequests;
  WebRequest();

  std::string url_;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::vector<uint8_t> body_;
  Decoder decoder_;
  BodyDecoder bodyDecoder_;
  int64_t startFrame_ = 0;
  WebRequests* owner_ = nullptr;
  std::unique_ptr<WebTransfer> transfer_;  // while the bytes are on their way
  // The transport's checks run between its steps only; this one is checked every frame.
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  // What the transfer gave, kept until the request may complete on a later frame.
  std::unique_ptr<WebTransferResult> transferred_;
};

class WebRequests {
 public:
  // On `transport`, else on the program's (CoreParts). Without one every request fails as a
  // connection error.
  WebRequests(Log& log, Trace& trace);
  WebRequests(Log& log, Trace& trace, std::unique_ptr<WebTransport> transport);
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Starts a GET. `timeoutSeconds` <= 0 means no time-out; otherwise it bounds the whole transfer.
  // An answer of more than `maxBytes` decoded bytes fails as a connection error.
  std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = 0,
                                  WebRequest::Decoder decoder = nullptr,
                                  size_t maxBytes = request_limits::kArtwork);
  // The same with a body decoder that may run off the main thread (see WebTransport::StartDecoded).
  std::shared_ptr<WebRequest> GetDecoded(const std::string& url, float timeoutSeconds, WebRequest::BodyDecoder decoder,
                                         size_t maxBytes = request_limits::kArtwork);
  // Moves transfers on and completes those that finished on an earlier frame.
  void Poll(int64_t frame);
  // Whether each Poll waits for file reads under way until they are done (a run on a fixed
  // clock) or only a moment (see WebTransport::WaitForReads).
  void WaitForFileReads(bool untilDone);
  // Requests started but not yet completed.
  size_t PendingCount() const { return active_.size(); }
  // Of those, the ones to a server (not file:// reads): their time-outs run in real seconds,
  // which a run on a fixed clock has to wait for.
  size_t PendingServerCount() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [](const WebRequest* r) {
      return r->url().compare(0, 5, "file:") != 0;
    }));
  }

 private:
  friend class WebRequest;
  void Detach(WebRequest* request);
  void Complete(WebRequest* request);
  void Fail(WebRequest& request, std::string error);
  std::shared_ptr<WebRequest> Start(const std::string& url, float timeoutSeconds, WebRequest::Decoder decoder,
                                    WebRequest::BodyDecoder bodyDecoder, size_t maxBytes);

  Log& log_;
  Trace& trace_;
  std::unique_ptr<WebTransport> transport_;
  std::vector<WebRequest*> active_;
  int64_t frame_ = 0;
};

}  // namespace cb
