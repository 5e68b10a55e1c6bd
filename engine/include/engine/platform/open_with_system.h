// Opening addresses and files with the applications the system picks.
//
// Both complete with whether the system took the request; they never fail.
// The address reaches the system as one argument and is never read by a
// shell. Linux asks GIO first and falls back to xdg-open; Windows asks the
// shell (ShellExecuteExW).
//
// A file, or the file a file: address names, is opened with the
// application for its type and never run as a program itself (Windows
// refuses the types it counts as running code and those of PATHEXT). A
// file: address names a file on this machine (no host, or "localhost"; on
// Windows a path with a drive); one of another machine answers false.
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

// The one way a program starts from here: a downloaded installer, by its
// full path, only while its SHA-256 is still `sha256` (hexadecimal, either
// case). The file is read through again right before the start and, on
// Windows, held so that nothing can change it in between; then the system
// starts it as a program (Linux, where no installer runs, opens it as any
// file). False when the path is not absolute, the file is missing, the
// digest differs, or the system refused. For the app's update downloader
// only: everything else opens files with openUrl / openFile.
[[nodiscard]] ENGINE_API Future<bool> startInstaller(std::filesystem::path file, std::string sha256);

}  // namespace engine
