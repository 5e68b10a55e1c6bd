// The application's entry-point arguments: the program's command-line
// arguments after its own name, in order, as UTF-8.
#pragma once

#include <string>
#include <vector>

namespace quibs_host {

// An argument that is not UTF-8 is converted from the locale's encoding; one
// that cannot be converted becomes an empty string, so every argument keeps
// its position.
[[nodiscard]] std::vector<std::string> collectEntrypointArguments(int argc, const char* const* argv);

}  // namespace quibs_host
