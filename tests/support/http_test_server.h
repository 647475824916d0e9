// A small HTTP/1.0 server on 127.0.0.1 for tests of downloads: fixed answers
// by path, served from a thread of its own until the server is destroyed.
// It answers one request per connection, each on a thread of its own, and speaks only as much HTTP as the
// tests need (GET, status, Location, Content-Length, a delay before answering).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace obleg {

struct TestHttpAnswer {
  int status = 200;
  std::string body;
  std::string location;             // sent as Location when not empty (redirects)
  std::chrono::milliseconds delay{0};  // waited before the answer is sent
  bool raw = false;  // the body is sent alone, with no HTTP status line or headers
};

class TestHttpServer {
 public:
  TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
      ::close(listener_);
      throw std::runtime_error("bind/listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~TestHttpServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void answer(const std::string& path, TestHttpAnswer reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(reply);
  }

  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  // The paths requested so far, in order.
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      // One thread a connection, so that a slow answer holds up no other.
      workers_.emplace_back([this, connection] {
        handle(connection);
        ::close(connection);
      });
    }
    for (std::thread& worker : workers_) worker.join();
  }

  void handle(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 2000) <= 0) return;
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
    }
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = request.find(' ', pathStart + 1);
    if (pathStart == std::string::npos || pathEnd == std::string::npos) return;
    const std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);

    TestHttpAnswer reply{404, "not found", "", std::chrono::milliseconds(0)};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(path);
      const auto found = answers_.find(path);
      if (found != answers_.end()) reply = found->second;
    }
    const auto wakeAt = std::chrono::steady_clock::now() + reply.delay;
    while (std::chrono::steady_clock::now() < wakeAt) {
      if (stopping_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (reply.raw) {
      sendAll(connection, reply.body);
      return;
    }
    std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " Answer\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    sendAll(connection, head);
    sendAll(connection, reply.body);
  }

  static void sendAll(int connection, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::thread> workers_;  // touched by the serving thread only
  mutable std::mutex mutex_;
  std::map<std::string, TestHttpAnswer> answers_;
  std::vector<std::string> requests_;
};

}  // namespace obleg
