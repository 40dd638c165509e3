// Web transfers on one libcurl multi handle, moved on by Poll once a frame on the main thread;
// file:// reads run on a thread of their own each, since curl opens and reads a local file in one
// blocking step (a FIFO would hold the frame in open(), a large file for as long as it reads).
#include "engine/backends/desktop/CurlTransport.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>

#include "engine/core/Log.h"

namespace cb {

// File threads say here that they are done, for the short wait of Poll.
struct FileReadSignal {
  std::mutex mutex;
  std::condition_variable finished;
};

namespace {

// Curl's own options shared by both kinds of transfer.
void SetCommonOptions(CURL* easy, const std::string& url, float timeoutSeconds, size_t maxBytes) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Refused before the body when the size is announced; the body callback holds the rest to it.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  if (timeoutSeconds > 0)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f)));
}

WebTransferResult Failure(std::string error) {
  WebTransferResult result;
  result.result = WebResult::ConnectionError;
  result.error = std::move(error);
  return result;
}

bool IsFileUrl(const std::string& url) {
  return url.size() >= 7 && curl_strnequal(url.c_str(), "file://", 7);
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void InitCurlOnce() {
  // Since curl 7.84 this is safe to call at any time; once is all it needs.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

}  // namespace

// One file:// read, shared by the transfer and the thread that does it; whichever ends last
// frees it, so a transfer may be dropped while its thread is still reading.
struct FileRead {
  std::string url;
  float timeoutSeconds = 0;
  size_t maxBytes = 0;
  std::shared_ptr<FileReadSignal> signal;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // Written by the thread before `done`, read by the main thread after it.
  WebTransferResult result;
  bool overLimit = false;
  // The body's decoder, run here once it is read (StartDecoded).
  WebRequest::BodyDecoder decode;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* read = static_cast<FileRead*>(user);
    size_t bytes = size * count;
    if (read->cancelled) return 0;
    std::vector<uint8_t>& body = read->result.body;
    if (body.size() + bytes > read->maxBytes) {
      read->overLimit = true;
      return 0;
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<FileRead*>(user)->cancelled ? 1 : 0;
  }

  void Fail(std::string text) { result = Failure(std::move(text)); }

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
      Fail(WebTransport::AnswerTooLarge(maxBytes));
      return false;
    }
    return true;
  }

  void Run() {
    // A page of pictures asked for at once (a book's tiles) is read and decoded a few at a time:
    // each holds its whole picture while it works, so many at once would only pile memory up.
    static std::counting_semaphore<> working(3);
    working.acquire();
    if (!cancelled) Read();
    if (result.result == WebResult::Success && decode && !cancelled) Decode();
    decode = nullptr;  // what it holds goes with this thread's work
    working.release();
    {
      std::lock_guard lock(signal->mutex);
      done.store(true, std::memory_order_release);
    }
    signal->finished.notify_all();
  }

  void Decode() {
    result.decoded = true;
    try {
      result.payload = decode(result.body, result.decodeError);
    } catch (const std::exception& e) {
      result.payload.reset();
      result.decodeError = e.what();
    } catch (...) {
      result.payload.reset();
    }
  }

  void Read() {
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
        if (overLimit) Fail(WebTransport::AnswerTooLarge(maxBytes));
        else if (code != CURLE_OK) Fail(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        else result.result = WebResult::Success;
        curl_easy_cleanup(easy);
      }
    }
  }
};

// One transfer: an easy handle on the multi handle, or a file read on its thread.
class CurlTransfer final : public WebTransfer {
 public:
  explicit CurlTransfer(CurlTransport& owner) : owner(owner) { owner.transfers_.push_back(this); }
  ~CurlTransfer() override {
    Release();
    std::erase(owner.transfers_, this);
  }

  std::optional<WebTransferResult> TakeResult() override {
    if (file && file->done.load(std::memory_order_acquire)) {
      result = std::move(file->result);
      file.reset();
    }
    std::optional<WebTransferResult> taken = std::move(result);
    result.reset();
    return taken;
  }

  // Takes the easy handle off the multi handle, or lets the file thread go.
  void Release() {
    if (file) {
      file->cancelled = true;
      file.reset();
    }
    if (!easy) return;
    curl_multi_remove_handle(Multi(owner.multi_), easy);
    curl_easy_cleanup(easy);
    easy = nullptr;
  }

  // Curl is done with the easy handle: what it reported becomes the result.
  void Finished(CURLcode code) {
    long responseCode = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
    if (overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      result = Failure(WebTransport::AnswerTooLarge(maxBytes));
    } else if (code != CURLE_OK) {
      result = Failure(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
      result->body = std::move(received);
    } else {
      result.emplace();
      result->result = responseCode >= 400 ? WebResult::ProtocolError : WebResult::Success;
      if (responseCode >= 400) result->error = statusLine.empty() ? std::to_string(responseCode) : statusLine;
      result->body = std::move(received);
    }
    result->responseCode = responseCode;
    Release();
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlTransfer*>(user);
    size_t bytes = size * count;
    // These are decoded bytes, so a compressed answer is cut off here however well it packs.
    if (transfer->received.size() + bytes > transfer->maxBytes) {
      transfer->overLimit = true;
      return 0;
    }
    transfer->received.insert(transfer->received.end(), data, data + bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlTransfer*>(user);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
      transfer->statusLine = line;
    }
    return bytes;
  }

  CurlTransport& owner;
  CURL* easy = nullptr;
  std::shared_ptr<FileRead> file;  // instead of `easy` for a file:// address
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;  // of the last response, after any redirects
  std::vector<uint8_t> received;
  std::optional<WebTransferResult> result;
  size_t maxBytes = 0;
  bool overLimit = false;
};

CurlTransport::CurlTransport(Log& log) : fileSignal_(std::make_shared<FileReadSignal>()) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) log.Info("Web requests are unavailable: curl could not start");
}

// Every transfer has gone before (WebRequests cancels its requests first).
CurlTransport::~CurlTransport() {
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

std::unique_ptr<WebTransport> CurlTransport::Make(Log& log) { return std::make_unique<CurlTransport>(log); }

std::unique_ptr<WebTransfer> CurlTransport::Start(const std::string& url, float timeoutSeconds, size_t maxBytes) {
  return StartDecoded(url, timeoutSeconds, maxBytes, nullptr);
}

std::unique_ptr<WebTransfer> CurlTransport::StartDecoded(const std::string& url, float timeoutSeconds, size_t maxBytes,
                                                         WebRequest::BodyDecoder decode) {
  auto transfer = std::make_unique<CurlTransfer>(*this);
  transfer->maxBytes = maxBytes;

  if (IsFileUrl(url)) {
    auto read = std::make_shared<FileRead>();
    read->url = url;
    read->timeoutSeconds = timeoutSeconds;
    read->maxBytes = maxBytes;
    read->signal = fileSignal_;
    read->decode = std::move(decode);
    transfer->file = read;
    try {
      std::thread([read] { read->Run(); }).detach();
    } catch (const std::exception&) {
      return nullptr;
    }
    return transfer;
  }

  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) return nullptr;
  transfer->easy = easy;
  SetCommonOptions(easy, url, timeoutSeconds, maxBytes);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A server must never send us to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Crayonbox");

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    transfer->easy = nullptr;
    return nullptr;
  }
  return transfer;
}

void CurlTransport::Poll() {
  if (multi_) {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CurlTransfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
      if (transfer) transfer->Finished(message->data.result);
    }
  }
  WaitBrieflyForFileReads();
}

void CurlTransport::WaitBrieflyForFileReads() {
  auto allDone = [this] {
    for (CurlTransfer* transfer : transfers_)
      if (transfer->file && !transfer->file->done.load()) return false;
    return true;
  };
  std::unique_lock lock(fileSignal_->mutex);
  fileSignal_->finished.wait_for(lock, waitUntilDone_ ? kFileReadLongestWait : kFileReadWait, allDone);
}

}  // namespace cb
