// Opening with the system on Windows: ShellExecuteW with the address or the
// file as the one thing to open, never a command line.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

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

}  // namespace

bool systemOpenUrl(const std::string& uri) { return shellOpen(windows::widen(uri)); }

bool systemOpenFile(const std::filesystem::path& file) { return shellOpen(file.native()); }

}  // namespace engine
