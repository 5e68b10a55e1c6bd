#include "net/linux/curl_transport.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

#include "net/linux/curl_transfer.h"

namespace engine::net {

namespace {

// The longest the worker sleeps without being woken; curl shortens it for
// its own timers.
constexpr int kIdlePollMs = 1000;

}  // namespace

CurlTransport::CurlTransport(std::function<void()> onLibraryOpened, std::string trustedCertificates)
    : onLibraryOpened_(std::move(onLibraryOpened)), trustedCertificates_(std::move(trustedCertificates)) {
  worker_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() {
  shutdown();
  curl_multi_cleanup(multi_);
}

void CurlTransport::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void CurlTransport::wake() {
  // Before the multi handle is made the worker has not looked at the
  // commands yet: it will.
  if (ready_.load()) curl_multi_wakeup(multi_);
}

TransferId CurlTransport::start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) {
  const auto id = nextTransferId();
  auto transfer = std::make_unique<CurlTransfer>(id, std::move(request), std::move(sink), trustedCertificates_);
  {
    std::lock_guard lock(mutex_);
    starting_.push_back(std::move(transfer));
  }
  wake();
  return id;
}

void CurlTransport::cancel(TransferId id) {
  {
    std::lock_guard lock(mutex_);
    cancelling_.push_back(id);
  }
  wake();
}

void CurlTransport::run() {
  // libcurl is opened here, by its first call (DeferredLibrary): loading it
  // and what it brings takes milliseconds the UI thread must not wait for.
  initCurlOnce();
  if (onLibraryOpened_) onLibraryOpened_();
  multi_ = curl_multi_init();
  exchanges_.attach(multi_);
  ready_.store(true);
  while (takeCommands()) {
    int running = 0;
    const auto now = std::chrono::steady_clock::now();
    curl_multi_perform(multi_, &running);
    exchanges_.collectFinished();
    exchanges_.expireDeadlines(now);
    curl_multi_poll(multi_, nullptr, 0, pollTimeoutMs(), nullptr);
  }
  exchanges_.close();
}

bool CurlTransport::takeCommands() {
  std::vector<std::unique_ptr<CurlTransfer>> starting;
  std::vector<TransferId> cancelling;
  bool stopping = false;
  {
    std::lock_guard lock(mutex_);
    starting.swap(starting_);
    cancelling.swap(cancelling_);
    stopping = stopping_;
  }
  for (auto& transfer : starting) exchanges_.begin(std::move(transfer));
  for (const auto id : cancelling) exchanges_.end(id, Error("Cancelled"));
  return !stopping;
}

int CurlTransport::pollTimeoutMs() const {
  using std::chrono::milliseconds;
  auto wait = milliseconds(kIdlePollMs);
  if (const auto deadline = exchanges_.nextDeadline()) {
    // Round up so the worker wakes after the deadline, not just before it.
    const auto left = std::chrono::ceil<milliseconds>(*deadline - std::chrono::steady_clock::now());
    wait = std::clamp(left, milliseconds(0), wait);
  }
  return static_cast<int>(wait.count());
}

}  // namespace engine::net
