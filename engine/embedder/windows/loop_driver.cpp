// LoopDriver on Windows: a message-only window on the UI thread's message
// loop.
//
// A post from any thread posts one wake-up message (at most one waits at a
// time); the loop's next timer is a Win32 timer on the window. Each message
// runs one round of the loop (dispatchReady), which leaves work posted
// during the round to the next message, so the window system's own
// messages take turns with the app's tasks.
#include "embedder/loop_driver.h"

#include <windows.h>

#include <atomic>
#include <memory>

#include "embedder/windows/engine_module.h"
#include "engine/async/event_loop.h"

namespace engine {

namespace {

using windows::engineModule;

constexpr UINT kWake = WM_APP + 1;
constexpr UINT_PTR kTimer = 1;
constexpr const wchar_t* kClassName = L"QuibsLoopDriver";

}  // namespace

struct LoopDriver::Impl {
  EventLoop& loop;
  HWND window = nullptr;
  // Whether a wake-up message is on its way; shared with the wake handler,
  // which a worker may still hold after the driver went.
  std::shared_ptr<std::atomic<bool>> wakePosted = std::make_shared<std::atomic<bool>>(false);

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (message == kWake || (message == WM_TIMER && wparam == kTimer))) {
      if (message == kWake) self->wakePosted->store(false);
      self->loop.dispatchReady();
      self->schedule();
      return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }

  // Asks for the next round: at once when work is ready, else at the next
  // timer.
  void schedule() {
    const auto wait = millisecondsUntilWork(loop);
    if (!wait) {
      ::KillTimer(window, kTimer);
    } else if (*wait == 0) {
      wake();
    } else {
      ::SetTimer(window, kTimer, static_cast<UINT>(*wait), nullptr);
    }
  }

  void wake() {
    if (!wakePosted->exchange(true)) ::PostMessageW(window, kWake, 0, 0);
  }
};

LoopDriver::LoopDriver(EventLoop& loop) : impl_(std::make_unique<Impl>(Impl{loop})) {
  windows::registerWindowClass(kClassName, &Impl::windowProc);
  impl_->window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, engineModule(), nullptr);
  ::SetWindowLongPtrW(impl_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl_.get()));
  // A post to a window that is gone fails quietly, so a worker that copied
  // this handler just before the driver went can still call it.
  loop.setWakeHandler([window = impl_->window, posted = impl_->wakePosted] {
    if (!posted->exchange(true)) ::PostMessageW(window, kWake, 0, 0);
  });
  impl_->schedule();
}

LoopDriver::~LoopDriver() {
  impl_->loop.setWakeHandler(nullptr);
  ::SetWindowLongPtrW(impl_->window, GWLP_USERDATA, 0);
  ::DestroyWindow(impl_->window);
}

}  // namespace engine
