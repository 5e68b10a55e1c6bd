// Standard Base64 (RFC 4648 alphabet, with padding).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quibs_service {

[[nodiscard]] std::string base64Encode(const std::vector<uint8_t>& bytes);

}  // namespace quibs_service
