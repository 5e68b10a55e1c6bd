#include "toolkit/scroll/refresh_indicator.h"

#include <algorithm>
#include <chrono>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/transform.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

using std::chrono::milliseconds;
constexpr double kSpinnerSize = 40;
// The pull that arms a refresh: this share of the viewport.
constexpr double kArmingShare = 0.25;
constexpr double kMaxPull = 1.5;
constexpr auto kSnapDuration = milliseconds(150);
constexpr auto kDismissDuration = milliseconds(200);

}  // namespace

std::shared_ptr<ViewStateBase> RefreshIndicator::createState() const { return std::make_shared<RefreshIndicatorState>(); }

RefreshIndicatorState::RefreshIndicatorState() = default;

RefreshIndicatorState::~RefreshIndicatorState() = default;

void RefreshIndicatorState::initState() {
  pull_ = std::make_unique<AnimationController>(AnimationControllerOptions{.upperBound = kMaxPull});
  scale_ = std::make_unique<AnimationController>(AnimationControllerOptions{.duration = kDismissDuration});
  listenTo(*pull_, [this] { setState(); });
  listenTo(*scale_, [this] { setState(); });
}

void RefreshIndicatorState::dispose() {
  pull_.reset();
  scale_.reset();
}

engine::Future<void> RefreshIndicatorState::show() {
  if (mode_ == Mode::refresh || mode_ == Mode::done) return running_;
  running_ = refresh();
  return running_;
}

void RefreshIndicatorState::setPull(double pull) {
  pull = std::clamp(pull, 0.0, kMaxPull);
  mode_ = pull >= 1 ? Mode::armed : Mode::drag;
  pull_->setValue(pull);
}

void RefreshIndicatorState::dismiss() {
  // A pull that was not far enough goes back up.
  mode_ = Mode::idle;
  (void)pull_->animateTo(0, kSnapDuration);
}

engine::Future<void> RefreshIndicatorState::refresh() {
  auto self = shared_from_this();
  mode_ = Mode::refresh;
  scale_->setValue(0);
  engine::Future<void> snapped = pull_->animateTo(1, kSnapDuration).done();
  co_await snapped;
  if (!mounted()) co_return;
  if (view().onRefresh) {
    engine::Future<void> work = view().onRefresh();
    try {
      co_await work;
    } catch (...) {
      // A failed refresh ends like a finished one; the caller's own code
      // decides what to tell the user.
    }
    if (!mounted()) co_return;
  }
  mode_ = Mode::done;
  engine::Future<void> shrunk = scale_->forward(0.0).done();
  co_await shrunk;
  if (!mounted()) co_return;
  mode_ = Mode::idle;
  pull_->setValue(0);
  scale_->setValue(0);
}

bool RefreshIndicatorState::handle(const ScrollNotification& n) {
  const RefreshIndicator& v = view();
  const bool ours = v.notificationPredicate ? v.notificationPredicate(n) : n.depth == 0;
  if (!ours || n.metrics.axis != Axis::vertical) return false;
  const bool pulling = mode_ == Mode::drag || mode_ == Mode::armed;
  const double extent = std::max(1.0, n.metrics.viewportDimension * kArmingShare);
  if (const auto* start = dynamic_cast<const ScrollStartNotification*>(&n)) {
    if (mode_ == Mode::idle && start->dragDetails && n.metrics.extentBefore() == 0) {
      dragOffset_ = 0;
      setPull(0);
    }
  } else if (const auto* update = dynamic_cast<const ScrollUpdateNotification*>(&n)) {
    if (pulling && n.metrics.extentBefore() > 0) {
      dismiss();  // the content scrolled instead
    } else if (pulling && update->dragDetails) {
      dragOffset_ -= update->scrollDelta;
      setPull(dragOffset_ / extent);
    }
  } else if (const auto* over = dynamic_cast<const OverscrollNotification*>(&n)) {
    if (!over->dragDetails) return false;
    if (mode_ == Mode::idle && over->overscroll < 0 && n.metrics.extentBefore() == 0) {
      dragOffset_ = 0;
      setPull(0);  // a drag that reached the top keeps pulling
    }
    if (mode_ == Mode::drag || mode_ == Mode::armed) {
      dragOffset_ -= over->overscroll;
      setPull(dragOffset_ / extent);
    }
  } else if (dynamic_cast<const ScrollEndNotification*>(&n)) {
    if (mode_ == Mode::armed) {
      (void)show();
    } else if (mode_ == Mode::drag) {
      dismiss();
    }
  }
  return false;
}

ViewRef RefreshIndicatorState::build(BuildContext& context) {
  const RefreshIndicator& v = view();
  ViewRef content = NotificationListener<ScrollNotification>{
      .onNotification = [this](const ScrollNotification& n) { return handle(n); }, .child = v.child};
  const double pull = pull_->value();
  if (pull <= 0 && mode_ == Mode::idle) return Stack{.children = {content}};
  const ThemeData& theme = Theme::of(context);
  const bool spinning = mode_ == Mode::refresh || mode_ == Mode::done;
  const double top = v.edgeOffset - kSpinnerSize + (v.displacement + kSpinnerSize) * std::min(pull, 1.0) +
                     v.displacement * std::max(0.0, pull - 1.0) * 0.5;
  const double shrink = 1 - scale_->value();
  ViewRef spinner = SizedBox{
      .width = kSpinnerSize,
      .height = kSpinnerSize,
      .child = DecoratedBox{
          .decoration = BoxDecoration{.color = v.backgroundColor.value_or(theme.canvasColor),
                                      .boxShadow = {BoxShadow{.color = Color(0x40000000), .offset = {0, 1}, .blurRadius = 4}},
                                      .shape = BoxShape::circle},
          .child = Padding{.padding = EdgeInsets::all(10),
                           .child = CircularProgressIndicator{
                               .value = spinning ? std::nullopt : std::optional<double>(std::min(pull, 1.0) * 0.75),
                               .color = v.color,
                               .strokeWidth = v.strokeWidth}}}};
  spinner = Transform{.transform = Matrix::scaling(shrink, shrink), .alignment = Alignment::center(),
                      .child = Opacity{.opacity = std::min(1.0, pull), .child = spinner}};
  return Stack{.children = {content, Positioned{.left = 0, .top = top, .right = 0,
                                                .child = Align{.alignment = Alignment::topCenter(), .child = spinner}}}};
}

}  // namespace toolkit
