// Room for many clients at once.
//
// cpp-httplib serves each connection on one thread from its first byte to
// its close, so a connection that sits idle (a client keeping it for later,
// one that sent half a request) holds a thread until its time-out; with a
// fixed number of threads, that many idle connections keep every other
// client waiting. And the library lets only five connections queue to be
// accepted, so in a burst of new ones the rest wait for the system to try
// them again, a second and more each.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/socket.h>

#include <httplib.h>

namespace quibs_service {

// Starts another thread whenever a job comes and none is free, up to
// `maxThreads` (beyond that, jobs wait their turn), and keeps the threads it
// made for the jobs that follow.
class WorkerPool final : public httplib::TaskQueue {
 public:
  explicit WorkerPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}
  ~WorkerPool() override { shutdown(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void enqueue(std::function<void()> job) override;
  // Runs the jobs already queued, then joins every thread.
  void shutdown() override;

 private:
  void work();

  const std::size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

// One of cpp-httplib's servers (plain or TLS, `Base`) with a WorkerPool of
// `maxThreads` and, once bound, the longest queue of connections to accept
// that the system allows.
template <class Base>
class Roomy : public Base {
 public:
  template <class... BaseArgs>
  explicit Roomy(std::size_t maxThreads, BaseArgs&&... args) : Base(std::forward<BaseArgs>(args)...) {
    this->new_task_queue = [maxThreads] { return new WorkerPool(maxThreads); };
  }
  // Call after a successful bind.
  void widenBacklog() { ::listen(this->svr_sock_, SOMAXCONN); }
};

// The plain server, which serves each connection through a
// ConnectionStream: a client that has sent its whole request and closed its
// sending side still gets the answer.
class RoomyServer final : public Roomy<httplib::Server> {
 public:
  using Roomy::Roomy;

 private:
  bool process_and_close_socket(socket_t sock) override;
};

using RoomyTlsServer = Roomy<httplib::SSLServer>;

}  // namespace quibs_service
