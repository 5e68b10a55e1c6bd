#include "store/atomic_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/error.h"
#include "engine/platform/wide_text.h"
#include "platform/path_text.h"

namespace engine {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const char* step, DWORD error) {
  throw Error("Cannot write " + pathText(file) + " (" + step + "): " + windows::errorText(error));
}

// A new file beside `file` that no one else has: the name with a counter and
// the process and thread ids, made with CREATE_NEW.
HANDLE createTemporary(const std::filesystem::path& file, std::wstring& path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = file.native() + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(::GetCurrentThreadId()) + L"-" + std::to_wstring(counter++);
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE handle, std::string_view contents) {
  while (!contents.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, contents.data(), chunk, &written, nullptr)) return false;
    contents.remove_prefix(written);
  }
  return true;
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  std::wstring temp;
  HANDLE handle = createTemporary(file, temp);
  if (handle == INVALID_HANDLE_VALUE) fail(file, "create", ::GetLastError());

  // Removes the temporary file and reports `step` with the error it left.
  auto abandon = [&](const char* step, bool closeFirst) {
    const DWORD error = ::GetLastError();
    if (closeFirst) ::CloseHandle(handle);
    ::DeleteFileW(temp.c_str());
    fail(file, step, error);
  };
  if (!writeAll(handle, contents)) abandon("write", true);
  if (!::FlushFileBuffers(handle)) abandon("flush", true);
  if (!::CloseHandle(handle)) abandon("close", false);
  // One rename over the target, which refuses a folder there. (ReplaceFileW
  // would keep the old file's security and attributes, which files of ours
  // do not have, and Wine's replaces a folder.)
  if (!::MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    abandon("rename", false);
  }
}

}  // namespace engine
