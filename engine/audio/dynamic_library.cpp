/*
 * Implements DynamicLibrary on top of platform/library_loader. open turns a null handle into an
 * Error naming the library and the loader's reason, the destructor closes the handle, and symbol
 * looks names up in it.
 */
#include "audio/dynamic_library.h"

#include "engine/error.h"
#include "platform/library_loader.h"

namespace engine {

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& name) {
  std::string why;
  void* handle = library_loader::open(name, why);
  if (handle == nullptr) throw Error("Cannot load " + name + ": " + why);
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::~DynamicLibrary() { library_loader::close(handle_); }

void* DynamicLibrary::symbol(const char* name) const { return library_loader::symbol(handle_, name); }

}  // namespace engine
