// Unicode case mapping of UTF-8 text (the full mappings: "ß" upper-cases to
// "SS"), independent of the C++ locale.
#pragma once

#include <string>
#include <string_view>

#include "engine/export.h"

namespace engine {

ENGINE_API std::string toUpperCase(std::string_view utf8);
ENGINE_API std::string toLowerCase(std::string_view utf8);

// Whether the code point is a Unicode letter (categories L*) or number
// (N*): what a tag keeps of a typed word.
ENGINE_API bool isLetterOrNumber(char32_t codePoint);

}  // namespace engine
