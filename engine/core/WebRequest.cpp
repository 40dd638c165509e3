// Web requests on one libcurl multi handle, moved on by Poll once a frame on the main thread.
// curl finishing a transfer and the request completing are two steps: completion (result, decoder,
// trace line) waits for a frame after the one that started the request, so a caller can start a
// request and then wait for it without a special case for answers that are already there.
#include "engine/core/WebRequest.h"

#include <nlohmann/json.hpp>

#include <curl/curl.h>

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace cb {

// The curl side of a request; nested so that its callbacks may fill the request's body.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  WebRequest* request = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;  // of the last response, after any redirects
  // What curl reported, kept here until the request may complete.
  WebResult result = WebResult::InProgress;
  std::string error;
  long responseCode = 0;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    transfer->request->body_.insert(transfer->request->body_.end(), data, data + bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
      transfer->statusLine = line;
    }
    return bytes;
  }

  // Takes the easy handle off the multi handle; what curl reported stays.
  void Release(void* multi) {
    if (!easy) return;
    if (multi) curl_multi_remove_handle(static_cast<CURLM*>(multi), easy);
    curl_easy_cleanup(easy);
    easy = nullptr;
  }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void InitCurlOnce() {
  // Since curl 7.84 this is safe to call at any time; once is all it needs.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

}  // namespace

const char* WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "in-progress";
    case WebResult::Success: return "success";
    case WebResult::ConnectionError: return "connection-error";
    case WebResult::ProtocolError: return "protocol-error";
    case WebResult::DataProcessingError: return "data-processing-error";
  }
  return "unknown";
}

WebRequest::~WebRequest() {
  if (owner_) owner_->Detach(this);
}

WebRequests::WebRequests(Log& log, Trace& trace) : log_(log), trace_(trace) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) log_.Info("Web requests are unavailable: curl could not start");
}

WebRequests::~WebRequests() {
  // Requests still running are cancelled; their owners may keep them, unfinished, for as long as
  // they like, so they forget about us.
  for (WebRequest* request : active_) {
    if (request->transfer_) {
      request->transfer_->Release(multi_);
      delete request->transfer_;
      request->transfer_ = nullptr;
    }
    request->owner_ = nullptr;
  }
  active_.clear();
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url, float timeoutSeconds,
                                             WebRequest::Decoder decoder) {
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->url_ = url;
  request->decoder_ = std::move(decoder);
  // Get may run before or after this frame's Poll; the frame after the last polled one is the
  // earliest it can belong to, so counting from there never completes it on its own frame.
  request->startFrame_ = frame_ + 1;
  request->owner_ = this;

  auto* transfer = new WebRequest::Transfer();
  transfer->request = request.get();
  request->transfer_ = transfer;
  active_.push_back(request.get());

  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    transfer->result = WebResult::ConnectionError;
    transfer->error = "could not start the request";
    request->finishedTransfer_ = true;
    return request;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must never send us to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Crayonbox");
  if (timeoutSeconds > 0)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f)));

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    transfer->Release(nullptr);
    transfer->result = WebResult::ConnectionError;
    transfer->error = "could not start the request";
    request->finishedTransfer_ = true;
  }
  return request;
}

void WebRequests::Poll(int64_t frame) {
  frame_ = frame;
  if (active_.empty()) return;
  if (multi_) {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      WebRequest::Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
      if (!transfer) continue;
      CURLcode code = message->data.result;
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->responseCode);
      if (code != CURLE_OK) {
        transfer->result = WebResult::ConnectionError;
        transfer->error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
      } else if (transfer->responseCode >= 400) {
        transfer->result = WebResult::ProtocolError;
        transfer->error =
            transfer->statusLine.empty() ? std::to_string(transfer->responseCode) : transfer->statusLine;
      } else {
        transfer->result = WebResult::Success;
      }
      transfer->Release(multi_);
      transfer->request->finishedTransfer_ = true;
    }
  }
  // Completing runs decoders, which may start or drop requests, so the list is read afresh each
  // step; a request this pass skips completes on the next frame.
  for (size_t i = 0; i < active_.size();) {
    WebRequest* request = active_[i];
    if (request->finishedTransfer_ && frame > request->startFrame_) {
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
      Complete(request);
    } else {
      ++i;
    }
  }
}

void WebRequests::Complete(WebRequest* request) {
  WebRequest::Transfer* transfer = request->transfer_;
  request->transfer_ = nullptr;
  // Done with us: the request may now outlive this object safely.
  request->owner_ = nullptr;
  WebResult result = transfer ? transfer->result : WebResult::ConnectionError;
  std::string error = transfer ? std::move(transfer->error) : std::string("request lost");
  request->responseCode_ = transfer ? transfer->responseCode : 0;
  delete transfer;

  if (result == WebResult::Success && request->decoder_) {
    std::string decodeError;
    bool decoded = false;
    try {
      decoded = request->decoder_(*request, decodeError);
    } catch (const std::exception& e) {
      decodeError = e.what();
    } catch (...) {
    }
    if (!decoded) {
      result = WebResult::DataProcessingError;
      error = decodeError.empty() ? "the answer could not be decoded" : decodeError;
    }
  }
  request->error_ = std::move(error);
  request->result_ = result;
  trace_.Write({{"event", "request"}, {"url", request->url_}, {"result", WebResultName(result)}});
}

void WebRequests::Detach(WebRequest* request) {
  auto it = std::find(active_.begin(), active_.end(), request);
  if (it != active_.end()) active_.erase(it);
  if (request->transfer_) {
    request->transfer_->Release(multi_);
    delete request->transfer_;
    request->transfer_ = nullptr;
  }
  request->owner_ = nullptr;
}

}  // namespace cb
