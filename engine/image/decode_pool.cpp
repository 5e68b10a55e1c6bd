// DecodePool: a plain job queue served by a fixed set of threads.
#include "image/decode_pool.h"

#include <algorithm>

namespace engine {

DecodePool::DecodePool(int threads) {
  // At least one worker, even for zero or a negative count.
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

DecodePool::~DecodePool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Queued jobs are dropped under the lock, so woken workers return instead of starting them;
    // running jobs finish before join returns.
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void DecodePool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    // Once destruction has begun, a new job is discarded.
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void DecodePool::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run outside the lock so other workers can take jobs meanwhile.
    job();
  }
}

}  // namespace engine
