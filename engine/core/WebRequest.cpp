// Web requests on the program's transport, moved on by Poll once a frame on the main thread. The
// transport finishing a transfer and the request completing are two steps: completion (result,
// decoder, trace line) waits for a frame after the one that started the request, so a caller can
// start a request and then wait for it without a special case for answers that are already there.
#include "engine/core/WebRequest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

#include "engine/core/CoreParts.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/WebTransport.h"

namespace cb {

using Clock = std::chrono::steady_clock;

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

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
  if (owner_) owner_->Detach(this);
}

WebRequests::WebRequests(Log& log, Trace& trace) : WebRequests(log, trace, nullptr) {}

WebRequests::WebRequests(Log& log, Trace& trace, std::unique_ptr<WebTransport> transport)
    : log_(log), trace_(trace), transport_(std::move(transport)) {
  if (!transport_)
    if (auto make = UsedCoreParts().makeWebTransport) transport_ = make(log_);
  if (!transport_) log_.Info("Web requests are unavailable: this program has no web transport");
}

WebRequests::~WebRequests() {
  // Requests still running are cancelled; their owners may keep them, unfinished, for as long as
  // they like, so they forget about us.
  for (WebRequest* request : active_) {
    request->transfer_.reset();
    request->owner_ = nullptr;
  }
  active_.clear();
}

void WebRequests::Fail(WebRequest& request, std::string error) {
  request.transfer_.reset();
  request.transferred_ = std::make_unique<WebTransferResult>();
  request.transferred_->result = WebResult::ConnectionError;
  request.transferred_->error = std::move(error);
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url, float timeoutSeconds,
                                             WebRequest::Decoder decoder, size_t maxBytes) {
  return Start(url, timeoutSeconds, std::move(decoder), nullptr, maxBytes);
}

std::shared_ptr<WebRequest> WebRequests::GetDecoded(const std::string& url, float timeoutSeconds,
                                                    WebRequest::BodyDecoder decoder, size_t maxBytes) {
  return Start(url, timeoutSeconds, nullptr, std::move(decoder), maxBytes);
}

void WebRequests::WaitForFileReads(bool untilDone) {
  if (transport_) transport_->WaitForReads(untilDone);
}

std::shared_ptr<WebRequest> WebRequests::Start(const std::string& url, float timeoutSeconds, WebRequest::Decoder decoder,
                                               WebRequest::BodyDecoder bodyDecoder, size_t maxBytes) {
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->url_ = url;
  request->decoder_ = std::move(decoder);
  request->bodyDecoder_ = std::move(bodyDecoder);
  // Get may run before or after this frame's Poll; the frame after the last polled one is the
  // earliest it can belong to, so counting from there never completes it on its own frame.
  request->startFrame_ = frame_ + 1;
  request->owner_ = this;
  active_.push_back(request.get());
  if (timeoutSeconds > 0)
    request->deadline_ = Clock::now() + std::chrono::milliseconds(std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f)));
  if (transport_)
    request->transfer_ = request->bodyDecoder_
                             ? transport_->StartDecoded(url, timeoutSeconds, maxBytes, request->bodyDecoder_)
                             : transport_->Start(url, timeoutSeconds, maxBytes);
  if (!request->transfer_) Fail(*request, "could not start the request");
  return request;
}

void WebRequests::Poll(int64_t frame) {
  frame_ = frame;
  if (active_.empty()) return;
  if (transport_) transport_->Poll();
  const Clock::time_point now = Clock::now();
  for (WebRequest* request : active_) {
    if (!request->transfer_) continue;
    if (std::optional<WebTransferResult> result = request->transfer_->TakeResult()) {
      request->transfer_.reset();
      request->transferred_ = std::make_unique<WebTransferResult>(std::move(*result));
    } else if (request->deadline_ && now >= *request->deadline_) {
      Fail(*request, "the request timed out");
    }
  }
  // Completing runs decoders, which may start or drop requests, so the list is read afresh each
  // step; a request this pass skips completes on the next frame.
  for (size_t i = 0; i < active_.size();) {
    WebRequest* request = active_[i];
    if (request->transferred_ && frame > request->startFrame_) {
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
      Complete(request);
    } else {
      ++i;
    }
  }
}

void WebRequests::Complete(WebRequest* request) {
  std::unique_ptr<WebTransferResult> transferred = std::move(request->transferred_);
  // Done with us: the request may now outlive this object safely.
  request->owner_ = nullptr;
  WebResult result = transferred->result;
  std::string error = std::move(transferred->error);
  request->responseCode_ = transferred->responseCode;
  request->body_ = std::move(transferred->body);

  if (result == WebResult::Success && request->bodyDecoder_) {
    // A file's body was decoded on its reading thread; a server's answer is decoded here.
    std::shared_ptr<void> payload = std::move(transferred->payload);
    std::string decodeError = std::move(transferred->decodeError);
    if (!transferred->decoded) {
      try {
        payload = request->bodyDecoder_(request->body_, decodeError);
      } catch (const std::exception& e) {
        payload.reset();
        decodeError = e.what();
      } catch (...) {
        payload.reset();
      }
    }
    if (payload) {
      request->payload = std::move(payload);
    } else {
      result = WebResult::DataProcessingError;
      error = decodeError.empty() ? "the answer could not be decoded" : decodeError;
    }
  }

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
  request->transfer_.reset();
  request->owner_ = nullptr;
}

}  // namespace cb
