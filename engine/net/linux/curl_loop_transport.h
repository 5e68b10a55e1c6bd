// CurlLoopTransport: the Linux HttpTransport on an event loop's own thread.
// libcurl's socket interface runs there: the loop watches curl's sockets and
// keeps its timer, so a request goes out from the thread that sends it and
// its reply is read on the thread that waits for it, with no hand-off to
// another thread either way.
//
// libcurl is opened on a helper thread when the transport is made (loading
// it holds a thread for milliseconds); exchanges started before it is open
// wait for it. Name lookups do not hold the loop: curl resolves on threads
// of its own. Sinks are called on the loop's thread, so they must not block:
// exchanges that read or write files go to the worker (systemHttpTransport
// decides).
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <curl/curl.h>

#include "engine/async/event_loop.h"
#include "engine/net/http_transport.h"
#include "net/linux/curl_exchanges.h"

namespace engine::net {

class CurlTransfer;

class CurlLoopTransport final : public HttpTransport, public std::enable_shared_from_this<CurlLoopTransport> {
 public:
  // Loop thread (the loop must have the real clock). `trustedCertificates`:
  // see CurlTransport.
  static std::shared_ptr<CurlLoopTransport> make(EventLoop& loop, std::string trustedCertificates = {});
  // On the loop's thread, or anywhere once the loop is gone: ends every
  // exchange still running (their sinks get a failure).
  ~CurlLoopTransport() override;

  // Whether this transport runs on `loop`, which is still there.
  bool serves(const EventLoop& loop) const { return &loop == &loop_ && !loopAlive_.expired(); }
  bool loopGone() const { return loopAlive_.expired(); }

  // HttpTransport: any thread; from others the command is posted to the
  // loop.
  TransferId start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) override;
  void cancel(TransferId id) override;

 private:
  struct Private {};

 public:
  CurlLoopTransport(Private, EventLoop& loop, std::string trustedCertificates);

 private:
  bool onLoopThread() const { return std::this_thread::get_id() == loopThread_; }
  void open();
  void opened(CURLM* multi);
  void begin(std::unique_ptr<CurlTransfer> transfer);
  void stop(TransferId id);
  // Lets curl act on `socket` (CURL_SOCKET_TIMEOUT: its timer), then ends
  // what finished and keeps the exchanges' own limits.
  void act(curl_socket_t socket, int events);
  void armDeadline();
  void onDeadline();

  static int socketCallback(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
  static int timerCallback(CURLM* multi, long timeoutMs, void* self);

  EventLoop& loop_;
  std::weak_ptr<void> loopAlive_;
  TaskPoster poster_;
  std::thread::id loopThread_;
  const std::string trustedCertificates_;

  // Loop thread only.
  CURLM* multi_ = nullptr;
  CurlExchanges exchanges_;
  // Started before libcurl was open.
  std::vector<std::unique_ptr<CurlTransfer>> waiting_;
  std::unordered_set<curl_socket_t> watched_;
  TimerId curlTimer_ = 0;
  TimerId deadlineTimer_ = 0;
  CurlExchanges::TimePoint deadlineAt_{};
  // Inside curl or a sink: curl's functions must not be called again from
  // its callbacks, and the exchanges not changed while they are walked.
  int busy_ = 0;
  bool closing_ = false;

  std::thread opener_;
};

}  // namespace engine::net
