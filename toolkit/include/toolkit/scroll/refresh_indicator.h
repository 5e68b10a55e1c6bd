// toolkit::RefreshIndicator: pull-to-refresh around a scroll view. Pulling
// the child's scroll view down past its start (a drag; its physics must
// let it be dragged: ScrollPhysics::alwaysScrollable() for short content)
// brings a spinner down from `edgeOffset`; released far enough (a quarter
// of the viewport) it stays at `displacement` below the edge and spins
// while onRefresh's future runs, then goes. A shorter pull lets it go back.
//
//   GlobalKey<RefreshIndicatorState> refresh_;
//   RefreshIndicator{.onRefresh = [this] { return reload(); }, .child = list, .key = refresh_}
//   refresh_.currentState()->show();   // a refresh from code, spinner and all
//
// Only the notifications of the child's own scroll view count (depth 0;
// `notificationPredicate` may say otherwise), so nested lists do not pull
// it. A failed refresh ends the spinning as a finished one does (what to
// tell the user is the caller's to decide).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/future.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/scroll/scroll_notification.h"

namespace toolkit {

class AnimationController;

struct RefreshIndicator : StatefulView {
  std::function<engine::Future<void>()> onRefresh;
  // Where the spinner rests below the edge while it spins.
  double displacement = 40;
  // Where the edge is: the distance from the top the spinner comes from.
  double edgeOffset = 0;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  double strokeWidth = 2;
  std::function<bool(const ScrollNotification&)> notificationPredicate;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class RefreshIndicatorState final : public ViewState<RefreshIndicator> {
 public:
  RefreshIndicatorState();
  ~RefreshIndicatorState() override;

  // Starts a refresh with the spinner showing (nothing new while one runs);
  // completes when the refresh has ended, failed or not.
  engine::Future<void> show();
  bool isRefreshing() const { return mode_ == Mode::refresh; }

 protected:
  void initState() override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  enum class Mode { idle, drag, armed, refresh, done };
  bool handle(const ScrollNotification& n);
  void setPull(double pull);
  void dismiss();
  engine::Future<void> refresh();

  Mode mode_ = Mode::idle;
  double dragOffset_ = 0;
  // 0 (hidden) … 1 (at rest below the edge) … 1.5 (pulled further).
  std::unique_ptr<AnimationController> pull_;
  // The dismissal shrinks the spinner away.
  std::unique_ptr<AnimationController> scale_;
  std::optional<engine::Completer<void>> done_;
  engine::Future<void> running_;
};

}  // namespace toolkit
