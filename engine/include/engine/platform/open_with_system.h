// Opening addresses and files with the applications the system picks.
//
// Both complete with whether the system took the request; they never fail.
// The address reaches the system as one argument and is never read by a
// shell. Linux asks GIO first and falls back to xdg-open.
#pragma once

#include <filesystem>
#include <string>

#include "engine/async/future.h"
#include "engine/export.h"

namespace engine {

// `url` must be an absolute address with a scheme ("https://…",
// "mailto:…", "file:///…"); anything else answers false without asking the
// system.
[[nodiscard]] ENGINE_API Future<bool> openUrl(std::string url);

// Opens a local file with its default application; a relative path is taken
// from the current folder. A missing file answers false.
[[nodiscard]] ENGINE_API Future<bool> openFile(std::filesystem::path file);

}  // namespace engine
