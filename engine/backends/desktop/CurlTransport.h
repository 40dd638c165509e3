// The desktop's web transport: libcurl's multi interface for http and https (certificates
// checked, redirects only to http and https), and a thread of its own for each file:// read,
// which takes only a regular file within the limit (a few read at a time, each decoding there
// what its request asks).
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/WebTransport.h"

namespace cb {

class Log;
class CurlTransfer;
struct FileReadSignal;
struct FileRead;

class CurlTransport final : public WebTransport {
 public:
  explicit CurlTransport(Log& log);
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  std::unique_ptr<WebTransfer> Start(const std::string& url, float timeoutSeconds, size_t maxBytes) override;
  // A file's body is decoded on the thread that reads it.
  std::unique_ptr<WebTransfer> StartDecoded(const std::string& url, float timeoutSeconds, size_t maxBytes,
                                            WebRequest::BodyDecoder decode) override;
  void Poll() override;
  void WaitForReads(bool untilDone) override { waitUntilDone_ = untilDone; }

  // The maker the desktop's parts give the engine.
  static std::unique_ptr<WebTransport> Make(Log& log);

 private:
  friend class CurlTransfer;
  // A small local file is read in well under this; waiting for it keeps a read that is started
  // on one frame done on the next, as the frame count of a headless run expects. A slow read
  // (a large file, a slow disk) costs a frame no more than this.
  static constexpr std::chrono::milliseconds kFileReadWait{8};
  // Waiting until done still gives up on a read this slow (a file system that hangs).
  static constexpr std::chrono::milliseconds kFileReadLongestWait{10000};
  bool waitUntilDone_ = false;
  void WaitBrieflyForFileReads();

  void* multi_ = nullptr;  // CURLM*
  std::shared_ptr<FileReadSignal> fileSignal_;
  std::vector<CurlTransfer*> transfers_;  // under way
};

}  // namespace cb
