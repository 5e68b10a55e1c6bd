// The version block (VERSIONINFO) of the running program: its fixed file
// version a.b.c.d gives "a.b.c" and "d".
#include "engine/platform/app_version.h"

#include <windows.h>
#include <winver.h>

#include <string>
#include <vector>

namespace engine {

AppVersion appVersion() {
  // Starts at MAX_PATH and doubles, because GetModuleFileNameW fills the whole buffer when the
  // path is cut short, so only a length below the size means the path fit.
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return {};
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<std::byte> block(size);
  if (!::GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  // "\\" names the root block, which is the VS_FIXEDFILEINFO; an answer shorter than that
  // structure gives an empty version.
  if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
      fixedSize < sizeof(VS_FIXEDFILEINFO)) {
    return {};
  }
  const auto part = [](DWORD value) { return std::to_string(value); };
  // Each 32-bit half holds two 16-bit parts: MS 0x00020005 and LS 0x00010007 give "2.5.1" and "7".
  return AppVersion{
      part(HIWORD(fixed->dwFileVersionMS)) + "." + part(LOWORD(fixed->dwFileVersionMS)) + "." +
          part(HIWORD(fixed->dwFileVersionLS)),
      part(LOWORD(fixed->dwFileVersionLS)),
  };
}

}  // namespace engine
