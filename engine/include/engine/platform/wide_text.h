// Text at the Win32 boundary (Windows only). The engine's text, and the
// plug-ins', is UTF-8 throughout; every call into Windows takes UTF-16,
// converted here and nowhere else.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/export.h"

namespace engine::windows {

// UTF-8 to UTF-16. Bytes that are not UTF-8 become U+FFFD.
ENGINE_API std::wstring widen(std::string_view utf8);
// UTF-16 to UTF-8. Unpaired surrogates become U+FFFD.
ENGINE_API std::string narrow(std::wstring_view utf16);
// The system's message for an error code (GetLastError(), an HRESULT), or
// the message table of `module` (WinHTTP's codes are winhttp.dll's), without
// the trailing line break; "error <code>" when there is none.
ENGINE_API std::string errorText(DWORD code, HMODULE module = nullptr);

}  // namespace engine::windows

#endif
