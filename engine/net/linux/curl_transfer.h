// CurlTransfer: one exchange on a libcurl easy handle: its options, the
// callbacks that feed the sink, and how curl's result becomes an Error.
// Used only on CurlTransport's worker thread.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <curl/curl.h>

#include "engine/net/http_transport.h"

namespace engine::net {

class CurlTransfer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  CurlTransfer(TransferId id, OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Makes and sets up the easy handle; the Error when curl refuses.
  [[nodiscard]] std::optional<Error> prepare(TimePoint now);
  TransferId id() const noexcept { return id_; }
  CURL* easy() const noexcept { return easy_; }

  // For an until-headers limit: when the head must have arrived by. Nothing
  // once it has.
  std::optional<TimePoint> headDeadline() const;

  // Tells the sink how the exchange ended; only the first call counts.
  void finish(CURLcode code);
  void finishWith(std::optional<Error> failure);
  Error timeoutError() const;

 private:
  static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t readCallback(char* buffer, std::size_t size, std::size_t count, void* self);
  static int seekCallback(void* self, curl_off_t offset, int origin);

  bool onHeaderLine(std::string_view line);
  bool onBodyBytes(std::string_view bytes);
  bool isFinalHead() const;
  bool deliverHead();
  std::optional<Error> setOptions();
  Error errorFor(CURLcode code) const;
  std::string describeRequest() const;

  TransferId id_;
  OutgoingRequest request_;
  std::shared_ptr<HttpResponseSink> sink_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
  int status_ = 0;
  std::vector<HttpHeader> received_;  // of the reply being read
  bool headDelivered_ = false;
  bool stoppedBySink_ = false;
  bool ended_ = false;
  // A failure inside a callback (an unreadable body, a throwing sink).
  std::optional<Error> callbackError_;
  std::optional<TimePoint> headDeadline_;
};

}  // namespace engine::net
