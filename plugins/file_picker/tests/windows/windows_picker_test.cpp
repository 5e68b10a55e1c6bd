// The system's file dialog on the system the tests run on (Wine's under
// CTest): put up from a task of the loop, titled as asked, and answered
// "cancelled" when the user cancels it. The user is a thread of the test
// that finds the dialog and presses Cancel.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/async/event_loop.h"
#include "picker_backend.h"

namespace file_picker {
namespace {

using namespace std::chrono_literals;

// Presses Cancel on the first dialog titled `title`; what it found.
class CancellingUser {
 public:
  explicit CancellingUser(std::wstring title)
      : thread_([this, title = std::move(title)] {
          const auto until = std::chrono::steady_clock::now() + 60s;
          while (!stop_ && std::chrono::steady_clock::now() < until) {
            if (HWND dialog = ::FindWindowW(L"#32770", title.c_str())) {
              found_ = true;
              ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
              return;
            }
            std::this_thread::sleep_for(20ms);
          }
        }) {}
  ~CancellingUser() {
    stop_ = true;
    thread_.join();
  }
  bool found() const { return found_; }

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<bool> found_ = false;
  std::thread thread_;
};

TEST(WindowsPickerTest, ShowsTheDialogFromTheLoopAndAnswersCancelled) {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  engine::EventLoop loop(engine::ClockKind::manual);
  auto backend = makeSystemPickerBackend();
  std::optional<PickResult> result;
  backend->show(PickRequest{.kind = engine::FileKind::image}, [&](PickResult r) { result = std::move(r); });
  // Not shown inside show(): from the loop.
  EXPECT_FALSE(result.has_value());
  {
    CancellingUser user(L"Choose a Picture");
    loop.runUntilIdle();
    EXPECT_TRUE(user.found());
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->outcome, PickOutcome::cancelled) << result->reason;
  EXPECT_TRUE(result->paths.empty());
  backend.reset();
  ::CoUninitialize();
}

TEST(WindowsPickerTest, WithoutALoopItIsUnavailable) {
  auto backend = makeSystemPickerBackend();
  std::optional<PickResult> result;
  backend->show(PickRequest{}, [&](PickResult r) { result = std::move(r); });
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->outcome, PickOutcome::unavailable);
}

}  // namespace
}  // namespace file_picker
