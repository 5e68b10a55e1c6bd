// AppLibrary on Linux: dlopen.
#include "embedder/app_library.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<AppLibrary> AppLibrary::open(const std::filesystem::path& file, std::string& error) {
  // RTLD_LOCAL: the app's symbols stay its own; it reaches the engine
  // through its own link to the engine library.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load the application library: " + std::string(why ? why : file.string());
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(handle, kAppEntrySymbol);
  if (!symbol) {
    error = "the application library " + file.string() + " has no entry " + kAppEntrySymbol;
    dlclose(handle);
    return nullptr;
  }
  // The handle is deliberately kept open for the life of the process.
  return std::unique_ptr<AppLibrary>(new AppLibrary(reinterpret_cast<AppEntry>(symbol)));
}

}  // namespace engine
