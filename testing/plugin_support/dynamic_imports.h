// What a built shared library asks of the system's loader, read from its
// ELF file: the libraries it names and the functions it leaves for the
// loader to bind. The plug-ins that open their system libraries on first
// use check with it that none of those slipped back into the link.
#pragma once

#include <string>
#include <vector>

namespace plugin_testing {

struct DynamicImports {
  std::vector<std::string> needed;     // DT_NEEDED: the libraries it names
  std::vector<std::string> undefined;  // its dynamic symbols defined elsewhere
};

// The imports of the library at `path`; a test failure (and nothing) when
// it is no shared library of this machine.
DynamicImports importsOf(const char* path);

}  // namespace plugin_testing
