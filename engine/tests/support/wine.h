// Whether a Windows test program runs under Wine, for what Wine does not
// do as Windows does (each use says what).
#pragma once

#include <windows.h>

namespace engine::testing {

inline bool underWine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace engine::testing
