// CurlTransfer: one exchange on a libcurl easy handle: its options, the
// callbacks that feed the sink, the time limits curl has no option for, the
// redirects it follows, and how curl's result becomes an Error.
// Used on the one thread that drives its multi handle (CurlTransport's worker
// or CurlLoopTransport's loop).
//
// Redirects are followed here, not by curl, so that the caller's headers
// (tokens among them) never go to another origin: each hop is a new run of
// the same easy handle. A request is sent again on curl's own retry only
// when it is a GET, once per hop; any other resend is refused.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curl/curl.h>

#include "engine/net/http_transport.h"
#include "net/reply_head.h"

namespace engine::net {

class CurlTransfer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // `trustedCertificates`: see CurlTransport.
  CurlTransfer(TransferId id, OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink,
               std::string trustedCertificates = {});
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Sets up `reused` (an easy handle an earlier exchange released) or, when
  // null, a new one; the Error when curl refuses.
  [[nodiscard]] std::optional<Error> prepare(TimePoint now, CURL* reused = nullptr);
  // Gives up the easy handle (already out of the multi handle), reset to
  // curl's defaults: no option, callback or buffer of this exchange stays on
  // it. Null when there is none.
  [[nodiscard]] CURL* releaseEasy() noexcept;
  TransferId id() const noexcept { return id_; }
  CURL* easy() const noexcept { return easy_; }

  // The earliest of our own limits still running (the until-headers limit,
  // the idle limit); nothing when there is none.
  std::optional<TimePoint> nextDeadline() const;
  // The failure when one of them has run out by `now`.
  [[nodiscard]] std::optional<Error> expired(TimePoint now) const;

  // After curl ended the current hop (the handle is out of the multi
  // handle): true when it was a redirect to follow and the handle is set up
  // for the next hop, to be added again. Otherwise the exchange is over and
  // the sink has been told.
  [[nodiscard]] bool endHop(CURLcode code, TimePoint now);
  // Tells the sink how the exchange ended; only the first call counts.
  void finishWith(std::optional<Error> failure);

 private:
  static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t readCallback(char* buffer, std::size_t size, std::size_t count, void* self);
  static int prereqCallback(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);
  static int seekCallback(void* self, curl_off_t offset, int origin);

  // Starts the until-headers limit, if the request has one: when the
  // request has gone out whole (a body being sent, however slowly, is kept
  // alive by the idle limit alone).
  void startHeadWait(TimePoint now);
  bool onHeaderLine(std::string_view line);
  bool onHeadEnd();
  bool onBodyBytes(std::string_view bytes);
  // Whether curl may send the request once more; records the failure if not.
  bool mayResend();
  // Records the exchange's failure: the request went out and its connection
  // died, and it is not sent again.
  void refuseResend();
  bool deliverHead();
  void finish(CURLcode code);
  std::optional<Error> setOptions();
  std::optional<Error> startNextHop(TimePoint now);
  Error errorFor(CURLcode code) const;
  Error timeoutError() const;
  Error stalledError() const;
  std::string describeRequest() const;

  TransferId id_;
  OutgoingRequest request_;
  std::shared_ptr<HttpResponseSink> sink_;
  std::string trustedCertificates_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
  TimePoint startedAt_;
  std::optional<TimePoint> headDeadline_;  // set once the request is sent
  std::uint64_t bodySent_ = 0;
  TimePoint lastProgress_;
  bool headDelivered_ = false;
  bool stoppedBySink_ = false;
  bool ended_ = false;
  // A failure inside a callback (an unreadable body, a throwing sink, a
  // refused resend).
  std::optional<Error> callbackError_;

  // Redirects: the address of the current hop, how many were followed, and
  // whether one led to another origin (the caller's headers stay behind).
  std::string hopUrl_;
  int hops_ = 0;
  bool leftOrigin_ = false;

  // Of the current hop.
  ReplyHeadReader head_;  // of the reply being read
  // Where the hop's redirect leads, once its head is complete.
  std::optional<std::string> redirectTo_;
  std::size_t redirectBodyBytes_ = 0;
  bool redirectBodyCut_ = false;
  // The request went out and no reply has begun since.
  bool awaitingReply_ = false;
  int resends_ = 0;
};

}  // namespace engine::net
