/*
 * Win32 form of the loader: a module handle stands as void*, UTF-8 file names are widened, and a
 * failed load leaves the system's message in why.
 */
#include "platform/library_loader.h"

#include "engine/platform/wide_text.h"

namespace engine::library_loader {

void* open(const std::string& file, std::string& why) {
  HMODULE module = ::LoadLibraryW(windows::widen(file).c_str());
  if (module == nullptr) why = windows::errorText(::GetLastError());
  return reinterpret_cast<void*>(module);
}

void* symbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

void close(void* handle) { ::FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace engine::library_loader
