// The OS's loader of shared libraries (dlopen on Linux, LoadLibraryW on
// Windows), under DeferredLibrary and DynamicLibrary alike. Internal.
#pragma once

#include <string>

namespace engine::library_loader {

// Opens `file` as the system's loader finds it (the name alone searches its
// usual places); the handle, or null with the system's reason in `why`.
void* open(const std::string& file, std::string& why);
// The address of an exported symbol, or null.
void* symbol(void* handle, const char* name);
void close(void* handle);

}  // namespace engine::library_loader
