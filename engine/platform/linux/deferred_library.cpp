// DeferredLibrary on Linux: dlopen on first use.
#include "engine/platform/deferred_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

[[noreturn]] void cannotLoad(const char* file, const char* why) {
  std::fprintf(stderr, "quibs_engine: cannot load %s: %s\n", file, why ? why : "unknown error");
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void* DeferredLibrary::symbol(const char* name) {
  std::call_once(once_, [this] {
    // RTLD_LOCAL: its symbols stay out of the global scope, so that nothing
    // loaded later binds to them by accident; RTLD_NOW: a library that does
    // not fit this system fails here, once, rather than in the middle of a
    // call.
    void* handle = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
    if (!handle) cannotLoad(file_, dlerror());
    handle_.store(handle, std::memory_order_release);
  });
  dlerror();
  void* address = dlsym(handle_.load(std::memory_order_acquire), name);
  if (!address) cannotLoad(file_, dlerror());
  return address;
}

}  // namespace engine
