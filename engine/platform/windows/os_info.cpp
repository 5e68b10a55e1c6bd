#include "engine/platform/os_info.h"

#include <windows.h>

#include <string>

namespace engine {

// The version as the kernel reports it (RtlGetVersion, which, unlike
// GetVersionEx, is not shimmed to an older version for programs without a
// manifest): "10.0 (build 19045)".
OsInfo osInfo() {
  using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  std::string version;
  if (HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll")) {
    // Through void*: FARPROC and the real type are different function types.
    void* address = reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion"));
    if (auto get = reinterpret_cast<GetVersion>(address)) {
      OSVERSIONINFOW info{};
      info.dwOSVersionInfoSize = sizeof info;
      if (get(&info) == 0) {
        version = std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + " (build " +
                  std::to_string(info.dwBuildNumber) + ")";
      }
    }
  }
  return OsInfo{"Windows", version};
}

}  // namespace engine
