// Web requests in the browser: http and https through the browser's fetch (started and answered
// on the page's side of the bridge, polled once a frame), file:// addresses from the worker's
// file system: a content file is fetched from the site like any other address, a file of the
// app's data is read at once. As on the desktop, a request completes on a frame after the one
// that started it, every answer has a limit on its decoded bytes, a time-out covers the whole
// transfer, and dropping the last reference cancels it.
#include <emscripten.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/backends/web/WebBridge.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/WebRequest.h"

namespace cb {

namespace {

// clang-format off
EM_JS(int, cb_fetch_start, (const char* url, double timeoutMs, double maxBytes), {
  return Crayonbox.fetches.start(UTF8ToString(url), timeoutMs, maxBytes);
});
// 0 while it runs; then 1 success, 2 connection error, 3 protocol error.
EM_JS(int, cb_fetch_result, (int id), { return Crayonbox.fetches.result(id); });
EM_JS(int, cb_fetch_status, (int id), { return Crayonbox.fetches.get(id).status; });
EM_JS(int, cb_fetch_size, (int id), { var f = Crayonbox.fetches.get(id); return f.bytes ? f.bytes.length : 0; });
EM_JS(void, cb_fetch_take, (int id, uint8_t* out), {
  var f = Crayonbox.fetches.get(id);
  if (f.bytes) HEAPU8.set(f.bytes, out);
});
EM_JS(char*, cb_fetch_error, (int id), { return allocateUTF8(Crayonbox.fetches.get(id).error || ''); });
EM_JS(void, cb_fetch_forget, (int id), { Crayonbox.fetches.forget(id); });
// clang-format on

std::string TooLarge(size_t maxBytes) {
  return "the answer is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

bool HasScheme(const std::string& url, const char* scheme) {
  const size_t n = std::char_traits<char>::length(scheme);
  if (url.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

// The path of a file:// address (no host), percent-decoded; empty when it is none.
std::string FilePath(const std::string& url) {
  std::string rest = url.substr(7);
  if (rest.empty() || rest[0] != '/') return {};
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
      path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (rest[i] == '?' || rest[i] == '#') {
      break;
    } else {
      path += rest[i];
    }
  }
  return path;
}

}  // namespace

struct WebRequest::Transfer {
  int fetch = 0;  // the page side's id while a fetch runs
  WebResult result = WebResult::InProgress;
  std::string error;
  long responseCode = 0;

  void Fail(std::string why) {
    result = WebResult::ConnectionError;
    error = std::move(why);
  }
  void Release() {
    if (fetch) cb_fetch_forget(fetch);
    fetch = 0;
  }
};

WebRequests::WebRequests(Log& log, Trace& trace) : log_(log), trace_(trace) {}

WebRequests::~WebRequests() {
  for (WebRequest* request : active_) {
    if (request->transfer_) {
      request->transfer_->Release();
      delete request->transfer_;
      request->transfer_ = nullptr;
    }
    request->owner_ = nullptr;
  }
  active_.clear();
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url, float timeoutSeconds,
                                             WebRequest::Decoder decoder, size_t maxBytes) {
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->url_ = url;
  request->decoder_ = std::move(decoder);
  request->startFrame_ = frame_ + 1;
  request->owner_ = this;
  auto* transfer = new WebRequest::Transfer();
  request->transfer_ = transfer;
  active_.push_back(request.get());

  std::string fetchUrl = url;
  if (HasScheme(url, "file://")) {
    const std::string path = FilePath(url);
    fetchUrl = web::ContentUrl(path);
    if (fetchUrl.empty()) {
      // The app's own data, in the worker's memory: read now, answered on the next frame.
      struct stat info{};
      if (path.empty())
        transfer->Fail("not a file address");
      else if (::stat(path.c_str(), &info) != 0)
        transfer->Fail("Couldn't open file " + path);
      else if (!S_ISREG(info.st_mode))
        transfer->Fail("not a regular file: " + path);
      else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        transfer->Fail(TooLarge(maxBytes));
      else if (std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path, maxBytes))
        request->body_ = std::move(*bytes), transfer->result = WebResult::Success;
      else
        transfer->Fail("Couldn't open file " + path);
      request->finishedTransfer_ = true;
      return request;
    }
  } else if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) {
    transfer->Fail("unsupported address " + url);
    request->finishedTransfer_ = true;
    return request;
  }
  transfer->fetch = cb_fetch_start(fetchUrl.c_str(), timeoutSeconds > 0 ? timeoutSeconds * 1000.0 : 0,
                                   static_cast<double>(maxBytes));
  return request;
}

void WebRequests::Poll(int64_t frame) {
  frame_ = frame;
  for (WebRequest* request : active_) {
    WebRequest::Transfer* transfer = request->transfer_;
    if (!transfer || request->finishedTransfer_ || !transfer->fetch) continue;
    int outcome = cb_fetch_result(transfer->fetch);
    if (outcome == 0) continue;
    transfer->responseCode = cb_fetch_status(transfer->fetch);
    char* error = cb_fetch_error(transfer->fetch);
    transfer->error = error ? error : "";
    std::free(error);
    if (outcome == 1) {
      request->body_.resize(static_cast<size_t>(cb_fetch_size(transfer->fetch)));
      cb_fetch_take(transfer->fetch, request->body_.data());
      transfer->result = WebResult::Success;
    } else {
      transfer->result = outcome == 3 ? WebResult::ProtocolError : WebResult::ConnectionError;
    }
    transfer->Release();
    request->finishedTransfer_ = true;
  }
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

void WebRequests::WaitBrieflyForFileReads() {}

void WebRequests::Complete(WebRequest* request) {
  WebRequest::Transfer* transfer = request->transfer_;
  request->transfer_ = nullptr;
  request->owner_ = nullptr;
  WebResult result = transfer ? transfer->result : WebResult::ConnectionError;
  std::string error = transfer ? std::move(transfer->error) : std::string("request lost");
  request->responseCode_ = transfer ? transfer->responseCode : 0;
  delete transfer;
  Finish(request, result, std::move(error));
}

void WebRequests::Detach(WebRequest* request) {
  auto it = std::find(active_.begin(), active_.end(), request);
  if (it != active_.end()) active_.erase(it);
  if (request->transfer_) {
    request->transfer_->Release();
    delete request->transfer_;
    request->transfer_ = nullptr;
  }
  request->owner_ = nullptr;
}

}  // namespace cb
