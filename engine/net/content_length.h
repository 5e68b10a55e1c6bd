// The Content-Length of a set of header fields.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/net/http_headers.h"

namespace engine::net {

// The first Content-Length field as a byte count; nothing when absent or not
// a non-negative decimal number.
std::optional<std::int64_t> contentLengthOf(const HttpHeaders& headers);

}  // namespace engine::net
