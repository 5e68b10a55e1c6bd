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
    : updatesApi_(std::move(api)), language_(std::move(language)) {}

void UpdateController::init() {
  if (initialized_) return;
  initialized_ = true;
  engine::unawaited(check());
}

bool UpdateController::isStale() const {
  if (!lastCheck_) return true;
  const auto elapsed = engine::EventLoop::current().wallNow() - *lastCheck_;
  // A clock set back before the last check cannot say how long ago it was:
  // ask again rather than wait for the clock to catch up.
  return elapsed < decltype(elapsed)::zero() || elapsed >= kCheckInterval;
}

engine::Future<void> UpdateController::check() {
  if (checking_ || !isStale()) co_return;
  auto self = shared_from_this();
  checking_ = true;
  const ClearOnExit running{checking_};
  UpdateCheck answer;
  try {
    answer = co_await updatesApi_.check(language_->language.value());
  } catch (...) {
    // Not a check: the next start or timer asks again.
    co_return;
  }
  lastCheck_ = engine::EventLoop::current().wallNow();
  const engine::Notify notify = answer.update ? engine::Notify::always : engine::Notify::onChange;
  available.set(std::move(answer.update), notify);
}

}  // namespace quibs
