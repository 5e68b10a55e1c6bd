// AssetBundle: safe names under the assets folder.
#include "engine/image/asset_bundle.h"

#include <fstream>
#include <iterator>

#include "engine/error.h"

namespace engine {

// Strips one leading "assets/", so "assets/a.png" and "a.png" resolve alike, then refuses an
// empty, absolute or rooted name and any ".." component, so the joined path cannot climb above
// root_ by its text.
std::filesystem::path AssetBundle::resolve(std::string_view name) const {
  if (name.substr(0, 7) == "assets/") name.remove_prefix(7);
  std::filesystem::path rel(name);
  if (name.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
    throw Error("Invalid asset name: " + std::string(name));
  }
  for (const auto& part : rel) {
    if (part == "..") throw Error("Invalid asset name: " + std::string(name));
  }
  return root_ / rel;
}

// An open failure or a read error (bad(), not end of file) throws; an empty file yields an empty
// vector.
std::vector<std::uint8_t> AssetBundle::load(std::string_view name) const {
  std::filesystem::path file = resolve(name);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("Unable to load asset: " + std::string(name));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Error("Unable to load asset: " + std::string(name));
  return bytes;
}

}  // namespace engine
