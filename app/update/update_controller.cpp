#include "update/update_controller.h"

#include <utility>

namespace quibs {
namespace {

// Clears a running mark however the coroutine ends: returned, failed, or
// dropped while waiting.
struct ClearOnExit {
  bool& flag;
  ~ClearOnExit() { flag = false; }
};

}  // namespace

UpdateController::UpdateController(UpdatesApi api, std::shared_ptr<const LanguageController> language)
    : _updatesApi(std::move(api)), language_(std::move(language)) {}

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
    answer = co_await _updatesApi.check(language_->language.value());
  } catch (...) {
    // Not a check: the next start or timer asks again.
    co_return;
  }
  _lastCheck = engine::EventLoop::current().wallNow();
  const engine::Notify notify = answer.update ? engine::Notify::always : engine::Notify::onChange;
  available.set(std::move(answer.update), notify);
}

}  // namespace quibs
