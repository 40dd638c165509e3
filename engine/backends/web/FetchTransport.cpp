// The browser's web transport: http and https through the browser's fetch (started and answered
// on the worker's side of the bridge, looked at once a frame), file:// addresses from the worker's
// file system: a content file is fetched from the site like any other address, a file of the
// app's data is read at once. Every answer is held to its limit of decoded bytes as it streams in,
// a time-out covers the whole transfer, and dropping a transfer cancels its fetch.
#include <emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "engine/backends/web/FetchTransport.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/core/Files.h"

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


// A fetch on the worker's side, or a read already done.
class FetchTransfer final : public WebTransfer {
 public:
  explicit FetchTransfer(int fetch) : fetch_(fetch) {}
  explicit FetchTransfer(WebTransferResult done) : done_(std::move(done)) {}
  ~FetchTransfer() override {
    if (fetch_) cb_fetch_forget(fetch_);
  }

  std::optional<WebTransferResult> TakeResult() override {
    if (fetch_) {
      const int outcome = cb_fetch_result(fetch_);
      if (outcome == 0) return std::nullopt;
      WebTransferResult r;
      r.responseCode = cb_fetch_status(fetch_);
      char* error = cb_fetch_error(fetch_);
      r.error = error ? error : "";
      std::free(error);
      if (outcome == 1) {
        r.body.resize(static_cast<size_t>(cb_fetch_size(fetch_)));
        cb_fetch_take(fetch_, r.body.data());
        r.result = WebResult::Success;
      } else {
        r.result = outcome == 3 ? WebResult::ProtocolError : WebResult::ConnectionError;
      }
      cb_fetch_forget(fetch_);
      fetch_ = 0;
      done_ = std::move(r);
    }
    std::optional<WebTransferResult> result = std::move(done_);
    done_.reset();
    return result;
  }

 private:
  int fetch_ = 0;
  std::optional<WebTransferResult> done_;
};

WebTransferResult Failure(std::string why) {
  WebTransferResult r;
  r.result = WebResult::ConnectionError;
  r.error = std::move(why);
  return r;
}

// A file of the app's data, in the worker's memory.
WebTransferResult ReadLocal(const std::string& path, size_t maxBytes) {
  struct stat info{};
  if (path.empty()) return Failure("not a file address");
  if (::stat(path.c_str(), &info) != 0) return Failure("Couldn't open file " + path);
  if (!S_ISREG(info.st_mode)) return Failure("not a regular file: " + path);
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return Failure(WebTransport::AnswerTooLarge(maxBytes));
  std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path, maxBytes);
  if (!bytes) return Failure("Couldn't open file " + path);
  WebTransferResult r;
  r.result = WebResult::Success;
  r.body = std::move(*bytes);
  return r;
}

}  // namespace

std::unique_ptr<WebTransport> FetchTransport::Make(Log&) { return std::make_unique<FetchTransport>(); }

std::unique_ptr<WebTransfer> FetchTransport::Start(const std::string& url, float timeoutSeconds, size_t maxBytes) {
  std::string fetchUrl = url;
  if (HasScheme(url, "file://")) {
    const std::string path = FilePath(url);
    fetchUrl = web::ContentUrl(path);
    if (fetchUrl.empty()) return std::make_unique<FetchTransfer>(ReadLocal(path, maxBytes));
  } else if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) {
    return std::make_unique<FetchTransfer>(Failure("unsupported address " + url));
  }
  return std::make_unique<FetchTransfer>(cb_fetch_start(fetchUrl.c_str(), timeoutSeconds > 0 ? timeoutSeconds * 1000.0 : 0,
                                                        static_cast<double>(maxBytes)));
}

void FetchTransport::Poll() {}

}  // namespace cb
