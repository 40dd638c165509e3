// Web requests on one libcurl multi handle, moved on by Poll once a frame on the main thread;
// file:// reads run on a thread of their own each, since curl opens and reads a local file in one
// blocking step (a FIFO would hold the frame in open(), a large file for as long as it reads).
// curl finishing a transfer and the request completing are two steps: completion (result, decoder,
// trace line) waits for a frame after the one that started the request, so a caller can start a
// request and then wait for it without a special case for answers that are already there.
#include "engine/core/WebRequest.h"

#include <nlohmann/json.hpp>

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <exception>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace cb {

namespace {

using Clock = std::chrono::steady_clock;

std::string TooLarge(size_t maxBytes) {
  return "the answer is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// Curl's own options shared by both kinds of transfer.
void SetCommonOptions(CURL* easy, const std::string& url, float timeoutSeconds, size_t maxBytes) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Refused before the body when the size is announced; the body callback holds the rest to it.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  if (timeoutSeconds > 0)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f)));
}

// File threads say here that they are done, for the short wait of Poll.
struct FileReadSignal {
  std::mutex mutex;
  std::condition_variable finished;
};

// One file:// read, shared by the request and the thread that does it; whichever ends last
// frees it, so a request may be dropped while its thread is still reading.
struct FileRead {
  std::string url;
  float timeoutSeconds = 0;
  size_t maxBytes = 0;
  std::shared_ptr<FileReadSignal> signal;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // Written by the thread before `done`, read by the main thread after it.
  WebResult result = WebResult::InProgress;
  std::string error;
  std::vector<uint8_t> body;
  bool overLimit = false;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* read = static_cast<FileRead*>(user);
    size_t bytes = size * count;
    if (read->cancelled) return 0;
    if (read->body.size() + bytes > read->maxBytes) {
      read->overLimit = true;
      return 0;
    }
    read->body.insert(read->body.end(), data, data + bytes);
    return bytes;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<FileRead*>(user)->cancelled ? 1 : 0;
  }

  void Fail(std::string text) {
    result = WebResult::ConnectionError;
    error = std::move(text);
    body.clear();
  }

  // Checks what the address names before curl opens it: only a regular file of a fitting size
  // (a link to one counts), so that curl never opens a FIFO or a device.
  bool Admissible() {
    CURLU* parsed = curl_url();
    char* path = nullptr;
    bool parsedOk = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK;
    std::string file = parsedOk && path ? path : "";
    curl_free(path);
    curl_url_cleanup(parsed);
    if (!parsedOk) {
      Fail("not a file address");
      return false;
    }
    struct stat info{};
    if (::stat(file.c_str(), &info) != 0) {
      Fail("Couldn't open file " + file);
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      Fail("not a regular file: " + file);
      return false;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
      Fail(TooLarge(maxBytes));
      return false;
    }
    return true;
  }

  void Run() {
    if (Admissible()) {
      CURL* easy = curl_easy_init();
      if (!easy) {
        Fail("could not start the request");
      } else {
        char errorBuffer[CURL_ERROR_SIZE] = {};
        SetCommonOptions(easy, url, timeoutSeconds, maxBytes);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "file");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FileRead::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FileRead::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        CURLcode code = curl_easy_perform(easy);
        if (overLimit) Fail(TooLarge(maxBytes));
        else if (code != CURLE_OK) Fail(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        else result = WebResult::Success;
        curl_easy_cleanup(easy);
      }
    }
    {
      std::lock_guard lock(signal->mutex);
      done.store(true, std::memory_order_release);
    }
    signal->finished.notify_all();
  }
};

bool IsFileUrl(const std::string& url) {
  return url.size() >= 7 && curl_strnequal(url.c_str(), "file://", 7);
}

}  // namespace

// The curl side of a request; nested so that its callbacks may fill the request's body.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<FileRead> file;  // instead of `easy` for a file:// address
  WebRequest* request = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;  // of the last response, after any redirects
  // What curl reported, kept here until the request may complete.
  WebResult result = WebResult::InProgress;
  std::string error;
  long responseCode = 0;
  size_t maxBytes = 0;
  bool overLimit = false;
  // Curl keeps its own time-out, but only between its steps; this one is checked every frame.
  std::optional<Clock::time_point> deadline;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::vector<uint8_t>& body = transfer->request->body_;
    // These are decoded bytes, so a compressed answer is cut off here however well it packs.
    if (body.size() + bytes > transfer->maxBytes) {
      transfer->overLimit = true;
      return 0;
    }
    body.insert(body.end(), data, data + bytes);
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

  // Takes the easy handle off the multi handle, or lets the file thread go; what was reported stays.
  void Release(void* multi) {
    if (file) {
      file->cancelled = true;
      file.reset();
    }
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

WebRequests::WebRequests(Log& log, Trace& trace)
    : log_(log), trace_(trace), fileSignal_(std::make_shared<FileReadSignal>()) {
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
                                             WebRequest::Decoder decoder, size_t maxBytes) {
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

  transfer->maxBytes = maxBytes;
  if (timeoutSeconds > 0)
    transfer->deadline = Clock::now() + std::chrono::milliseconds(std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f)));

  if (IsFileUrl(url)) {
    auto read = std::make_shared<FileRead>();
    read->url = url;
    read->timeoutSeconds = timeoutSeconds;
    read->maxBytes = maxBytes;
    read->signal = std::static_pointer_cast<FileReadSignal>(fileSignal_);
    transfer->file = read;
    try {
      std::thread([read] { read->Run(); }).detach();
    } catch (const std::exception&) {
      transfer->file.reset();
      transfer->result = WebResult::ConnectionError;
      transfer->error = "could not start the request";
      request->finishedTransfer_ = true;
    }
    return request;
  }

  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    transfer->result = WebResult::ConnectionError;
    transfer->error = "could not start the request";
    request->finishedTransfer_ = true;
    return request;
  }
  transfer->easy = easy;
  SetCommonOptions(easy, url, timeoutSeconds, maxBytes);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A server must never send us to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Crayonbox");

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
      if (transfer->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        transfer->result = WebResult::ConnectionError;
        transfer->error = TooLarge(transfer->maxBytes);
        transfer->request->body_.clear();
      } else if (code != CURLE_OK) {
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
  WaitBrieflyForFileReads();
  const Clock::time_point now = Clock::now();
  for (WebRequest* request : active_) {
    WebRequest::Transfer* transfer = request->transfer_;
    if (!transfer || request->finishedTransfer_) continue;
    if (transfer->file && transfer->file->done.load(std::memory_order_acquire)) {
      FileRead& read = *transfer->file;
      transfer->result = read.result;
      transfer->error = std::move(read.error);
      request->body_ = std::move(read.body);
      transfer->file.reset();
      request->finishedTransfer_ = true;
    } else if (transfer->deadline && now >= *transfer->deadline) {
      transfer->Release(multi_);
      transfer->result = WebResult::ConnectionError;
      transfer->error = "the request timed out";
      request->body_.clear();
      request->finishedTransfer_ = true;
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

void WebRequests::WaitBrieflyForFileReads() {
  auto signal = std::static_pointer_cast<FileReadSignal>(fileSignal_);
  auto allDone = [this] {
    for (WebRequest* request : active_)
      if (request->transfer_ && request->transfer_->file && !request->transfer_->file->done.load()) return false;
    return true;
  };
  std::unique_lock lock(signal->mutex);
  signal->finished.wait_for(lock, fileReadWait_, allDone);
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
  Finish(request, result, std::move(error));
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
