// engine::HttpRequest: what HttpClient sends.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/net/http_headers.h"
#include "engine/net/multipart_form.h"

namespace engine {

enum class HttpMethod { get, post };

// What a time limit covers.
enum class TimeoutScope {
  wholeRequest,  // connecting, sending and receiving the whole body
  untilHeaders,  // until the reply's status and headers have arrived; the
                 // body is then read without a limit
};

struct HttpTimeout {
  std::chrono::milliseconds limit{0};
  TimeoutScope scope = TimeoutScope::wholeRequest;
};

// Query parameters in the order they are sent.
using HttpQuery = std::vector<std::pair<std::string, std::string>>;

// No body, raw bytes, or a multipart form (which brings its own Content-Type
// with its boundary).
using HttpBody = std::variant<std::monostate, std::string, MultipartForm>;

struct HttpRequest {
  HttpMethod method = HttpMethod::get;
  // An absolute http:// or https:// address.
  std::string url;
  // When not empty: URL-encoded and put in place of the address's own query.
  HttpQuery query;
  // Sent in this order. Content-Length is always computed by the client.
  HttpHeaders headers;
  // POST only.
  HttpBody body;
  // No value: no limit at all.
  std::optional<HttpTimeout> timeout;
  // The most bytes the reply body may have. A longer one (by its
  // Content-Length, or as it arrives) fails with a plain Error and what had
  // arrived is dropped. No value: HttpClient's default for send() or
  // download().
  std::optional<std::int64_t> maxBodyBytes;
  // How long the exchange may go without a byte moving either way. Before
  // the reply's status and headers it ends as a timeout; after them with a
  // plain Error, as the server has answered. No value: no such limit.
  std::optional<std::chrono::milliseconds> idleTimeout;
};

}  // namespace engine
