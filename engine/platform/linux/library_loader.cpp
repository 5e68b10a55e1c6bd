#include "platform/library_loader.h"

#include <dlfcn.h>

namespace engine::library_loader {

void* open(const std::string& file, std::string& why) {
  // RTLD_LOCAL: its symbols stay out of the global scope, so that nothing
  // loaded later binds to them by accident; RTLD_NOW: a library that does
  // not fit this system fails here, once, rather than in the middle of a
  // call.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    why = reason ? reason : "unknown reason";
  }
  return handle;
}

void* symbol(void* handle, const char* name) { return ::dlsym(handle, name); }

void close(void* handle) { ::dlclose(handle); }

}  // namespace engine::library_loader
