/*
 * Splits the command line with CommandLineToArgvW and passes each word after the first through
 * wideToUtf8. The array that CommandLineToArgvW returns is freed with LocalFree.
 */
#include "entrypoint_arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace quibs_host {

std::string wideToUtf8(const wchar_t* utf16) {
  if (utf16 == nullptr) return {};
  // The size with the terminating zero; 0 when the input is not UTF-16.
  const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr);
  // The size counts the terminator. L"quibs" gives 6, so the length is 5. An empty input gives 1,
  // so the length is 0, and a failed size of 0 gives -1; both return empty.
  const int length = size - 1;
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  // This call passes the length without the terminator, so exactly `length` bytes are written and
  // no zero lands in the string.
  const int converted = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, static_cast<int>(::wcslen(utf16)),
                                              utf8.data(), length, nullptr, nullptr);
  if (converted == 0) return {};
  return utf8;
}

std::vector<std::string> collectEntrypointArguments() { return collectEntrypointArguments(::GetCommandLineW()); }

std::vector<std::string> collectEntrypointArguments(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(commandLine, &count);
  if (words == nullptr) return arguments;
  // Counting from 1 skips the program's name. An empty result from wideToUtf8 is still pushed, so
  // later arguments keep their places.
  for (int i = 1; i < count; ++i) arguments.push_back(wideToUtf8(words[i]));
  ::LocalFree(words);
  return arguments;
}

}  // namespace quibs_host
