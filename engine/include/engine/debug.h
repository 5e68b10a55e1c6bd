// Diagnostics: debug prints on standard error. There is no log file.
#pragma once

#include <string_view>

#include "engine/export.h"

namespace engine {

// Writes one line to standard error, whole, even when several threads print.
ENGINE_API void debugPrint(std::string_view line);

}  // namespace engine
