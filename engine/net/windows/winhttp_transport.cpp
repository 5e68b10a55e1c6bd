#include "net/windows/winhttp_transport.h"

#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <chrono>

#include "engine/platform/wide_text.h"
#include "net/content_length.h"
#include "net/reply_head.h"
#include "net/transfer_rules.h"
#include "net/url_text.h"
#include "net/windows/winhttp_url.h"

namespace engine::net {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kChunk = 64 * 1024;

// WinHTTP's own messages live in winhttp.dll, the socket's in the system's
// table.
std::string winHttpErrorText(DWORD code) {
  const bool own = code >= WINHTTP_ERROR_BASE && code < WINHTTP_ERROR_BASE + 1000;
  return windows::errorText(code, own ? ::GetModuleHandleW(L"winhttp.dll") : nullptr);
}

bool isTimeout(DWORD code) {
  // WinHTTP's own code, or the socket's (Wine reports a receive time-out so).
  return code == ERROR_WINHTTP_TIMEOUT || code == WSAETIMEDOUT;
}

// Nothing came back on a connection that took the request.
bool isLostConnection(DWORD code) {
  return code == ERROR_WINHTTP_CONNECTION_ERROR || code == ERROR_WINHTTP_INVALID_SERVER_RESPONSE ||
         code == WSAECONNRESET || code == WSAECONNABORTED;
}

Error::Kind kindOf(DWORD code) {
  switch (code) {
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAECONNREFUSED:
      return Error::Kind::socket;
    default:
      return Error::Kind::client;
  }
}

// A header's bytes as WinHTTP takes them: each byte one UTF-16 unit, so
// that what the caller wrote goes out unchanged.
std::wstring latin1(std::string_view bytes) { return std::wstring(bytes.begin(), bytes.end()); }

std::string bytesOf(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) out.push_back(static_cast<char>(c));
  return out;
}

// Closes a WinHTTP handle when it goes.
struct Handle {
  HINTERNET value = nullptr;
  Handle() = default;
  explicit Handle(HINTERNET h) : value(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (value) ::WinHttpCloseHandle(value);
  }
};

}  // namespace

class WinHttpExchange : public std::enable_shared_from_this<WinHttpExchange> {
 public:
  WinHttpExchange(HINTERNET session, Alarms& limits, OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink)
      : session_(session),
        limits_(limits),
        request_(std::move(request)),
        sink_(std::move(sink)),
        hopUrl_(request_.url) {
    // The until-headers limit waits for the body to be sent: a body still
    // moving keeps the exchange alive (the idle limit ends a stall).
    const bool bodyToSend = request_.body && request_.body->size() > 0;
    if (request_.timeout && (request_.timeout->scope == TimeoutScope::wholeRequest || !bodyToSend)) {
      limitFrom_ = startedAt_;
    }
  }

  void run();
  // Ends the exchange now: its sink hears `failure` at once, and the call
  // its thread is in is stopped (on Windows; Wine lets a call that waits on
  // the network run to its own end, whose result is then dropped).
  void end(Error failure);

 private:
  // Why an exchange ends early.
  struct Failure {
    Error error;
  };

  // One request on the wire; true when its reply is a redirect to follow.
  bool runHop();
  // The request handle of this hop, opened and set up.
  HINTERNET openRequest(HINTERNET connect, bool secure, const std::wstring& target);
  void send(HINTERNET request);
  // Waits for the reply's head; false when the connection died before any
  // reply and the request may go again.
  bool receiveHead(HINTERNET request);
  void readBody(HINTERNET request, bool redirecting);
  // Sets the call time-outs to what is left of the limits (none: INFINITE).
  void limitCalls(HINTERNET request, bool beforeHead);
  [[noreturn]] void fail(DWORD code, bool beforeHead);
  void checkCancelled();
  // Tells the sink how the exchange ended; only the first call counts.
  void finish(std::optional<Error> failure);
  // Calls `deliver` (a call of the sink) unless the exchange has ended.
  template <class F>
  SinkAnswer toSink(F deliver);
  // Sets the alarm that ends the exchange when its whole-request or
  // until-headers limit runs out: a trickle keeps every call short.
  void watchLimit(Clock::time_point from);
  void limitReached();
  // The whole body has been sent: the until-headers limit starts.
  void startLimit();
  // How much of the time limit is left at `now`; nothing while it has not
  // started (or there is none).
  std::optional<milliseconds> limitLeft(Clock::time_point now);
  std::string describe() const { return describeRequest(request_.method, request_.url); }

  HINTERNET session_;
  Alarms& limits_;
  OutgoingRequest request_;
  std::shared_ptr<HttpResponseSink> sink_;
  Clock::time_point startedAt_ = Clock::now();
  std::string hopUrl_;
  int hops_ = 0;
  bool leftOrigin_ = false;
  bool headDelivered_ = false;
  int status_ = 0;
  std::vector<HttpHeader> received_;
  std::optional<std::int64_t> contentLength_;

  std::mutex mutex_;
  HINTERNET current_ = nullptr;  // the hop's request handle, for end()
  bool cancelled_ = false;
  std::optional<Clock::time_point> limitFrom_;  // when the time limit started

  // Held while the sink is called: calls never overlap, and none comes
  // after onEnd.
  std::recursive_mutex sinkMutex_;
  bool ended_ = false;
};

void WinHttpExchange::end(Error failure) {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    // The thread's next call fails; it closes nothing twice.
    if (current_) ::WinHttpCloseHandle(std::exchange(current_, nullptr));
  }
  finish(std::move(failure));
}

void WinHttpExchange::checkCancelled() {
  std::lock_guard lock(mutex_);
  if (cancelled_) throw Failure{Error("Cancelled")};
}

void WinHttpExchange::run() {
  if (limitFrom_) watchLimit(*limitFrom_);
  try {
    while (runHop()) {
    }
    finish(std::nullopt);
  } catch (const Failure& failure) {
    finish(failure.error);
  } catch (const Error& error) {
    finish(error);
  } catch (const std::exception& error) {
    finish(Error(error.what()));
  }
}

void WinHttpExchange::watchLimit(Clock::time_point from) {
  limits_.at(from + request_.timeout->limit, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->limitReached();
  });
}

void WinHttpExchange::limitReached() {
  std::lock_guard lock(sinkMutex_);
  if (ended_ || (request_.timeout->scope == TimeoutScope::untilHeaders && headDelivered_)) return;
  end(timeoutError(request_));
}

void WinHttpExchange::startLimit() {
  if (!request_.timeout) return;
  Clock::time_point from;
  {
    std::lock_guard lock(mutex_);
    if (limitFrom_) return;
    from = *(limitFrom_ = Clock::now());
  }
  watchLimit(from);
}

std::optional<milliseconds> WinHttpExchange::limitLeft(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (!request_.timeout || !limitFrom_) return std::nullopt;
  return request_.timeout->limit - std::chrono::duration_cast<milliseconds>(now - *limitFrom_);
}

void WinHttpExchange::finish(std::optional<Error> failure) {
  std::lock_guard lock(sinkMutex_);
  if (ended_) return;
  ended_ = true;
  try {
    sink_->onEnd(std::move(failure));
  } catch (const std::exception&) {
    // The sink's own fault; nothing here can report it better than it did.
  }
}

template <class F>
SinkAnswer WinHttpExchange::toSink(F deliver) {
  std::lock_guard lock(sinkMutex_);
  if (ended_) throw Failure{Error("Cancelled")};
  return deliver();
}

bool WinHttpExchange::runHop() {
  const std::wstring url = windows::widen(hopUrl_);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!::WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
    throw Failure{Error("Invalid address (" + describe() + ")", Error::Kind::client)};
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring target(parts.lpszUrlPath, parts.dwUrlPathLength);
  // The fragment stays with the client.
  std::wstring extra(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  target += extra.substr(0, extra.find(L'#'));
  if (target.empty()) target = L"/";
  const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

  Handle connect(::WinHttpConnect(session_, host.c_str(), parts.nPort, 0));
  if (!connect.value) fail(::GetLastError(), true);
  for (int attempt = 0;; ++attempt) {
    HINTERNET request = openRequest(connect.value, secure, target);
    // Closed here unless cancel() closed it first.
    struct Release {
      WinHttpExchange& self;
      ~Release() {
        std::lock_guard lock(self.mutex_);
        if (self.current_) ::WinHttpCloseHandle(std::exchange(self.current_, nullptr));
      }
    } release{*this};
    send(request);
    if (!receiveHead(request)) {
      // The connection died before any reply: a GET goes once more, on
      // another connection; a POST that went out never does.
      if (request_.method == HttpMethod::get && attempt == 0) continue;
      throw Failure{connectionLostError(request_)};
    }
    const auto location = redirectLocation(request_, status_, received_);
    if (!location) {
      HttpHeaders headers;
      for (auto& field : received_) headers.add(std::move(field.name), std::move(field.value));
      received_.clear();
      const auto answer = toSink([&] {
        headDelivered_ = true;
        return sink_->onHead(status_, std::move(headers));
      });
      if (answer == SinkAnswer::stop) {
        throw Failure{Error("Stopped by the receiver")};
      }
      readBody(request, false);
      return false;
    }
    readBody(request, true);
    if (hops_ >= kMaxRedirects) throw Failure{Error("Too many redirects (" + describe() + ")", Error::Kind::client)};
    const auto next = resolveLocation(hopUrl_, *location);
    if (!next) throw Failure{Error("Invalid redirect address (" + describe() + ")", Error::Kind::client)};
    if (isHttpsUrl(hopUrl_) && !isHttpsUrl(*next)) {
      throw Failure{Error("Redirect from https to http refused (" + describe() + ")", Error::Kind::client)};
    }
    // From the first hop to another origin on, the caller's headers stay
    // behind: they may carry credentials.
    if (!sameOrigin(hopUrl_, *next)) leftOrigin_ = true;
    ++hops_;
    hopUrl_ = *next;
    return true;
  }
}

HINTERNET WinHttpExchange::openRequest(HINTERNET connect, bool secure, const std::wstring& target) {
  checkCancelled();
  const wchar_t* verb = request_.method == HttpMethod::get ? L"GET" : L"POST";
  HINTERNET request = ::WinHttpOpenRequest(connect, verb, target.c_str(), nullptr, WINHTTP_NO_REFERER,
                                           WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0);
  if (!request) fail(::GetLastError(), true);
  {
    std::lock_guard lock(mutex_);
    current_ = request;
  }
  DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  ::WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
  // No cookies, no logon with the user's credentials, and for a POST no
  // kept-alive connection (see the header).
  DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION;
  if (request_.method == HttpMethod::post) disabled |= WINHTTP_DISABLE_KEEP_ALIVE;
  ::WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
  if (!leftOrigin_ && !request_.headers.empty()) {
    std::wstring lines;
    for (const auto& field : request_.headers) {
      lines += latin1(field.name) + L": " + latin1(field.value) + L"\r\n";
    }
    if (!::WinHttpAddRequestHeaders(request, lines.c_str(), static_cast<DWORD>(lines.size()),
                                    WINHTTP_ADDREQ_FLAG_ADD)) {
      fail(::GetLastError(), true);
    }
  }
  return request;
}

void WinHttpExchange::send(HINTERNET request) {
  const std::uint64_t size = request_.body ? request_.body->size() : 0;
  limitCalls(request, true);
  const DWORD total = request_.method == HttpMethod::post ? static_cast<DWORD>(size) : 0;
  if (!::WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, total, 0)) {
    fail(::GetLastError(), true);
  }
  if (!request_.body) return;
  std::vector<char> buffer(kChunk);
  for (;;) {
    const std::size_t n = request_.body->read(buffer.data(), buffer.size());
    if (n == 0) break;
    limitCalls(request, true);
    DWORD written = 0;
    if (!::WinHttpWriteData(request, buffer.data(), static_cast<DWORD>(n), &written)) fail(::GetLastError(), true);
  }
  startLimit();
}

bool WinHttpExchange::receiveHead(HINTERNET request) {
  limitCalls(request, true);
  if (!::WinHttpReceiveResponse(request, nullptr)) {
    const DWORD code = ::GetLastError();
    checkCancelled();
    if (isLostConnection(code)) return false;
    fail(code, true);
  }
  DWORD status = 0;
  DWORD size = sizeof status;
  ::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
  status_ = static_cast<int>(status);
  // The head as received: the status line, then the fields in their order.
  size = 0;
  ::WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
  std::wstring raw(size / sizeof(wchar_t), L'\0');
  if (!raw.empty() && ::WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                                            raw.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
    raw.resize(size / sizeof(wchar_t));
  }
  const std::string head = bytesOf(raw);
  ReplyHeadReader reader;
  for (std::string_view rest = head; !rest.empty();) {
    const auto end = rest.find("\r\n");
    if (reader.read(rest.substr(0, end)) == ReplyHeadReader::Line::end || end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  received_ = reader.fields();
  HttpHeaders forLength;
  for (const auto& field : received_) forLength.add(field.name, field.value);
  contentLength_ = contentLengthOf(forLength);
  return true;
}

void WinHttpExchange::readBody(HINTERNET request, bool redirecting) {
  std::vector<char> buffer(kChunk);
  std::int64_t received = 0;
  for (;;) {
    limitCalls(request, false);
    DWORD got = 0;
    if (!::WinHttpReadData(request, buffer.data(), static_cast<DWORD>(buffer.size()), &got)) {
      const DWORD code = ::GetLastError();
      checkCancelled();
      fail(code, false);
    }
    checkCancelled();
    if (got == 0) break;
    received += got;
    if (redirecting) {
      // A followed redirect's body is of no interest; a long one is cut.
      if (static_cast<std::size_t>(received) > kMaxRedirectBody) return;
      continue;
    }
    if (toSink([&] { return sink_->onBody(std::string_view(buffer.data(), got)); }) == SinkAnswer::stop) {
      throw Failure{Error("Stopped by the receiver")};
    }
  }
  if (contentLength_ && received < *contentLength_) {
    throw Failure{Error("The reply ended " + std::to_string(*contentLength_ - received) +
                            " bytes before its Content-Length (" + describe() + ")",
                        Error::Kind::client)};
  }
}

void WinHttpExchange::limitCalls(HINTERNET request, bool beforeHead) {
  const auto now = Clock::now();
  std::optional<milliseconds> left;
  auto keep = [&](milliseconds limit) { left = left ? std::min(*left, limit) : limit; };
  const auto limit = limitLeft(now);
  if (limit && (request_.timeout->scope == TimeoutScope::wholeRequest || beforeHead)) {
    keep(std::max(*limit, milliseconds(1)));
  }
  if (request_.idleTimeout) keep(*request_.idleTimeout);
  const DWORD value = left ? static_cast<DWORD>(std::min<long long>(left->count(), MAXLONG)) : INFINITE;
  for (DWORD option : {WINHTTP_OPTION_RESOLVE_TIMEOUT, WINHTTP_OPTION_CONNECT_TIMEOUT, WINHTTP_OPTION_SEND_TIMEOUT,
                       WINHTTP_OPTION_RECEIVE_TIMEOUT, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT}) {
    DWORD copy = value;
    ::WinHttpSetOption(request, option, &copy, sizeof copy);
  }
}

void WinHttpExchange::fail(DWORD code, bool beforeHead) {
  checkCancelled();
  if (isTimeout(code)) {
    // The time limits ran out, or the idle limit did first.
    const auto limit = limitLeft(Clock::now());
    const bool limitApplies = limit && (request_.timeout->scope == TimeoutScope::wholeRequest || beforeHead);
    if (limitApplies && (!request_.idleTimeout || *limit <= milliseconds(5))) {
      throw Failure{timeoutError(request_)};
    }
    if (request_.idleTimeout) throw Failure{stalledError(request_, headDelivered_)};
    throw Failure{timeoutError(request_)};
  }
  throw Failure{Error(winHttpErrorText(code) + " (" + describe() + ")", kindOf(code))};
}

WinHttpTransport::WinHttpTransport() {
  // No agent: like libcurl, no User-Agent unless the caller sends one.
  session_ =
      ::WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
}

WinHttpTransport::~WinHttpTransport() {
  if (session_) ::WinHttpCloseHandle(session_);
}

TransferId WinHttpTransport::start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) {
  const auto id = nextId_.fetch_add(1);
  if (!session_) {
    sink->onEnd(Error("WinHTTP is not available", Error::Kind::client));
    return id;
  }
  auto exchange = std::make_shared<WinHttpExchange>(session_, limits_, std::move(request), std::move(sink));
  {
    std::lock_guard lock(mutex_);
    running_.emplace(id, exchange);
  }
  threads_.run([self = shared_from_this(), exchange, id] {
    exchange->run();
    self->finished(id);
  });
  return id;
}

void WinHttpTransport::cancel(TransferId id) {
  std::shared_ptr<WinHttpExchange> exchange;
  {
    std::lock_guard lock(mutex_);
    const auto found = running_.find(id);
    if (found == running_.end()) return;
    exchange = found->second;
  }
  exchange->end(Error("Cancelled"));
}

void WinHttpTransport::finished(TransferId id) {
  std::lock_guard lock(mutex_);
  running_.erase(id);
}

}  // namespace engine::net
