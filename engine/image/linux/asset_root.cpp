// AssetBundle::defaultRoot on Linux: found from where the engine library
// itself was loaded.
#include <dlfcn.h>

#include "engine/image/asset_bundle.h"

namespace engine {

std::filesystem::path AssetBundle::defaultRoot() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&AssetBundle::defaultRoot), &info) == 0 || !info.dli_fname) {
    return std::filesystem::current_path() / "data" / "assets";
  }
  std::error_code ec;
  std::filesystem::path lib = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) lib = info.dli_fname;
  // <bundle>/lib/libquibs_engine.so → <bundle>/data/assets
  return lib.parent_path().parent_path() / "data" / "assets";
}

}  // namespace engine
