// The system's file dialog (IFileOpenDialog) on Windows, modal to the app's
// window. Its Show() runs a modal loop of its own on the UI thread, in which
// the engine's loop keeps turning (it is driven by window messages), so the
// app keeps drawing and answering while the dialog is up. show() only
// posts the dialog to the loop and returns, as the backend contract asks.
#include <windows.h>

#include <wrl/client.h>

#include <shobjidl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/platform/wide_text.h"
#include "pick_kinds.h"
#include "picker_backend.h"
#include "windows/app_window.h"

namespace file_picker {
namespace {

// What the backend and a dialog on the stack share: the dialog must learn
// that the backend went while it was up, and the backend must reach the
// dialog to close it.
struct DialogState {
  bool backendAlive = true;
  IFileOpenDialog* open = nullptr;
};

PickResult unavailable(const std::string& why) {
  return PickResult{.outcome = PickOutcome::unavailable, .reason = why};
}

std::string hresultText(HRESULT result) { return engine::windows::errorText(static_cast<DWORD>(result)); }

// "*.png;*.jpg;…" (the dialog matches in any case).
std::wstring patternOf(const KindFilter& filter) {
  std::wstring pattern;
  for (const char* extension : filter.extensions) {
    if (!pattern.empty()) pattern += L';';
    pattern += L"*." + engine::windows::widen(extension);
  }
  return pattern;
}

std::vector<std::string> chosenPaths(IFileOpenDialog& dialog) {
  std::vector<std::string> paths;
  Microsoft::WRL::ComPtr<IShellItemArray> items;
  if (FAILED(dialog.GetResults(items.GetAddressOf()))) return paths;
  DWORD count = 0;
  if (FAILED(items->GetCount(&count))) return paths;
  for (DWORD i = 0; i < count; ++i) {
    Microsoft::WRL::ComPtr<IShellItem> item;
    if (FAILED(items->GetItemAt(i, item.GetAddressOf()))) continue;
    // Only items with a path in the file system (FOS_FORCEFILESYSTEM asks
    // for no others).
    wchar_t* path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) continue;
    paths.push_back(engine::windows::narrow(path));
    ::CoTaskMemFree(path);
  }
  return paths;
}

// Shows the dialog and waits for it inside its modal loop.
PickResult runDialog(const std::shared_ptr<DialogState>& state, const PickRequest& request) {
  // The host's thread is a single-threaded apartment already; a thread in
  // the multi-threaded one cannot show the dialog.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (com == RPC_E_CHANGED_MODE) return unavailable("the UI thread cannot show COM dialogs");
  struct Uninitialize {
    bool needed;
    ~Uninitialize() {
      if (needed) ::CoUninitialize();
    }
  } uninitialize{SUCCEEDED(com)};

  Microsoft::WRL::ComPtr<IFileOpenDialog> dialog;
  HRESULT result =
      ::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.GetAddressOf()));
  if (FAILED(result)) return unavailable("the file dialog cannot be made: " + hresultText(result));

  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  options |= FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST;
  if (request.multiple) options |= FOS_ALLOWMULTISELECT;
  dialog->SetOptions(options);
  const std::string title = request.title.empty() ? defaultTitle(request) : request.title;
  dialog->SetTitle(engine::windows::widen(title).c_str());
  const KindFilter filter = filterFor(request.kind);
  const std::wstring filterName = engine::windows::widen(filter.name);
  const std::wstring pattern = patternOf(filter);
  if (!pattern.empty()) {
    const COMDLG_FILTERSPEC spec{filterName.c_str(), pattern.c_str()};
    dialog->SetFileTypes(1, &spec);
  }

  state->open = dialog.Get();
  result = dialog->Show(plugin_common::appWindow());
  state->open = nullptr;
  if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return PickResult{};
  if (FAILED(result)) return unavailable("the file dialog failed: " + hresultText(result));
  PickResult chosen{.paths = chosenPaths(*dialog.Get())};
  // Nothing usable came back: as if cancelled.
  if (!chosen.paths.empty()) chosen.outcome = PickOutcome::chosen;
  return chosen;
}

class WindowsPickerBackend final : public PickerBackend {
 public:
  ~WindowsPickerBackend() override {
    // A dialog still up is closed without an answer.
    state_->backendAlive = false;
    if (state_->open != nullptr) state_->open->Close(HRESULT_FROM_WIN32(ERROR_CANCELLED));
  }

  void show(const PickRequest& request, std::function<void(PickResult)> done) override {
    engine::EventLoop* loop = engine::EventLoop::currentOrNull();
    if (loop == nullptr) {
      done(unavailable("no event loop to show a file dialog from"));
      return;
    }
    loop->post([state = state_, request, done = std::move(done)] {
      if (!state->backendAlive) return;
      PickResult result = runDialog(state, request);
      if (state->backendAlive) done(std::move(result));
    });
  }

 private:
  std::shared_ptr<DialogState> state_ = std::make_shared<DialogState>();
};

}  // namespace

std::unique_ptr<PickerBackend> makeSystemPickerBackend() { return std::make_unique<WindowsPickerBackend>(); }

}  // namespace file_picker
