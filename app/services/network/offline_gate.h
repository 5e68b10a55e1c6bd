// OfflineGate: one shared "No internet connection" prompt for every request
// that cannot reach the service.
//
// However many requests fail at once, one prompt is shown and every one of
// them gets its answer: true ("Try again": repeat the request) or false.
// After a refusal the gate answers false at once for 30 seconds, so a dead
// connection does not keep opening prompts.
//
// The root makes one gate for the run and hands it to the REST client
// (ApiHandler). The prompt itself is the UI kit's offline sheet; it is
// plugged in with setPresenter() (installOfflineSheet(gate),
// kit/offline_sheet.h, which start-up calls). Until one is set the gate behaves as if no navigator were
// mounted: every prompt answers false and no quiet period starts.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/future.h"

namespace quibs {

class OfflineGate : public std::enable_shared_from_this<OfflineGate> {
 public:
  static constexpr auto kQuietPeriod = std::chrono::seconds(30);

  // Shows the prompt after the next frame and completes with the user's
  // answer (true only for "Try again"), or with nothing when there is no
  // navigator to show it on. A failure counts as a refusal.
  using Presenter = std::function<engine::Future<std::optional<bool>>()>;

  void setPresenter(Presenter presenter);

  // Whether the failed request is to be repeated now.
  [[nodiscard]] engine::Future<bool> promptRetry();

 private:
  engine::Future<void> runPrompt(engine::Completer<bool> pending, std::uint64_t serial);
  void finish(engine::Completer<bool>& pending, std::uint64_t serial, bool answer);

  Presenter presenter_;
  std::optional<engine::Completer<bool>> pending_;
  std::uint64_t pendingSerial_ = 0;
  std::optional<engine::TimePoint> cooldownUntil_;
};

}  // namespace quibs
