/*
 * Runs each accepted connection as a WorkerPool job and serves it request after request on that
 * job's thread. The pool's mutex guards the queue and a count of idle threads; enqueue compares
 * the two to decide whether to start a thread, and work keeps the count while it waits and runs
 * each job with the lock released.
 */
#include "http/server_capacity.h"

#include "http/connection_stream.h"

namespace quibs_service {

void WorkerPool::enqueue(std::function<void()> job) {
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.push_back(std::move(job));
  // Every waiting job beyond the idle threads gets a thread of its own.
  if (jobs_.size() > idle_ && threads_.size() < maxThreads_ && !stopping_) {
    threads_.emplace_back([this] { work(); });
  } else {
    wake_.notify_one();
  }
}

void WorkerPool::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // The threads are joined outside the lock, because each needs it to take its remaining jobs
    // before it returns.
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& thread : threads) thread.join();
}

void WorkerPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    --idle_;
    if (jobs_.empty()) return;  // stopping, with nothing left to run
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

bool RoomyServer::process_and_close_socket(socket_t sock) {
  using std::chrono::microseconds;
  using std::chrono::seconds;
  ConnectionStream stream(sock, seconds(read_timeout_sec_) + microseconds(read_timeout_usec_),
                          seconds(write_timeout_sec_) + microseconds(write_timeout_usec_));
  stream.serveOnThisThread();
  // Stops after keep_alive_max_count_ requests or once the listening socket is gone; left == 1
  // marks the last request, which is answered as closing.
  for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
    if (!stream.waitForRequest(seconds(keep_alive_timeout_sec_))) break;
    bool closed = false;
    if (!process_request(stream, left == 1, closed, nullptr) || closed || stream.closing()) break;
  }
  stream.close();
  return true;
}

}  // namespace quibs_service
