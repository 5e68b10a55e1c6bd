// The engine's own module (its DLL, or the program it is linked into) and
// the window classes that belong to it.
#pragma once

#include <windows.h>

namespace engine::windows {

HINSTANCE engineModule();

// Registers the engine's window class `name` once per process; later calls
// do nothing. `cursor` shows over its windows (none: theirs to set).
void registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor = nullptr);

}  // namespace engine::windows
