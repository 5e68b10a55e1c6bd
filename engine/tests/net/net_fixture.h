// Loopback servers and waiting helpers for the HTTP client tests.
//
// RawServer speaks TCP directly, so a test controls every byte and every
// pause (header order on the wire, a server that never answers, a body that
// comes late). LoopbackServer is an httplib::Server on its own thread for
// ordinary replies.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/error.h"
#include "patience.h"

namespace nettest {

using namespace std::chrono_literals;

// One request as a server read it.
struct RawRequest {
  std::string requestLine;
  std::vector<std::pair<std::string, std::string>> headers;  // in wire order
  std::string body;
};

class RawConnection {
 public:
  RawConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
  // Reads one request head and a body of its Content-Length; false when the
  // peer closed first.
  bool readRequest(RawRequest& out);
  // False when the peer has gone.
  bool write(std::string_view bytes);
  // Waits until the server stops or `limit` passes (keeps the socket open).
  void holdOpen(std::chrono::milliseconds limit = 10s);

 private:
  bool fill();
  int fd_;
  const std::atomic<bool>& stopping_;
  std::string buffer_;
};

class RawServer {
 public:
  using Handler = std::function<void(RawConnection&)>;
  // One connection after another on the server's thread, or each on a thread
  // of its own (for a client that holds several connections at once).
  enum class Serving { oneAtATime, concurrently };
  explicit RawServer(Handler handler, Serving serving = Serving::oneAtATime);
  ~RawServer();
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  void serve();
  void serveOne(int fd);
  Handler handler_;
  Serving serving_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> connections_;  // Serving::concurrently
  std::thread thread_;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Register routes before the first request.
  httplib::Server& server() { return server_; }
  std::string url(const std::string& path) const;
  void start();

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A fresh folder under the system's temporary folder, removed with all it
// holds.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The names of the entries, in no particular order.
  std::vector<std::filesystem::path> entries() const;

 private:
  std::filesystem::path path_;
};

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
int unusedPort();

// A one-way latch between a test and a server thread.
class Gate {
 public:
  void open();
  // False when `limit` passed first.
  bool wait(std::chrono::milliseconds limit = quibs::testing::kPatience);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Runs the loop until `future` completes (at most `limit` of real time).
template <class T>
bool settle(engine::EventLoop& loop, const engine::Future<T>& future,
            std::chrono::milliseconds limit = quibs::testing::kPatience) {
  return loop.runUntil([&] { return future.isCompleted(); }, limit);
}

// The Error a completed future failed with; a test failure when it did not.
template <class T>
engine::Error errorOf(const engine::Future<T>& future) {
  EXPECT_TRUE(future.hasError());
  if (const auto* error = engine::asError(future.error())) return *error;
  return engine::Error("not an engine::Error or no error");
}

}  // namespace nettest
