// engine::HttpTransport: the seam between HttpClient and the operating
// system's HTTP stack (libcurl on Linux, WinHTTP on Windows), and the place
// where tests put a fake.
//
// HttpClient checks and encodes a request into an OutgoingRequest; the
// transport moves the bytes and reports what arrives to an HttpResponseSink
// from its own thread. The transport owns nothing of the UI loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/error.h"
#include "engine/export.h"
#include "engine/net/http_headers.h"
#include "engine/net/http_request.h"

namespace engine {

// The bytes of a request body, read once, in order, on the transport's
// thread: a transport never sends a body twice.
class ENGINE_API HttpBodySource {
 public:
  virtual ~HttpBodySource();
  virtual std::uint64_t size() const = 0;
  // Copies the next bytes into `buffer` and returns how many; 0 at the end.
  // Throws Error when they cannot be read.
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

enum class Redirects { follow, refuse };

// A request as the transport sends it.
//
// Resends: a POST whose request went out is never sent again by the
// transport; when its connection dies before the reply, the exchange fails
// as a socket error. A GET may be sent once more, on another connection,
// when a kept-alive connection turns out dead before any reply came.
struct OutgoingRequest {
  HttpMethod method = HttpMethod::get;
  // Absolute http(s) address, query included, checked by the client.
  std::string url;
  // Sent in this order. Content-Length comes from body->size(). From the
  // first followed redirect to another origin (scheme, host or port) on,
  // none of them are sent: they may carry credentials.
  HttpHeaders headers;
  // Null: no body.
  std::unique_ptr<HttpBodySource> body;
  std::optional<HttpTimeout> timeout;
  // No byte moved either way for this long: before the final head a
  // timeout Error, after it a plain one. No value: no such limit.
  std::optional<std::chrono::milliseconds> idleTimeout;
  // Followed redirects (at most 5) never lead from https to http.
  Redirects redirects = Redirects::refuse;
};

enum class SinkAnswer { proceed, stop };

// Receives one exchange. Calls for one exchange never overlap; they come from
// the transport's thread (or, in fakes, any thread).
class HttpResponseSink {
 public:
  virtual ~HttpResponseSink() = default;
  // The status and header fields of the final reply (not of 1xx replies or
  // of redirects that were followed), in the order received.
  virtual SinkAnswer onHead(int status, HttpHeaders headers) = 0;
  virtual SinkAnswer onBody(std::string_view bytes) = 0;
  // Exactly once per exchange, last: no failure when the whole body arrived.
  // After the sink answered stop, or after cancel(), `failure` holds
  // whatever the transport made of that.
  virtual void onEnd(std::optional<Error> failure) = 0;
};

using TransferId = std::uint64_t;

class ENGINE_API HttpTransport {
 public:
  virtual ~HttpTransport();
  // Starts one exchange. Any thread; sink calls may begin before it returns.
  virtual TransferId start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) = 0;
  // Stops an exchange; its sink still gets onEnd. Ids of exchanges that have
  // ended are ignored. Any thread.
  virtual void cancel(TransferId id) = 0;
};

// The process-wide transport of this OS: one worker thread for every
// HttpClient, started on first use. HTTPS checks certificates against the
// system's store.
ENGINE_API std::shared_ptr<HttpTransport> systemHttpTransport();

}  // namespace engine
