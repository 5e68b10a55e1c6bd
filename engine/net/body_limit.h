// BodyLimit: the most bytes a reply body may have, checked against the
// head's Content-Length and against what has arrived since, so a reply that
// never ends cannot fill memory or disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/error.h"
#include "engine/net/http_headers.h"

namespace engine::net {

class BodyLimit {
 public:
  // `request` names the exchange in the failure ("GET http://host/path").
  BodyLimit(std::int64_t maxBytes, std::string request);

  // The failure when the head announces a longer body.
  [[nodiscard]] std::optional<Error> checkHead(const HttpHeaders& headers) const;
  // Counts `bytes`; the failure once the body has grown past the limit.
  [[nodiscard]] std::optional<Error> add(std::size_t bytes);

 private:
  Error tooLarge() const;

  std::int64_t maxBytes_;
  std::int64_t received_ = 0;
  std::string request_;
};

}  // namespace engine::net
