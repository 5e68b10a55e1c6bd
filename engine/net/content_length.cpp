#include "net/content_length.h"

#include <charconv>

namespace engine::net {

std::optional<std::int64_t> contentLengthOf(const HttpHeaders& headers) {
  const auto text = headers.value("Content-Length");
  if (!text || text->empty()) return std::nullopt;
  std::int64_t length = 0;
  const auto* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, length);
  if (ec != std::errc() || ptr != end || length < 0) return std::nullopt;
  return length;
}

}  // namespace engine::net
