/*
 * Tracks the transfers running on one libcurl multi handle by id and recycles their easy handles.
 * begin() prepares a transfer, preferably on a kept handle, and adds it to the multi handle.
 * end(), endAll() and collectFinished() take transfers off the multi handle, tell their sinks and
 * retire them, keeping at most eight handles for reuse. expireDeadlines() and nextDeadline() let
 * the driving thread enforce each transfer's own time limits between socket reads.
 */
#include "net/linux/curl_exchanges.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "net/linux/curl_transfer.h"

namespace engine::net {

namespace {

// The most easy handles kept for reuse; more only while that many run.
constexpr std::size_t kMaxIdleEasy = 8;

}  // namespace

TransferId nextTransferId() {
  static std::atomic<TransferId> next{1};
  // fetch_add returns the old value, so ids start at 1 and 0 is never handed out.
  return next.fetch_add(1);
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlExchanges::~CurlExchanges() { close(); }

void CurlExchanges::close() {
  endAll(Error("The HTTP client has shut down", Error::Kind::client));
  for (CURL* easy : idleEasy_) curl_easy_cleanup(easy);
  idleEasy_.clear();
}

void CurlExchanges::begin(std::unique_ptr<CurlTransfer> transfer) {
  CURL* reused = nullptr;
  if (!idleEasy_.empty()) {
    reused = idleEasy_.back();
    idleEasy_.pop_back();
  }
  if (auto error = transfer->prepare(std::chrono::steady_clock::now(), reused)) {
    // A transfer that fails to start still reaches its sink, and its handle, if it has one, is
    // kept or freed by retire.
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

void CurlExchanges::end(TransferId id, const std::optional<Error>& failure) {
  const auto found = active_.find(id);
  if (found == active_.end()) return;
  auto transfer = std::move(found->second);
  active_.erase(found);
  curl_multi_remove_handle(multi_, transfer->easy());
  transfer->finishWith(failure);
  retire(std::move(transfer));
}

void CurlExchanges::endAll(const Error& failure) {
  std::vector<TransferId> left;
  left.reserve(active_.size());
  // Ids are copied first because end() erases from active_, which would invalidate the loop's
  // iterators.
  for (const auto& [id, transfer] : active_) left.push_back(id);
  for (const auto id : left) end(id, failure);
}

void CurlExchanges::retire(std::unique_ptr<CurlTransfer> transfer) {
  CURL* easy = transfer->releaseEasy();
  if (!easy) return;
  if (idleEasy_.size() < kMaxIdleEasy) {
    idleEasy_.push_back(easy);
  } else {
    curl_easy_cleanup(easy);
  }
}

void CurlExchanges::collectFinished() {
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
    // The transfer is moved out to retire before the entry is erased; erasing first would destroy
    // the transfer before its handle was taken back.
    retire(std::move(found->second));
    active_.erase(found);
  }
}

void CurlExchanges::expireDeadlines(TimePoint now) {
  std::vector<std::pair<TransferId, Error>> expired;
  for (const auto& [id, transfer] : active_) {
    // Expired ids are gathered first and ended afterwards, since end() erases from the map being
    // walked.
    if (auto error = transfer->expired(now)) expired.emplace_back(id, std::move(*error));
  }
  for (auto& [id, error] : expired) end(id, error);
}

std::optional<CurlExchanges::TimePoint> CurlExchanges::nextDeadline() const {
  std::optional<TimePoint> next;
  for (const auto& [id, transfer] : active_) {
    const auto deadline = transfer->nextDeadline();
    // Transfers without a limit are ignored; when none has one, the result is empty.
    if (deadline && (!next || *deadline < *next)) next = deadline;
  }
  return next;
}

}  // namespace engine::net
