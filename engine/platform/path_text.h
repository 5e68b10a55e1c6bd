// A path as UTF-8 text, for error messages (path::string() is in the ANSI
// code page on Windows).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

inline std::string pathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace engine
