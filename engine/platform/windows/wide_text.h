// Text at the Win32 boundary. The engine's text is UTF-8 throughout; every
// call into Windows takes UTF-16, converted here and nowhere else.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace engine::windows {

// UTF-8 to UTF-16. Bytes that are not UTF-8 become U+FFFD.
std::wstring widen(std::string_view utf8);
// UTF-16 to UTF-8. Unpaired surrogates become U+FFFD.
std::string narrow(std::wstring_view utf16);
// The system's message for an error code (GetLastError(), an HRESULT), or
// the message table of `module` (WinHTTP's codes are winhttp.dll's), without
// the trailing line break; "error <code>" when there is none.
std::string errorText(DWORD code, HMODULE module = nullptr);

}  // namespace engine::windows
