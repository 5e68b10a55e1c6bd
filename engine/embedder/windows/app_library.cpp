// AppLibrary on Windows: LoadLibraryW of the library's full path. The
// libraries it needs are found where the program's are (the engine's DLL is
// already loaded, beside the program).
#include "embedder/app_library.h"

#include <windows.h>

#include "engine/platform/wide_text.h"
#include "platform/path_text.h"

namespace engine {

std::unique_ptr<AppLibrary> AppLibrary::open(const std::filesystem::path& file, std::string& error) {
  // No error box for a file that is not a library: the host ends quietly.
  const UINT previousMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = ::LoadLibraryW(file.c_str());
  const DWORD why = ::GetLastError();
  ::SetErrorMode(previousMode);
  if (module == nullptr) {
    error = "cannot load the application library: " + pathText(file) + ": " + windows::errorText(why);
    return nullptr;
  }
  auto* symbol = ::GetProcAddress(module, kAppEntrySymbol);
  if (symbol == nullptr) {
    error = "the application library " + pathText(file) + " has no entry " + kAppEntrySymbol;
    ::FreeLibrary(module);
    return nullptr;
  }
  // The module is deliberately kept loaded for the life of the process.
  // Through the generic function pointer type, which converts to any other.
  return std::unique_ptr<AppLibrary>(new AppLibrary(reinterpret_cast<AppEntry>(reinterpret_cast<void (*)()>(symbol))));
}

}  // namespace engine
