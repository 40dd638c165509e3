// Web requests through libcurl's multi interface, polled once a frame on the main thread.
// http, https (certificates checked) and file:// addresses; a file is read on a thread of its
// own and only when it is a regular file. Every request has a limit on its decoded bytes. A
// request always completes on a later frame than the one that started it; dropping the last
// reference cancels it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cb {

class Log;
class Trace;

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
  std::shared_ptr<void> payload;

 private:
  friend class WebRequests;
  struct Transfer;
  WebRequest() = default;

  std::string url_;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::vector<uint8_t> body_;
  Decoder decoder_;
  int64_t startFrame_ = 0;
  bool finishedTransfer_ = false;  // curl is done; completion waits for a later frame
  WebRequests* owner_ = nullptr;
  Transfer* transfer_ = nullptr;
};

class WebRequests {
 public:
  WebRequests(Log& log, Trace& trace);
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Starts a GET. `timeoutSeconds` <= 0 means no time-out; otherwise it bounds the whole transfer.
  // An answer of more than `maxBytes` decoded bytes fails as a connection error.
  std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = 0,
                                  WebRequest::Decoder decoder = nullptr,
                                  size_t maxBytes = request_limits::kArtwork);
  // Moves transfers on and completes those that finished on an earlier frame.
  void Poll(int64_t frame);
  // Requests started but not yet completed.
  size_t PendingCount() const { return active_.size(); }
  // How long a frame waits for the local file reads in flight (see kFileReadWait). A headless
  // run, whose frames stand for 1/60 s whatever they take, waits for them wholly, so that it
  // gives the same frames on a busy machine as on an idle one.
  void SetFileReadWait(std::chrono::milliseconds wait) { fileReadWait_ = wait; }

 private:
  friend class WebRequest;
  void Detach(WebRequest* request);
  void Complete(WebRequest* request);
  // The last step of completing, the same wherever the bytes came from: the decoder, the result
  // and the trace line (WebRequestFinish.cpp).
  void Finish(WebRequest* request, WebResult result, std::string error);
  // A small local file is read in well under this; waiting for it keeps a read that is started
  // on one frame done on the next, as the frame count of a headless run expects. A slow read
  // (a large file, a slow disk) costs a frame no more than this.
  static constexpr std::chrono::milliseconds kFileReadWait{8};
  void WaitBrieflyForFileReads();
  std::chrono::milliseconds fileReadWait_ = kFileReadWait;

  Log& log_;
  Trace& trace_;
  void* multi_ = nullptr;  // CURLM*
  std::shared_ptr<void> fileSignal_;  // the file threads' FileReadSignal
  std::vector<WebRequest*> active_;
  int64_t frame_ = 0;
};

}  // namespace cb
