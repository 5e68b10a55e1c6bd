/*
 * Finds the folder of the running program's executable. The name buffer grows until the whole path
 * fits, and the current directory is returned when the name cannot be read.
 */
#include "embedder/program_folder.h"

#include <windows.h>

#include <string>

namespace engine {

std::filesystem::path programFolder() {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) {
      std::error_code ec;
      return std::filesystem::current_path(ec);
    }
    // A path that was cut short comes back as the full buffer size, so only a shorter length means
    // it is complete; otherwise 260 units grow to 520, then 1040.
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  return std::filesystem::path(program).parent_path();
}

}  // namespace engine
