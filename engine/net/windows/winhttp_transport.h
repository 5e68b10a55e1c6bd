// WinHttpTransport: the Windows HttpTransport, on WinHTTP's synchronous
// calls. Each exchange runs on a thread of its own (kept_threads.h);
// cancel() closes its request handle, which ends the call it is in. The session (and with it
// WinHTTP's pool of kept-alive connections) is shared by every exchange.
//
// Time limits are WinHTTP's per-call time-outs, each set before the call to
// what is left of the exchange's limits, so that a trickle that keeps every
// call short still ends at the whole-request or until-headers limit.
// Redirects are followed here, hop by hop, as on Linux; a POST never goes
// on a kept-alive connection (a new one cannot be stale), so neither WinHTTP
// nor we send it twice; a GET whose connection died before any reply is
// sent once more.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/net/http_transport.h"
#include "net/windows/kept_threads.h"

namespace engine::net {

class WinHttpExchange;

class WinHttpTransport final : public HttpTransport, public std::enable_shared_from_this<WinHttpTransport> {
 public:
  WinHttpTransport();
  ~WinHttpTransport() override;

  // HttpTransport:
  TransferId start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) override;
  void cancel(TransferId id) override;

 private:
  void finished(TransferId id);

  void* session_ = nullptr;  // HINTERNET
  std::atomic<TransferId> nextId_{1};
  std::mutex mutex_;
  std::unordered_map<TransferId, std::shared_ptr<WinHttpExchange>> running_;
  Alarms limits_;  // the exchanges' whole-request and until-headers limits
  KeptThreads threads_;
};

}  // namespace engine::net
