// quibs.exe: the Windows host. Prepares the process (console, COM), opens
// the main window on the engine's view of the application in the "data"
// folder beside the program, runs the message loop until the window is
// closed and exits with 0; with 1 when the window or the engine's view
// cannot be created.
#include <windows.h>

#include <objbase.h>

#include <io.h>
#include <cstdio>
#include <iostream>
#include <utility>

#include "engine/embedder.h"
#include "entrypoint_arguments.h"
#include "host_window.h"

namespace {

// A console of the program's own, with standard output and error on it.
void attachDebugConsole() {
  if (!::AllocConsole()) return;
  FILE* stream = nullptr;
  if (::freopen_s(&stream, "CONOUT$", "w", stdout) != 0) ::_dup2(::_fileno(stdout), 1);
  if (::freopen_s(&stream, "CONOUT$", "w", stderr) != 0) ::_dup2(::_fileno(stdout), 2);
  std::ios::sync_with_stdio(true);
  engine::resyncOutputStreams();
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The console of whoever started the program; a new one only for a
  // debugger that brought none.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) attachDebugConsole();
  // The result is not needed: the host goes on without COM all the same.
  (void)::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  engine::EngineProject project;
  project.assetsPath = L"data\\assets";
  project.icuDataPath = L"data\\icudtl.dat";
  project.aotLibraryPath = L"data\\app.so";
  project.entrypointArguments = quibs_host::collectEntrypointArguments();

  int exitCode = 1;
  {
    quibs_host::HostWindow window(std::move(project));
    // 96-DPI units, scaled for the monitor the window opens on.
    if (window.open(L"quibs", 10, 10, 1280, 720)) {
      window.setEndLoopOnClose(true);
      MSG message;
      while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
      }
      ::CoUninitialize();
      exitCode = 0;
    }
  }
  return exitCode;
}
