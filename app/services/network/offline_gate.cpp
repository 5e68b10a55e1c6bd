#include "services/network/offline_gate.h"

#include "engine/async/event_loop.h"

namespace quibs {
void OfflineGate::setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

engine::Future<bool> OfflineGate::promptRetry() {
  if (_pending) return _pending->future();
  const auto now = engine::EventLoop::current().now();
  if (_cooldownUntil && now < *_cooldownUntil) return engine::Future<bool>::ready(false);

  engine::Completer<bool> pending;
  _pending = pending;
  const std::uint64_t serial = ++pendingSerial_;
  engine::unawaited(runPrompt(pending, serial));
  return pending.future();
}

engine::Future<void> OfflineGate::runPrompt(engine::Completer<bool> pending, std::uint64_t serial) {
  auto self = shared_from_this();
  std::optional<bool> answer;
  bool failed = false;
  try {
    if (presenter_) answer = co_await presenter_();
  } catch (...) {
    failed = true;
  }
  if (!failed && !answer) {
    // No navigator: refuse without a quiet period, so the next failure tries again.
    _finish(pending, serial, false);
    co_return;
  }
  const bool retry = !failed && *answer;
  if (!retry) _cooldownUntil = engine::EventLoop::current().now() + kQuietPeriod;
  _finish(pending, serial, retry);
}

void OfflineGate::_finish(engine::Completer<bool>& pending, std::uint64_t serial, bool answer) {
  if (_pending && pendingSerial_ == serial) _pending.reset();
  if (!pending.isCompleted()) pending.complete(answer);
}

}  // namespace quibs
