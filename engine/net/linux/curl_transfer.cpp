/*
 * Runs one HTTP exchange on a libcurl easy handle. prepare sets the options and callbacks: header
 * lines go through a ReplyHeadReader, body bytes to the sink, and each callback marks progress for
 * the idle and until-headers limits the owner polls through nextDeadline and expired. A failure
 * inside a callback is kept in callbackError_ and the callback returns what makes curl abort, so
 * finish reports that failure instead of curl's code. When curl ends a hop, endHop either
 * re-points the same handle at a redirect found here or finishes the exchange.
 */
#include "net/linux/curl_transfer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "net/linux/curl_url.h"
#include "net/transfer_rules.h"
#include "net/url_text.h"

namespace engine::net {

namespace {

// Connection-level failures count as socket errors and curl's timeout as a timeout; every other
// code is a client error.
Error::Kind kindOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return Error::Kind::socket;
    case CURLE_OPERATION_TIMEDOUT:
      return Error::Kind::timeout;
    default:
      return Error::Kind::client;
  }
}

std::string headerLine(const HttpHeader& field) {
  // curl drops "Name:" (empty value); "Name;" is its spelling for an empty one.
  if (field.value.empty()) return field.name + ";";
  return field.name + ": " + field.value;
}

}  // namespace

CurlTransfer::CurlTransfer(TransferId id, OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink,
                           std::string trustedCertificates)
    : id_(id),
      request_(std::move(request)),
      sink_(std::move(sink)),
      trustedCertificates_(std::move(trustedCertificates)),
      hopUrl_(request_.url) {}

CurlTransfer::~CurlTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
  if (headerList_) curl_slist_free_all(headerList_);
}

std::optional<Error> CurlTransfer::prepare(TimePoint now, CURL* reused) {
  easy_ = reused ? reused : curl_easy_init();
  if (!easy_) return Error("Cannot start an HTTP request", Error::Kind::client);
  startedAt_ = now;
  lastProgress_ = now;
  // With no body the request is whole once sent, so the until-headers limit starts now; otherwise
  // readCallback starts it when the body is out.
  if (!request_.body || request_.body->size() == 0) startHeadWait(now);
  return setOptions();
}

std::optional<Error> CurlTransfer::setOptions() {
  CURLcode failed = CURLE_OK;
  // After the first failing option no further one is set, and that code is the one reported.
  auto set = [&](CURLoption option, auto value) {
    if (failed == CURLE_OK) failed = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_URL, hopUrl_.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, errorText_);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  if (!trustedCertificates_.empty()) {
    set(CURLOPT_CAINFO, trustedCertificates_.c_str());
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::headerCallback);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::writeCallback);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  // Sees every send of the request, curl's own retries included.
  set(CURLOPT_PREREQFUNCTION, &CurlTransfer::prereqCallback);
  set(CURLOPT_PREREQDATA, static_cast<void*>(this));
  if (request_.method == HttpMethod::get) {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    // The body goes through the read callback (never POSTFIELDS, which curl
    // rewinds by itself), and the seek callback refuses: no resend.
    const auto size = request_.body ? request_.body->size() : 0;
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    set(CURLOPT_READFUNCTION, &CurlTransfer::readCallback);
    set(CURLOPT_READDATA, static_cast<void*>(this));
    set(CURLOPT_SEEKFUNCTION, &CurlTransfer::seekCallback);
    set(CURLOPT_SEEKDATA, static_cast<void*>(this));
  }
  // wholeRequest bounds the whole transfer; untilHeaders gives curl only the connect phase, the
  // rest being headDeadline_. Example: a 10 s untilHeaders limit caps connecting at 10 s and also
  // ends an exchange with no head 10 s after the request is fully sent.
  if (request_.timeout) {
    const long limit = static_cast<long>(request_.timeout->limit.count());
    set(request_.timeout->scope == TimeoutScope::wholeRequest ? CURLOPT_TIMEOUT_MS : CURLOPT_CONNECTTIMEOUT_MS, limit);
  }
  for (const auto& field : request_.headers) {
    headerList_ = curl_slist_append(headerList_, headerLine(field).c_str());
  }
  if (request_.method == HttpMethod::post) {
    // curl's own defaults: a form content type we never mean, and a wait for
    // "100 Continue" that many servers never send.
    if (!request_.headers.contains("Content-Type")) headerList_ = curl_slist_append(headerList_, "Content-Type:");
    headerList_ = curl_slist_append(headerList_, "Expect:");
  }
  set(CURLOPT_HTTPHEADER, headerList_);
  if (failed != CURLE_OK) return errorFor(failed);
  return std::nullopt;
}

CURL* CurlTransfer::releaseEasy() noexcept {
  CURL* easy = std::exchange(easy_, nullptr);
  if (easy) curl_easy_reset(easy);
  return easy;
}

// Example: a head deadline at t+5 s not yet met and a 3 s idle limit with last progress at t+1 s:
// the idle end, t+4 s, is earlier and is returned.
std::optional<CurlTransfer::TimePoint> CurlTransfer::nextDeadline() const {
  std::optional<TimePoint> next;
  if (headDeadline_ && !headDelivered_) next = headDeadline_;
  if (request_.idleTimeout) {
    const auto idleEnd = lastProgress_ + *request_.idleTimeout;
    if (!next || idleEnd < *next) next = idleEnd;
  }
  return next;
}

// The head limit is checked first, so when both have run out the timeout error wins over the
// stalled one.
std::optional<Error> CurlTransfer::expired(TimePoint now) const {
  if (headDeadline_ && !headDelivered_ && now >= *headDeadline_) return timeoutError();
  if (request_.idleTimeout && now >= lastProgress_ + *request_.idleTimeout) return stalledError();
  return std::nullopt;
}

std::size_t CurlTransfer::headerCallback(char* data, std::size_t size, std::size_t count, void* self) {
  const auto length = size * count;
  return static_cast<CurlTransfer*>(self)->onHeaderLine({data, length}) ? length : 0;
}

std::size_t CurlTransfer::writeCallback(char* data, std::size_t size, std::size_t count, void* self) {
  const auto length = size * count;
  return static_cast<CurlTransfer*>(self)->onBodyBytes({data, length}) ? length : 0;
}

// Set only once: later calls from readCallback, and later hops, keep the first deadline, so it
// counts from the first full send.
void CurlTransfer::startHeadWait(TimePoint now) {
  if (request_.timeout && request_.timeout->scope == TimeoutScope::untilHeaders && !headDeadline_) {
    headDeadline_ = now + request_.timeout->limit;
  }
}

// Every call counts as progress, a read of zero bytes included. A throwing body is recorded and
// CURL_READFUNC_ABORT ends the transfer; finish then reports the recorded failure.
std::size_t CurlTransfer::readCallback(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const auto now = std::chrono::steady_clock::now();
  transfer->lastProgress_ = now;
  try {
    const std::size_t read = transfer->request_.body->read(buffer, size * count);
    transfer->bodySent_ += read;
    // Example: a 100-byte body read as 60 and then 40 bytes reaches bodySent_ 100 on the second
    // call, which starts the head wait.
    if (read == 0 || transfer->bodySent_ >= transfer->request_.body->size()) transfer->startHeadWait(now);
    return read;
  } catch (const Error& error) {
    transfer->callbackError_ = error;
  } catch (const std::exception& error) {
    transfer->callbackError_ = Error(error.what());
  }
  return CURL_READFUNC_ABORT;
}

// curl calls this before each send. The first call marks a reply awaited and a status line clears
// the mark, so a call with the mark still set is a resend.
int CurlTransfer::prereqCallback(void* self, char*, char*, int, int) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (!transfer->awaitingReply_) {
    transfer->awaitingReply_ = true;
    return CURL_PREREQFUNC_OK;
  }
  // The request is going out again: the connection the last one went out on
  // died before any reply.
  return transfer->mayResend() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

int CurlTransfer::seekCallback(void* self, curl_off_t, int) {
  // curl rewinds a body only to send it again, and does so before the
  // pre-request callback would see the resend. Only POSTs have a body.
  static_cast<CurlTransfer*>(self)->refuseResend();
  return CURL_SEEKFUNC_CANTSEEK;
}

// startNextHop resets resends_ for each hop, so a GET may go again once per hop.
bool CurlTransfer::mayResend() {
  // The server may have acted on the request: only a GET goes again, once.
  if (request_.method == HttpMethod::get && resends_ == 0) {
    ++resends_;
    return true;
  }
  refuseResend();
  return false;
}

void CurlTransfer::refuseResend() { callbackError_ = connectionLostError(request_); }

bool CurlTransfer::onHeaderLine(std::string_view line) {
  lastProgress_ = std::chrono::steady_clock::now();
  // Trailers of a chunked body come here too; the head is already out (or,
  // for a redirect being followed, of no interest).
  if (headDelivered_ || redirectTo_) return true;
  switch (head_.read(line)) {
    case ReplyHeadReader::Line::status:
      // A new reply: after a 1xx, or the first of this send.
      awaitingReply_ = false;
      return true;
    case ReplyHeadReader::Line::end:
      return onHeadEnd();
    case ReplyHeadReader::Line::field:
      return true;
  }
  return true;
}

bool CurlTransfer::onHeadEnd() {
  if (head_.status() >= 100 && head_.status() < 200) return true;  // the final reply is still to come
  // redirectLocation decides from the request, status and fields; a hop being redirected never
  // delivers its head, and its body is only counted.
  if ((redirectTo_ = redirectLocation(request_, head_.status(), head_.fields()))) return true;
  return deliverHead();
}

bool CurlTransfer::deliverHead() {
  // Marked before the sink is called, so a sink that throws or stops the exchange is not given the
  // head again by finish or onBodyBytes.
  headDelivered_ = true;
  try {
    const int status = head_.status();
    if (sink_->onHead(status, head_.takeHeaders()) == SinkAnswer::proceed) return true;
    stoppedBySink_ = true;
  } catch (const std::exception& error) {
    callbackError_ = Error(error.what());
  }
  return false;
}

// A redirect's body is thrown away; past kMaxRedirectBody bytes the transfer is cut, and endHop
// still counts the hop as done because redirectBodyCut_ is set.
bool CurlTransfer::onBodyBytes(std::string_view bytes) {
  lastProgress_ = std::chrono::steady_clock::now();
  if (redirectTo_) {
    redirectBodyBytes_ += bytes.size();
    if (redirectBodyBytes_ <= kMaxRedirectBody) return true;
    redirectBodyCut_ = true;
    return false;
  }
  if (!headDelivered_ && !deliverHead()) return false;
  try {
    if (sink_->onBody(bytes) == SinkAnswer::proceed) return true;
    stoppedBySink_ = true;
  } catch (const std::exception& error) {
    callbackError_ = Error(error.what());
  }
  return false;
}

// Example: CURLE_OK with redirectTo_ set, or CURLE_WRITE_ERROR after a redirect body was cut,
// moves on to the next hop; any other code, or no redirect, ends the exchange through finish.
bool CurlTransfer::endHop(CURLcode code, TimePoint now) {
  const bool hopDone = code == CURLE_OK || (code == CURLE_WRITE_ERROR && redirectBodyCut_);
  if (!redirectTo_ || !hopDone) {
    finish(code);
    return false;
  }
  if (auto error = startNextHop(now)) {
    finishWith(std::move(error));
    return false;
  }
  return true;
}

std::optional<Error> CurlTransfer::startNextHop(TimePoint now) {
  if (hops_ >= kMaxRedirects) {
    return Error("Too many redirects (" + describeRequest() + ")", Error::Kind::client);
  }
  const auto next = resolveLocation(hopUrl_, *redirectTo_);
  if (!next) return Error("Invalid redirect address (" + describeRequest() + ")", Error::Kind::client);
  if (isHttpsUrl(hopUrl_) && !isHttpsUrl(*next)) {
    return Error("Redirect from https to http refused (" + describeRequest() + ")", Error::Kind::client);
  }
  // leftOrigin_ keeps the headers gone even if a later hop comes back to the first origin.
  if (!sameOrigin(hopUrl_, *next) && !leftOrigin_) {
    // The caller's headers were meant for the origin it named; only
    // requests that follow redirects come here, and those are GETs, so the
    // list holds nothing else.
    leftOrigin_ = true;
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
  }
  // Example: a 10000 ms limit with 3200 ms gone since startedAt_ leaves 6800 ms for this hop; with
  // 10000 ms gone the exchange ends with a timeout.
  if (request_.timeout && request_.timeout->scope == TimeoutScope::wholeRequest) {
    // One limit for every hop together.
    const auto left = request_.timeout->limit - std::chrono::duration_cast<std::chrono::milliseconds>(now - startedAt_);
    if (left.count() <= 0) return timeoutError();
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
  }
  ++hops_;
  hopUrl_ = *next;
  if (curl_easy_setopt(easy_, CURLOPT_URL, hopUrl_.c_str()) != CURLE_OK) {
    return Error("Invalid redirect address (" + describeRequest() + ")", Error::Kind::client);
  }
  errorText_[0] = '\0';
  head_.reset();
  redirectTo_.reset();
  redirectBodyBytes_ = 0;
  redirectBodyCut_ = false;
  awaitingReply_ = false;
  resends_ = 0;
  return std::nullopt;
}

// A completed transfer whose head never went out delivers it now. For a failed one, a recorded
// callback failure comes first, then the sink's stop, then curl's code, since a callback's abort
// shows only as a generic curl code.
void CurlTransfer::finish(CURLcode code) {
  if (code == CURLE_OK) {
    if (!headDelivered_ && !deliverHead()) {
      finishWith(callbackError_.value_or(Error("Stopped by the receiver")));
      return;
    }
    finishWith(std::nullopt);
    return;
  }
  if (callbackError_) {
    finishWith(callbackError_);
    return;
  }
  if (stoppedBySink_) {
    finishWith(Error("Stopped by the receiver"));
    return;
  }
  finishWith(errorFor(code));
}

void CurlTransfer::finishWith(std::optional<Error> failure) {
  if (ended_) return;
  ended_ = true;
  try {
    sink_->onEnd(std::move(failure));
  } catch (const std::exception&) {
    // The sink's own fault; nothing here can report it better than it did.
  }
}

std::string CurlTransfer::describeRequest() const { return net::describeRequest(request_.method, request_.url); }

Error CurlTransfer::timeoutError() const { return net::timeoutError(request_); }

Error CurlTransfer::stalledError() const { return net::stalledError(request_, headDelivered_); }

// A curl timeout on a request with its own limit is reported as that limit. Otherwise curl's error
// buffer, when filled, is preferred to the generic text for the code.
Error CurlTransfer::errorFor(CURLcode code) const {
  if (code == CURLE_OPERATION_TIMEDOUT && request_.timeout) return timeoutError();
  const std::string detail = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
  return Error(detail + " (" + describeRequest() + ")", kindOf(code));
}

}  // namespace engine::net
