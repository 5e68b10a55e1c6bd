#include "net/linux/curl_transfer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "net/url_text.h"

namespace engine::net {

namespace {

constexpr long kMaxRedirects = 5;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// "HTTP/1.1 200 OK", "HTTP/2 404" -> the status code, 0 when unreadable.
int statusOf(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  int status = 0;
  const auto digits = line.substr(space + 1, 3);
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), status);
  return ec == std::errc() ? status : 0;
}

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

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

CurlTransfer::CurlTransfer(TransferId id, OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink)
    : id_(id), request_(std::move(request)), sink_(std::move(sink)) {}

CurlTransfer::~CurlTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
  if (headerList_) curl_slist_free_all(headerList_);
}

std::optional<Error> CurlTransfer::prepare(TimePoint now) {
  easy_ = curl_easy_init();
  if (!easy_) return Error("Cannot start an HTTP request", Error::Kind::client);
  if (request_.timeout && request_.timeout->scope == TimeoutScope::untilHeaders) {
    headDeadline_ = now + request_.timeout->limit;
  }
  return setOptions();
}

std::optional<Error> CurlTransfer::setOptions() {
  CURLcode failed = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (failed == CURLE_OK) failed = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, errorText_);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::headerCallback);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::writeCallback);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  if (request_.redirects == Redirects::follow) {
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    // Never from https down to plain http.
    set(CURLOPT_REDIR_PROTOCOLS_STR, isHttpsUrl(request_.url) ? "https" : "http,https");
  }
  if (request_.method == HttpMethod::get) {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    const auto size = request_.body ? request_.body->size() : 0;
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    set(CURLOPT_READFUNCTION, &CurlTransfer::readCallback);
    set(CURLOPT_READDATA, static_cast<void*>(this));
    set(CURLOPT_SEEKFUNCTION, &CurlTransfer::seekCallback);
    set(CURLOPT_SEEKDATA, static_cast<void*>(this));
  }
  if (request_.timeout) {
    const long limit = static_cast<long>(request_.timeout->limit.count());
    set(request_.timeout->scope == TimeoutScope::wholeRequest ? CURLOPT_TIMEOUT_MS : CURLOPT_CONNECTTIMEOUT_MS,
        limit);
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

std::optional<CurlTransfer::TimePoint> CurlTransfer::headDeadline() const {
  if (headDelivered_) return std::nullopt;
  return headDeadline_;
}

std::size_t CurlTransfer::headerCallback(char* data, std::size_t size, std::size_t count, void* self) {
  const auto length = size * count;
  return static_cast<CurlTransfer*>(self)->onHeaderLine({data, length}) ? length : 0;
}

std::size_t CurlTransfer::writeCallback(char* data, std::size_t size, std::size_t count, void* self) {
  const auto length = size * count;
  return static_cast<CurlTransfer*>(self)->onBodyBytes({data, length}) ? length : 0;
}

std::size_t CurlTransfer::readCallback(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  try {
    return transfer->request_.body->read(buffer, size * count);
  } catch (const Error& error) {
    transfer->callbackError_ = error;
  } catch (const std::exception& error) {
    transfer->callbackError_ = Error(error.what());
  }
  return CURL_READFUNC_ABORT;
}

int CurlTransfer::seekCallback(void* self, curl_off_t offset, int origin) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
  try {
    transfer->request_.body->rewind();
    return CURL_SEEKFUNC_OK;
  } catch (const Error& error) {
    transfer->callbackError_ = error;
  } catch (const std::exception& error) {
    transfer->callbackError_ = Error(error.what());
  }
  return CURL_SEEKFUNC_FAIL;
}

bool CurlTransfer::onHeaderLine(std::string_view line) {
  // Trailers of a chunked body come here too; the head is already out.
  if (headDelivered_) return true;
  if (line.starts_with("HTTP/")) {
    // A new reply: after a 1xx or a redirect that curl follows.
    status_ = statusOf(line);
    received_ = {};
    return true;
  }
  const auto content = trimmed(line);
  if (content.empty()) return isFinalHead() ? deliverHead() : true;
  if (line.front() == ' ' || line.front() == '\t') {
    // An obsolete folded line continues the previous value.
    if (received_.empty()) return true;
    auto& value = received_.back().value;
    value.push_back(' ');
    value.append(content);
    return true;
  }
  const auto colon = content.find(':');
  if (colon == std::string_view::npos) return true;  // not a field; nothing to keep
  received_.push_back({std::string(trimmed(content.substr(0, colon))), std::string(trimmed(content.substr(colon + 1)))});
  return true;
}

bool CurlTransfer::isFinalHead() const {
  if (status_ >= 100 && status_ < 200) return false;
  if (request_.redirects != Redirects::follow || !isRedirect(status_)) return true;
  const bool hasLocation = std::any_of(received_.begin(), received_.end(),
                                       [](const HttpHeader& f) { return sameHeaderName(f.name, "Location"); });
  return !hasLocation;
}

bool CurlTransfer::deliverHead() {
  headDelivered_ = true;
  try {
    HttpHeaders headers;
    for (auto& field : received_) headers.add(std::move(field.name), std::move(field.value));
    received_.clear();
    if (sink_->onHead(status_, std::move(headers)) == SinkAnswer::proceed) return true;
    stoppedBySink_ = true;
  } catch (const std::exception& error) {
    callbackError_ = Error(error.what());
  }
  return false;
}

bool CurlTransfer::onBodyBytes(std::string_view bytes) {
  if (!headDelivered_ && !deliverHead()) return false;
  try {
    if (sink_->onBody(bytes) == SinkAnswer::proceed) return true;
    stoppedBySink_ = true;
  } catch (const std::exception& error) {
    callbackError_ = Error(error.what());
  }
  return false;
}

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

std::string CurlTransfer::describeRequest() const {
  return std::string(request_.method == HttpMethod::get ? "GET " : "POST ") + describeUrl(request_.url);
}

Error CurlTransfer::timeoutError() const {
  const auto limit = request_.timeout ? request_.timeout->limit.count() : 0;
  return Error("Timed out after " + std::to_string(limit) + " ms (" + describeRequest() + ")",
               Error::Kind::timeout);
}

Error CurlTransfer::errorFor(CURLcode code) const {
  if (code == CURLE_OPERATION_TIMEDOUT && request_.timeout) return timeoutError();
  const std::string detail = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
  return Error(detail + " (" + describeRequest() + ")", kindOf(code));
}

}  // namespace engine::net
