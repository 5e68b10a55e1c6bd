/*
 * Opens the library on its first symbol lookup and aborts the process, after a message on stderr,
 * when the library or a symbol cannot be found.
 */
#include "engine/platform/deferred_library.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/library_loader.h"

namespace engine {
namespace {

[[noreturn]] void cannotLoad(const char* file, const std::string& why) {
  std::fprintf(stderr, "quibs_engine: cannot load %s: %s\n", file, why.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void* DeferredLibrary::symbol(const char* name) {
  // call_once opens the library once even under concurrent callers; the release store pairs with
  // the acquire load below so every caller sees the handle.
  std::call_once(once_, [this] {
    std::string why;
    void* handle = library_loader::open(file_, why);
    if (!handle) cannotLoad(file_, why);
    handle_.store(handle, std::memory_order_release);
  });
  void* address = library_loader::symbol(handle_.load(std::memory_order_acquire), name);
  // Each missing symbol aborts.
  if (!address) cannotLoad(file_, std::string("it has no ") + name);
  return address;
}

}  // namespace engine
