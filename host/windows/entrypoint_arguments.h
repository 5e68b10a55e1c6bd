// The application's entry-point arguments: the program's command-line
// arguments after its own name, in order, as UTF-8.
#pragma once

#include <string>
#include <vector>

namespace quibs_host {

// UTF-16 to UTF-8. Null, empty or not valid UTF-16 (an unpaired surrogate)
// gives the empty string.
[[nodiscard]] std::string wideToUtf8(const wchar_t* utf16);

// The process's command line (GetCommandLineW) split as the C runtime splits
// it (CommandLineToArgvW), without the program's name. An argument that is
// not valid UTF-16 becomes an empty string, so every argument keeps its
// position; a command line that cannot be split gives none.
[[nodiscard]] std::vector<std::string> collectEntrypointArguments();
// The same for `commandLine`, whose first word is the program's name.
[[nodiscard]] std::vector<std::string> collectEntrypointArguments(const wchar_t* commandLine);

}  // namespace quibs_host
