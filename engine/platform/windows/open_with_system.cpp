// Opening with the system on Windows: ShellExecuteExW with the address or the
// file as the one thing to open, never a command line.
//
// As on Linux, a file (openFile, or a file: address) is opened with the
// application for its type and is never run as a program itself, and a
// file: address names a file on this machine: the shell would run a program
// so named, and reach for a file on another machine over the network.
#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/debug.h"
#include "engine/platform/wide_text.h"
#include "platform/open_with_system_internal.h"

namespace engine {

namespace {

bool shellOpen(const std::wstring& target) {
  // The shell's handlers may use COM; each request has a thread of its own.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = target.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool ok = ::ShellExecuteExW(&info) != FALSE;
  if (!ok) debugPrint("open: the system refused: " + windows::errorText(::GetLastError()));
  if (SUCCEEDED(com)) ::CoUninitialize();
  return ok;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local file a file: address names: "file:///C:/…", "file://localhost/C:/…"
// or "file:/C:/…", its escapes read as UTF-8. Nothing for a path without a
// drive, or an escaped separator or NUL.
std::optional<std::filesystem::path> localFileOfUrl(std::string_view url) {
  const auto local = localPathOfFileUrl(url);
  if (!local) return std::nullopt;
  const std::string_view rest = local->substr(1);
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path.push_back(rest[i]);
      continue;
    }
    const int high = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
    const int low = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0' || byte == '/' || byte == '\\') return std::nullopt;
    path.push_back(byte);
    i += 2;
  }
  // A drive and a rooted path ("C:/…"): nothing relative to the current
  // drive or folder.
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                     (path[2] == '/' || path[2] == '\\');
  if (!drive) return std::nullopt;
  return std::filesystem::path(windows::widen(path)).make_preferred();
}

// The name an open file has, as the shell would open it: "\\?\C:\…" and
// "\\?\UNC\server\…" without their prefix. Nothing when it cannot be told.
std::optional<std::wstring> finalNameOf(HANDLE handle) {
  std::wstring name(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  }
  if (length == 0 || length >= name.size()) return std::nullopt;
  name.resize(length);
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\", kLong = L"\\\\?\\";
  if (name.starts_with(kUnc)) return L"\\\\" + name.substr(kUnc.size());
  if (name.starts_with(kLong)) return name.substr(kLong.size());
  return name;
}

// The name Windows resolves `file` to, as the shell would open it: trailing
// dots and spaces dropped, short names long, links followed. Nothing when
// there is no such file.
std::optional<std::wstring> finalName(const std::filesystem::path& file) {
  const HANDLE handle = ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  auto name = finalNameOf(handle);
  ::CloseHandle(handle);
  return name;
}

// Whether opening `file` would run it: a type Windows counts as running
// code (AssocIsDangerous: programs, scripts, shortcuts, installers…) or
// one the command line runs by name (PATHEXT).
bool runsAsProgram(const std::filesystem::path& file) {
  const std::wstring extension = file.extension().native();
  if (extension.size() < 2) return false;
  if (::AssocIsDangerous(extension.c_str())) return true;
  std::wstring programs(1024, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(L"PATHEXT", programs.data(), static_cast<DWORD>(programs.size()));
  programs = length > 0 && length < programs.size() ? programs.substr(0, length)
                                                    : L".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC";
  std::wstring_view list = programs;
  while (!list.empty()) {
    const auto end = list.find(L';');
    const std::wstring_view item = list.substr(0, end);
    if (::CompareStringOrdinal(item.data(), static_cast<int>(item.size()), extension.data(),
                               static_cast<int>(extension.size()), TRUE) == CSTR_EQUAL) {
      return true;
    }
    list = end == std::wstring_view::npos ? std::wstring_view() : list.substr(end + 1);
  }
  return false;
}

}  // namespace

bool systemOpenUrl(const std::string& uri) {
  if (!isFileUrl(uri)) return shellOpen(windows::widen(uri));
  const auto file = localFileOfUrl(uri);
  if (!file) {
    debugPrint("openUrl: not a file address with a drive");
    return false;
  }
  return systemOpenFile(*file);
}

bool systemOpenFile(const std::filesystem::path& file) {
  // What is checked is what is opened: the name the file resolves to.
  const auto name = finalName(file);
  if (!name) {
    debugPrint("open: no such file");
    return false;
  }
  if (runsAsProgram(*name)) {
    debugPrint("open: a program is not run");
    return false;
  }
  return shellOpen(*name);
}

bool systemStartInstaller(const std::filesystem::path& file, const std::string& sha256, Sha256& digest) {
  // Held from the digest to the start, shared for reading only: nobody can
  // write, rename or delete the file in between, so what starts is what
  // was read.
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    debugPrint("startInstaller: the file cannot be opened: " + windows::errorText(::GetLastError()));
    return false;
  }
  std::vector<char> chunk(1 << 16);
  bool whole = false;
  for (DWORD got = 0; ::ReadFile(handle, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr);) {
    if (got == 0) {
      whole = true;
      break;
    }
    digest.update(std::string_view(chunk.data(), got));
  }
  bool started = false;
  if (!whole || digest.finishHex() != sha256) {
    debugPrint("startInstaller: the file is not the one verified");
  } else if (const auto name = finalNameOf(handle)) {
    started = shellOpen(*name);
  }
  ::CloseHandle(handle);
  return started;
}

}  // namespace engine
