// Unicode case mapping of UTF-8 text (the full mappings: "ß" upper-cases to
// "SS"), independent of the C++ locale.
#pragma once

#include <string>
#include <string_view>

#include "engine/export.h"

namespace engine {

ENGINE_API std::string toUpperCase(std::string_view utf8);
ENGINE_API std::string toLowerCase(std::string_view utf8);

}  // namespace engine
