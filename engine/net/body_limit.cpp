/*
 * Caps a reply body's bytes twice: against the head's announced Content-Length, then cumulatively
 * as chunks arrive; both checks fail with one message naming the request.
 */
#include "net/body_limit.h"

#include "net/content_length.h"

namespace engine::net {

BodyLimit::BodyLimit(std::int64_t maxBytes, std::string request) : maxBytes_(maxBytes), request_(std::move(request)) {}

std::optional<Error> BodyLimit::checkHead(const HttpHeaders& headers) const {
  const auto announced = contentLengthOf(headers);
  if (announced && *announced > maxBytes_) return tooLarge();
  return std::nullopt;
}

std::optional<Error> BodyLimit::add(std::size_t bytes) {
  // The count grows across calls and never resets, so one instance serves one body; reaching
  // exactly maxBytes_ still passes.
  received_ += static_cast<std::int64_t>(bytes);
  if (received_ > maxBytes_) return tooLarge();
  return std::nullopt;
}

Error BodyLimit::tooLarge() const {
  // Plain: the server did answer; this is no connection to try again.
  return Error("Reply too large: over " + std::to_string(maxBytes_) + " bytes (" + request_ + ")");
}

}  // namespace engine::net
