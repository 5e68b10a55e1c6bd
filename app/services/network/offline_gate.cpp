/*
 * Shares one prompt among concurrent failures. promptRetry hands every caller the future of the
 * one pending completer. runPrompt awaits the presenter, and finish completes that completer and
 * clears it.
 */
#include "services/network/offline_gate.h"

#include "engine/async/event_loop.h"

namespace quibs {
void OfflineGate::setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

engine::Future<bool> OfflineGate::promptRetry() {
  // A prompt is already showing, so this caller waits for the same answer.
  if (pending_) return pending_->future();
  const auto now = engine::EventLoop::current().now();
  if (cooldownUntil_ && now < *cooldownUntil_) return engine::Future<bool>::ready(false);

  engine::Completer<bool> pending;
  pending_ = pending;
  // The serial lets finish clear pending_ only while it still belongs to this prompt.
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
    finish(pending, serial, false);
    co_return;
  }
  const bool retry = !failed && *answer;
  // A refusal or a presenter failure starts the quiet period, during which promptRetry answers
  // false at once.
  if (!retry) cooldownUntil_ = engine::EventLoop::current().now() + kQuietPeriod;
  finish(pending, serial, retry);
}

void OfflineGate::finish(engine::Completer<bool>& pending, std::uint64_t serial, bool answer) {
  if (pending_ && pendingSerial_ == serial) pending_.reset();
  if (!pending.isCompleted()) pending.complete(answer);
}

}  // namespace quibs
