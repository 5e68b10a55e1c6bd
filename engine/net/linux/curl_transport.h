// CurlTransport: the Linux HttpTransport on a worker thread. The worker drives
// a libcurl multi handle for every exchange; start() and cancel() queue
// commands for it and wake it. Only the worker calls libcurl (besides the
// wake-up), so the library is opened there, not on the thread that makes the
// transport. Connections are kept and reused between exchanges. The worker
// also keeps the time limits curl has no option for (until the headers,
// idle), and puts an exchange back on the multi handle for each redirect it
// follows.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/net/http_transport.h"
#include "net/linux/curl_exchanges.h"

namespace engine::net {

class CurlTransfer;

class CurlTransport final : public HttpTransport {
 public:
  // `onLibraryOpened` runs on the worker once libcurl is initialised,
  // before any exchange starts. `trustedCertificates`: a PEM file whose
  // certificates HTTPS trusts instead of the system's store (tests only);
  // empty: the system's store.
  explicit CurlTransport(std::function<void()> onLibraryOpened = {}, std::string trustedCertificates = {});
  // Ends every exchange still running (their sinks get a failure) and joins
  // the worker.
  ~CurlTransport() override;

  // Ends every exchange still running and joins the worker; exchanges
  // started afterwards never run. Called on the worker's own thread it only
  // asks the worker to stop.
  void shutdown();

  // HttpTransport:
  TransferId start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) override;
  void cancel(TransferId id) override;

 private:
  void run();
  // Wakes the worker once it has its multi handle.
  void wake();
  // Starts and cancels what was queued; false once the transport stops.
  bool takeCommands();
  int pollTimeoutMs() const;

  // Made by the worker; `ready_` says it is there.
  CURLM* multi_ = nullptr;
  std::atomic<bool> ready_{false};

  std::mutex mutex_;
  std::vector<std::unique_ptr<CurlTransfer>> starting_;
  std::vector<TransferId> cancelling_;
  bool stopping_ = false;

  // Worker thread only.
  CurlExchanges exchanges_;

  std::function<void()> onLibraryOpened_;
  const std::string trustedCertificates_;
  std::thread worker_;  // last: it starts once the rest is in place
};

}  // namespace engine::net
