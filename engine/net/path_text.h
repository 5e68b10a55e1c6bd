// A path as UTF-8 text, for error messages.
#pragma once

#include <filesystem>
#include <string>

namespace engine::net {

inline std::string pathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace engine::net
