// SHA-256 digests and random tokens (OpenSSL libcrypto).
#pragma once

#include <string>
#include <string_view>

namespace quibs_service {

// 64 lower-case hexadecimal digits.
[[nodiscard]] std::string sha256Hex(std::string_view data);
// `bytes` random bytes from the system's generator, as lower-case hex.
[[nodiscard]] std::string randomHex(size_t bytes);
// A number of `digits` decimal digits from the system's generator.
[[nodiscard]] std::string randomDigits(size_t digits);

}  // namespace quibs_service
