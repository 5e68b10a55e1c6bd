// quibs::testing::ProgramUnderTest (Windows): a program a test starts, its
// exit code and its top-level windows; ended (terminated when still
// running) by end() or with the object.
//
//   ProgramUnderTest program;
//   ASSERT_TRUE(program.start(L"\"quibs.exe\"", folder, startup));
//   HWND window = program.window(kWindowClassName);
//   EXPECT_EQ(program.exitCode(), std::optional<DWORD>(0));
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "patience.h"

namespace quibs::testing {

class ProgramUnderTest {
 public:
  ProgramUnderTest() = default;
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
  ~ProgramUnderTest() { end(); }

  // Starts `commandLine` (the program's quoted path and its arguments) in
  // `folder`; false when Windows refuses. A program still running is ended
  // first.
  bool start(std::wstring commandLine, const std::filesystem::path& folder, STARTUPINFOW startup = {}) {
    end();
    startup.cb = sizeof startup;
    return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &process_) != FALSE;
  }

  // The exit code once the program has ended; none after kPatience.
  std::optional<DWORD> exitCode() const {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count();
    if (::WaitForSingleObject(process_.hProcess, static_cast<DWORD>(millis)) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

  // Whether the program has been started and has not ended.
  bool running() const {
    return process_.hProcess != nullptr && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
  }

  // The program's top-level window of class `className` (a visible one
  // only, when `visibleOnly`); null when it has none.
  HWND window(const std::wstring& className, bool visibleOnly = false) const {
    struct Search {
      DWORD process;
      const std::wstring& className;
      bool visibleOnly;
      HWND found = nullptr;
    } search{process_.dwProcessId, className, visibleOnly};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          ::GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          ::GetClassNameW(window, name, 64);
          if (owner != s->process || name != s->className || (s->visibleOnly && !::IsWindowVisible(window))) {
            return TRUE;
          }
          s->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // Terminates the program if it still runs and lets go of it.
  void end() {
    if (process_.hProcess == nullptr) return;
    ::TerminateProcess(process_.hProcess, 99);
    ::WaitForSingleObject(process_.hProcess, INFINITE);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
    process_ = {};
  }

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace quibs::testing
