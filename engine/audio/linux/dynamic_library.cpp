/*
 * Implements DynamicLibrary with dlopen. RTLD_NOW resolves every symbol at open, so an
 * unresolvable one fails there with dlerror's reason, and RTLD_LOCAL keeps the library's symbols
 * from resolving libraries loaded later.
 */
#include "audio/dynamic_library.h"

#include <dlfcn.h>

#include "engine/error.h"

namespace engine {

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& name) {
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    throw Error("Cannot load " + name + ": " + (reason ? reason : "unknown reason"));
  }
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::~DynamicLibrary() { ::dlclose(handle_); }

void* DynamicLibrary::symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace engine
