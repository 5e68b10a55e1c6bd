// AssetBundle::defaultRoot on Windows: found from where the engine's DLL
// itself was loaded (the bundle is one folder: the DLL beside the programs,
// the assets in its data/assets).
#include <windows.h>

#include "engine/image/asset_bundle.h"

namespace engine {

std::filesystem::path AssetBundle::defaultRoot() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&AssetBundle::defaultRoot), &module)) {
    return std::filesystem::current_path() / "data" / "assets";
  }
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
    if (length == 0) return std::filesystem::current_path() / "data" / "assets";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path() / "data" / "assets";
}

}  // namespace engine
