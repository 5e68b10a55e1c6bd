#include "net/content_length.h"

#include <charconv>

namespace engine::net {

std::optional<std::int64_t> contentLengthOf(const HttpHeaders& headers) {
  const auto text = headers.value("Content-Length");
  // Digits only: from_chars would also take a minus sign ("-0").
  if (!text || text->empty() || text->front() < '0' || text->front() > '9') return std::nullopt;
  std::int64_t length = 0;
  const auto* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, length);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return length;
}

}  // namespace engine::net
