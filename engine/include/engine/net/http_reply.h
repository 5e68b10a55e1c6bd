// engine::HttpReply: a complete HTTP reply. Any status is a reply: 4xx and
// 5xx are data for the caller, not failures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/export.h"
#include "engine/net/http_headers.h"

namespace engine {

struct ENGINE_API HttpReply {
  int status = 0;
  // In the order received, names as the server wrote them.
  HttpHeaders headers;
  // The body's bytes, as received.
  std::string body;

  bool isSuccess() const noexcept { return status >= 200 && status < 300; }
  // The Content-Length header, when present and valid.
  [[nodiscard]] std::optional<std::int64_t> contentLength() const;

  // The body decoded to UTF-8 by the charset of Content-Type; without one,
  // UTF-8 for JSON (application/json, */*+json) and ISO-8859-1 for anything
  // else. Throws a format Error for a malformed Content-Type, a charset this
  // client does not know, or bytes that are invalid in the charset.
  // Known charsets: UTF-8, US-ASCII, ISO-8859-1 (and their usual aliases).
  [[nodiscard]] std::string text() const;
  // The body decoded from the given charset, whatever the reply says.
  [[nodiscard]] std::string textAs(std::string_view charset) const;
};

}  // namespace engine
