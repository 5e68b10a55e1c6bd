#include "update/update_controller.h"

namespace quibs {
namespace {

std::shared_ptr<UpdateController>& slot() {
  static std::shared_ptr<UpdateController> controller;
  return controller;
}

// Clears a running mark however the coroutine ends: returned, failed, or
// dropped while waiting.
struct ClearOnExit {
  bool& flag;
  ~ClearOnExit() { flag = false; }
};

}  // namespace

const std::shared_ptr<UpdateController>& UpdateController::instance() {
  auto& controller = slot();
  if (!controller) controller.reset(new UpdateController());
  return controller;
}

void UpdateController::resetForTesting() { slot().reset(); }

void UpdateController::init() {
  if (_initialized) return;
  _initialized = true;
  engine::unawaited(_check());
}

bool UpdateController::_isStale() const {
  if (!_lastCheck) return true;
  const auto elapsed = engine::EventLoop::current().wallNow() - *_lastCheck;
  // A clock set back before the last check cannot say how long ago it was:
  // ask again rather than wait for the clock to catch up.
  return elapsed < decltype(elapsed)::zero() || elapsed >= kCheckInterval;
}

engine::Future<void> UpdateController::_check() {
  if (_checking || !_isStale()) co_return;
  auto self = shared_from_this();
  _checking = true;
  const ClearOnExit running{_checking};
  UpdateCheck answer;
  try {
    answer = co_await _updatesApi.check();
  } catch (...) {
    // Not a check: the next start or timer asks again.
    co_return;
  }
  _lastCheck = engine::EventLoop::current().wallNow();
  const engine::Notify notify = answer.update ? engine::Notify::always : engine::Notify::onChange;
  available.set(std::move(answer.update), notify);
}

}  // namespace quibs
