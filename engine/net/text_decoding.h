// Decoding reply bodies to UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace engine::net {

// `bytes` in the charset named `charset` (UTF-8, US-ASCII or ISO-8859-1, by
// any of their registered names, in any letter case) as UTF-8. Throws a
// format Error for an unknown charset or bytes that are invalid in it.
std::string decodeText(std::string_view bytes, std::string_view charset);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool isValidUtf8(std::string_view bytes) noexcept;

}  // namespace engine::net
