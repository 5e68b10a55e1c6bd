/*
 * Finds the module that holds the engine's code and registers the engine's window classes against
 * it. Registration is guarded by a lock, so any thread may ask, and each class name is attempted
 * at most once per process.
 */
#include "embedder/windows/engine_module.h"

#include <mutex>
#include <set>
#include <string>

namespace engine::windows {

HINSTANCE engineModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&engineModule), &module);
  return module;
}

void registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor) {
  static std::mutex mutex;
  static std::set<std::wstring> registered;
  std::lock_guard lock(mutex);
  // The set remembers names across calls, so a second request for the same name returns before
  // RegisterClassExW.
  if (!registered.insert(name).second) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = engineModule();
  windowClass.hCursor = cursor;
  windowClass.lpszClassName = name;
  ::RegisterClassExW(&windowClass);
}

}  // namespace engine::windows
