/*
 * Opens a Windows DLL by a UTF-8 name and looks up its exported functions, freeing the module when
 * the DynamicLibrary is destroyed; a failed load throws an Error carrying the system's message.
 */
#include "audio/dynamic_library.h"

#include <windows.h>

#include <string>

#include "engine/error.h"

namespace engine {

namespace {

std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  // The first call only measures the wide length, the second converts into a string of that size.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string lastErrorText() {
  const DWORD code = ::GetLastError();
  char* buffer = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length ? std::string(buffer, length) : "error " + std::to_string(code);
  if (buffer) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& name) {
  HMODULE module = ::LoadLibraryW(widen(name).c_str());
  if (module == nullptr) throw Error("Cannot load " + name + ": " + lastErrorText());
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(module));
}

DynamicLibrary::~DynamicLibrary() { ::FreeLibrary(static_cast<HMODULE>(handle_)); }

// Returns null when the module exports no such name.
void* DynamicLibrary::symbol(const char* name) const {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace engine
