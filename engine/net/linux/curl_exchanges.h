// CurlExchanges: the exchanges running on one libcurl multi handle, and the
// easy handles of ended ones kept for the next. What both Linux transports
// share: the worker's (CurlTransport) and the loop's (CurlLoopTransport).
// Used on one thread at a time, the one that drives the multi handle.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "engine/net/http_transport.h"

namespace engine::net {

class CurlTransfer;

// Ids of exchanges, unique across every transport of the process.
TransferId nextTransferId();

// libcurl's process-wide set-up; the first call opens the library.
void initCurlOnce();

class CurlExchanges {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  CurlExchanges() = default;
  // Ends what still runs (see endAll) and frees the kept handles; the multi
  // handle is the owner's.
  ~CurlExchanges();
  CurlExchanges(const CurlExchanges&) = delete;
  CurlExchanges& operator=(const CurlExchanges&) = delete;

  void attach(CURLM* multi) { multi_ = multi; }
  CURLM* multi() const { return multi_; }
  bool empty() const { return active_.empty(); }
  bool contains(TransferId id) const { return active_.count(id) != 0; }

  // Sets the transfer up and adds it to the multi handle; when that fails
  // its sink is told at once.
  void begin(std::unique_ptr<CurlTransfer> transfer);
  // Takes a running exchange off the multi handle and tells its sink.
  void end(TransferId id, const std::optional<Error>& failure);
  void endAll(const Error& failure);
  // Ends what still runs and frees the kept handles.
  void close();
  // Ends the exchanges curl has finished, or puts them back for the next
  // hop of a redirect.
  void collectFinished();
  // Ends the exchanges whose limits had run out by `now`. Take `now` before
  // curl last read the sockets: bytes that had arrived by then have been
  // counted, so a thread that runs late never blames the peer for the wait.
  void expireDeadlines(TimePoint now);
  // The earliest of the running exchanges' own limits.
  std::optional<TimePoint> nextDeadline() const;

 private:
  // Takes the easy handle of a transfer that has ended (out of the multi
  // handle, its sink told) for a later one, and destroys the transfer.
  void retire(std::unique_ptr<CurlTransfer> transfer);

  CURLM* multi_ = nullptr;
  std::unordered_map<TransferId, std::unique_ptr<CurlTransfer>> active_;
  // Easy handles of ended exchanges, reset, for the next ones: a new handle
  // costs curl the allocation and clearing of its whole state, and freeing
  // it as much again. Connections live in the multi handle either way.
  std::vector<CURL*> idleEasy_;
};

}  // namespace engine::net
