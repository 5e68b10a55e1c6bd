// Standard Base64 (RFC 4648, section 4: the alphabet A-Z a-z 0-9 + / with
// "=" padding) decoded into bytes.
//
//   if (auto bytes = engine::base64Decode(record["data"].asString())) use(*bytes);
//
// The text comes from the service, so nothing in it is trusted. Accepted:
// groups of four characters of the alphabet, the last group complete or
// padded with one or two "=" ("QQ==", "QUI="), or left unpadded ("QQ",
// "QUI"); the empty text decodes to no bytes. Refused (none): any other
// character (white space, line breaks and the URL-safe "-" and "_"
// included), "=" anywhere but at the end, more than two of them, a padded
// text whose length is not a multiple of four, and a lone last character
// (it cannot carry a whole byte). Bits below the last whole byte are
// ignored, as most encoders leave them 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/export.h"

namespace engine {

[[nodiscard]] ENGINE_API std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace engine
