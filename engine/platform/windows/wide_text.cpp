/*
 * UTF-8/UTF-16 conversion and error messages for Win32 calls; each conversion first asks the
 * system for the output length, then fills a buffer of exactly that size.
 */
#include "engine/platform/wide_text.h"

namespace engine::windows {

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  // With no output buffer, the call returns the UTF-16 length needed; the input length is
  // explicit, so no terminator is counted.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::string errorText(DWORD code, HMODULE module) {
  wchar_t* buffer = nullptr;
  const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | source | FORMAT_MESSAGE_IGNORE_INSERTS, module,
                                        code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // With ALLOCATE_BUFFER, FormatMessageW stores a pointer it allocated into buffer, hence the cast
  // of its address and the LocalFree.
  std::string text = length ? narrow(std::wstring_view(buffer, length)) : "error " + std::to_string(code);
  if (buffer) ::LocalFree(buffer);
  // Messages end in a period and a line break, as in "Access is denied.\r\n"; every such trailing
  // character is dropped.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

}  // namespace engine::windows
