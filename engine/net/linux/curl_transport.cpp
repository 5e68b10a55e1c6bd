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

// The most easy handles kept for reuse; more only while that many run.
constexpr std::size_t kMaxIdleEasy = 8;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
  const auto id = nextId_.fetch_add(1);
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
  ready_.store(true);
  while (takeCommands()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    collectFinished();
    expireDeadlines();
    curl_multi_poll(multi_, nullptr, 0, pollTimeoutMs(), nullptr);
  }
  std::vector<TransferId> left;
  for (const auto& [id, transfer] : active_) left.push_back(id);
  for (const auto id : left) end(id, Error("The HTTP client has shut down", Error::Kind::client));
  for (CURL* easy : idleEasy_) curl_easy_cleanup(easy);
  idleEasy_.clear();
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
  for (auto& transfer : starting) begin(std::move(transfer));
  for (const auto id : cancelling) end(id, Error("Cancelled"));
  return !stopping;
}

void CurlTransport::begin(std::unique_ptr<CurlTransfer> transfer) {
  CURL* reused = nullptr;
  if (!idleEasy_.empty()) {
    reused = idleEasy_.back();
    idleEasy_.pop_back();
  }
  if (auto error = transfer->prepare(std::chrono::steady_clock::now(), reused)) {
    transfer->finishWith(std::move(error));
    retire(std::move(transfer));
    return;
  }
  if (curl_multi_add_handle(multi_, transfer->easy()) != CURLM_OK) {
    transfer->finishWith(Error("Cannot start an HTTP request", Error::Kind::client));
    retire(std::move(transfer));
    return;
  }
  const auto id = transfer->id();
  active_.emplace(id, std::move(transfer));
}

void CurlTransport::end(TransferId id, const std::optional<Error>& failure) {
  const auto found = active_.find(id);
  if (found == active_.end()) return;
  auto transfer = std::move(found->second);
  active_.erase(found);
  curl_multi_remove_handle(multi_, transfer->easy());
  transfer->finishWith(failure);
  retire(std::move(transfer));
}

void CurlTransport::retire(std::unique_ptr<CurlTransfer> transfer) {
  CURL* easy = transfer->releaseEasy();
  if (!easy) return;
  if (idleEasy_.size() < kMaxIdleEasy) {
    idleEasy_.push_back(easy);
  } else {
    curl_easy_cleanup(easy);
  }
}

void CurlTransport::collectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle is removed: copy what we need.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    void* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto* transfer = static_cast<CurlTransfer*>(owner);
    const auto found = active_.find(transfer->id());
    if (found == active_.end()) continue;
    curl_multi_remove_handle(multi_, easy);
    if (transfer->endHop(code, std::chrono::steady_clock::now())) {
      // A redirect to follow: the same handle runs again for the next hop.
      if (curl_multi_add_handle(multi_, easy) == CURLM_OK) continue;
      transfer->finishWith(Error("Cannot start an HTTP request", Error::Kind::client));
    }
    retire(std::move(found->second));
    active_.erase(found);
  }
}

void CurlTransport::expireDeadlines() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<std::pair<TransferId, Error>> expired;
  for (const auto& [id, transfer] : active_) {
    if (auto error = transfer->expired(now)) expired.emplace_back(id, std::move(*error));
  }
  for (auto& [id, error] : expired) end(id, error);
}

int CurlTransport::pollTimeoutMs() const {
  using std::chrono::milliseconds;
  const auto now = std::chrono::steady_clock::now();
  auto wait = milliseconds(kIdlePollMs);
  for (const auto& [id, transfer] : active_) {
    const auto deadline = transfer->nextDeadline();
    if (!deadline) continue;
    // Round up so the worker wakes after the deadline, not just before it.
    const auto left = std::chrono::ceil<milliseconds>(*deadline - now);
    wait = std::clamp(left, milliseconds(0), wait);
  }
  return static_cast<int>(wait.count());
}

}  // namespace engine::net
