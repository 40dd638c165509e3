// A small HTTP server on 127.0.0.1 for tests, on its own thread so that the test's frame loop
// stays the only thing driving the requests. It answers the paths it was given (anything else is
// a 404) and writes down every path asked for, percent-decoded. A silent server accepts
// connections and never answers; it counts the connections the client closes, which is how a
// cancelled request shows. Also a port that refuses every connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cb::test {

inline int BoundLoopbackSocket(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

// A port that is taken but not listening, so every connection to it is refused.
class RefusingPort {
 public:
  RefusingPort() { fd_ = BoundLoopbackSocket(port_); }
  ~RefusingPort() { close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// `plain` gzip-compressed, for answers sent with "Content-Encoding: gzip".
inline std::string Gzip(const std::string& plain) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, plain.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct TestReply {
  int status = 200;
  std::string body;
  std::string headers;  // extra header lines, each ending in "\r\n"
  bool hold = false;    // take the request and never answer it, as a silent server does
};

class TestServer {
 public:
  explicit TestServer(bool silent = false) : silent_(silent) {
    listenFd_ = BoundLoopbackSocket(port_);
    listen(listenFd_, 16);
    thread_ = std::thread([this] { Run(); });
  }
  ~TestServer() {
    stop_ = true;
    thread_.join();
    for (int fd : quiet_) close(fd);
    close(listenFd_);
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // `path` as the client means it, spaces and all: "/Content/Cross Promo/version.txt".
  void Serve(const std::string& path, TestReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }
  int closedByClient() const { return closedByClient_; }
  std::vector<std::string> requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
  }
  int RequestsFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(requested_.begin(), requested_.end(), path));
  }

 private:
  static std::string Decode(const std::string& path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '%' && i + 2 < path.size()) {
        out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += path[i];
      }
    }
    return out;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 302: return "Found";
      case 404: return "Not Found";
      default: return "Status";
    }
  }

  void Run() {
    while (!stop_) {
      std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
      for (int fd : quiet_) fds.push_back({fd, POLLIN, 0});
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      for (size_t i = 1; i < fds.size(); ++i) {
        char buffer[512];
        if ((fds[i].revents & (POLLIN | POLLHUP)) && recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT) == 0) {
          close(fds[i].fd);
          quiet_.erase(std::find(quiet_.begin(), quiet_.end(), fds[i].fd));
          ++closedByClient_;
        }
      }
      if (fds[0].revents & POLLIN) {
        int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        if (silent_) {
          quiet_.push_back(client);
        } else if (Answer(client)) {
          close(client);
        } else {
          quiet_.push_back(client);
        }
      }
    }
  }

  // False when the connection is to be held open unanswered.
  bool Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) return true;
      ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return true;
      request.append(buffer, static_cast<size_t>(got));
    }
    std::string path = Decode(request.substr(4, request.find(' ', 4) - 4));
    TestReply reply{404, "missing", ""};
    {
      std::lock_guard lock(mutex_);
      requested_.push_back(path);
      if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
    }
    if (reply.hold) return false;
    std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" + reply.headers +
                           "\r\n" + reply.body;
    send(client, response.data(), response.size(), MSG_NOSIGNAL);
    return true;
  }

  bool silent_;
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<int> quiet_;  // touched only by the server thread
  mutable std::mutex mutex_;
  std::map<std::string, TestReply> replies_;
  std::vector<std::string> requested_;
  std::atomic<bool> stop_{false};
  std::atomic<int> closedByClient_{0};
  std::thread thread_;
};

}  // namespace cb::test
