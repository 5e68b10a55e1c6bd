// Files of the build and of the source tree, as the test programs and
// benchmarks find them. The build gives each such path relative to the
// folder of the programs (bin/), never as an absolute path: two clones of
// the project then compile the same text, and the compiler cache serves one
// clone's objects to the other. The running program resolves the path from
// its own place.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace quibs::testing {

// `relative`: a path the build defined relative to the programs' folder
// (QUIBS_SOURCE_DIR, QUIBS_PLUGIN_LIBRARY, …). The absolute path, normalised.
inline std::string buildPath(const char* relative) {
  static const std::filesystem::path programs = [] {
#if defined(_WIN32)
    wchar_t self[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, 32768);
    return length ? std::filesystem::path(std::wstring(self, length)).parent_path() : std::filesystem::current_path();
#else
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
#endif
  }();
  return (programs / relative).lexically_normal().string();
}

}  // namespace quibs::testing
