// The process-wide HTTP transport of Linux: libcurl, on the loop's own thread
// where it can be, else on a worker.
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/net/http_transport.h"
#include "engine/net/trusting_transport.h"
#include "net/download_sink.h"
#include "net/linux/curl_loop_transport.h"
#include "net/linux/curl_transport.h"
#include "net/segment_body.h"

namespace engine {

namespace {

// Sends an exchange started on a thread whose loop has the real clock on that
// loop (CurlLoopTransport, one per loop, made at the loop's first exchange):
// no hand-off to another thread either way. Exchanges whose sink writes a
// file (downloads) or whose body reads one (uploads of files) go to the
// worker (CurlTransport, made at the first of them), so that the loop never
// waits for the disk; so do exchanges started anywhere else.
class CurlRouter final : public HttpTransport {
 public:
  using WorkerFactory = std::function<std::shared_ptr<net::CurlTransport>()>;

  CurlRouter(std::string trustedCertificates, WorkerFactory makeWorker)
      : trustedCertificates_(std::move(trustedCertificates)), makeWorker_(std::move(makeWorker)) {}

  TransferId start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) override {
    auto* loop = EventLoop::currentOrNull();
    if (loop && loop->clockKind() == ClockKind::real && EventLoop::canWatchFds() && fitsTheLoop(request, *sink)) {
      return loopTransport(*loop)->start(std::move(request), std::move(sink));
    }
    return worker()->start(std::move(request), std::move(sink));
  }

  void cancel(TransferId id) override {
    // Ids are unique across the transports; the others ignore it.
    std::vector<std::shared_ptr<HttpTransport>> transports;
    {
      std::lock_guard lock(mutex_);
      if (worker_) transports.push_back(worker_);
      for (const auto& entry : loops_) {
        if (!entry->loopGone()) transports.push_back(entry);
      }
    }
    for (const auto& transport : transports) transport->cancel(id);
  }

  // Stops the worker, if there is one (at exit, see systemHttpTransport).
  void shutdownWorker() {
    std::lock_guard lock(mutex_);
    if (worker_) worker_->shutdown();
  }

 private:
  static bool fitsTheLoop(const OutgoingRequest& request, HttpResponseSink& sink) {
    if (dynamic_cast<net::DownloadSink*>(&sink) != nullptr) return false;
    const auto* body = dynamic_cast<const net::SegmentBody*>(request.body.get());
    return !request.body || (body != nullptr && !body->readsFiles());
  }

  std::shared_ptr<net::CurlLoopTransport> loopTransport(EventLoop& loop) {
    std::shared_ptr<net::CurlLoopTransport> gone;  // destroyed outside the lock
    std::lock_guard lock(mutex_);
    for (auto& entry : loops_) {
      if (entry->serves(loop)) return entry;
    }
    // A loop that is gone leaves its transport here: its exchanges end now.
    for (auto& entry : loops_) {
      if (entry->loopGone()) {
        gone = std::move(entry);
        entry = net::CurlLoopTransport::make(loop, trustedCertificates_);
        return entry;
      }
    }
    return loops_.emplace_back(net::CurlLoopTransport::make(loop, trustedCertificates_));
  }

  std::shared_ptr<net::CurlTransport> worker() {
    std::lock_guard lock(mutex_);
    if (!worker_) worker_ = makeWorker_();
    return worker_;
  }

  const std::string trustedCertificates_;
  WorkerFactory makeWorker_;
  std::mutex mutex_;
  std::shared_ptr<net::CurlTransport> worker_;
  std::vector<std::shared_ptr<net::CurlLoopTransport>> loops_;
};

}  // namespace

// The transport is never destroyed. A request still running at exit holds a
// reference to it (through its client) in a continuation that the worker
// drops once it cannot hand the reply to a loop that is gone; were that the
// last reference, the worker would destroy the transport and join itself.
// At exit the worker is stopped and joined from the exiting thread instead.
//
// The worker opens libcurl (and with it the TLS library, whose own exit
// handler frees its state); the worker is stopped again from a handler
// registered after that one, so it has stopped before the TLS library goes.
// The first handler stops it when it exits before libcurl was opened.
std::shared_ptr<HttpTransport> systemHttpTransport() {
  static std::shared_ptr<CurlRouter>* const transport = [] {
    auto stop = [] { (*transport)->shutdownWorker(); };
    auto* held = new std::shared_ptr<CurlRouter>(std::make_shared<CurlRouter>(std::string(), [stop] {
      std::atexit(stop);
      return std::make_shared<net::CurlTransport>([stop] { std::atexit(stop); });
    }));
    return held;
  }();
  return *transport;
}

std::shared_ptr<HttpTransport> httpTransportTrustingForTesting(const std::filesystem::path& certificates) {
  return std::make_shared<CurlRouter>(certificates.string(), [certificates] {
    return std::make_shared<net::CurlTransport>(std::function<void()>(), certificates.string());
  });
}

}  // namespace engine
