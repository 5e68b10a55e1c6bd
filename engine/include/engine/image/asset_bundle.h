// engine::AssetBundle: read-only files of the bundle's assets folder
// (bundle/data/assets).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/export.h"

namespace engine {

class ENGINE_API AssetBundle {
 public:
  explicit AssetBundle(std::filesystem::path root) : root_(std::move(root)) {}

  // The assets folder of the bundle this engine library was loaded from
  // (<bundle>/lib/<engine library> → <bundle>/data/assets).
  static std::filesystem::path defaultRoot();

  const std::filesystem::path& root() const { return root_; }
  // The file of asset `name` ("images/x.png"; a leading "assets/" is
  // dropped). Throws engine::Error for absolute names or names with "..".
  std::filesystem::path resolve(std::string_view name) const;
  // The bytes of asset `name`; throws engine::Error when it cannot be read.
  [[nodiscard]] std::vector<std::uint8_t> load(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
