// Addresses of followed redirects on Windows, read as WinHTTP reads them
// (WinHttpCrackUrl), with relative Location values resolved per RFC 3986.
#pragma once

#include <optional>
#include <string>

namespace engine::net {

// `location` (a Location header's value) resolved against `base`; nothing
// when the result is not an http(s) address.
std::optional<std::string> resolveLocation(const std::string& base, const std::string& location);

// Whether two addresses share scheme, host and port (default ports filled
// in, letter case ignored). False when either cannot be read.
bool sameOrigin(const std::string& a, const std::string& b);

}  // namespace engine::net
