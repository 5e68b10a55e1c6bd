#include "toolkit/navigation/modal_route.h"

#include <cmath>

#include "toolkit/core/builder.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/navigation/modal_barrier.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/semantics/semantics.h"

namespace toolkit {

namespace {

// Lets the content find its route.
struct RouteScope : InheritedView {
  ModalRoute* route = nullptr;
  std::uint64_t version = 0;
  bool leaving = false;
  // No route covers the content, in its navigator or one around it.
  bool onTop = true;
  ViewRef child;

  bool updateShouldNotify(const RouteScope& old) const {
    return route != old.route || version != old.version || leaving != old.leaving || onTop != old.onTop;
  }
};

// The content entry's view: the page, built once per change of the route,
// inside the route's transitions. It holds the route (and so its
// animation) until the views that listen to the animation are gone.
struct ModalScope : StatefulView {
  std::shared_ptr<ModalRoute> route;

  std::shared_ptr<ViewStateBase> createState() const;
};

class ModalScopeState final : public ViewState<ModalScope> {
 public:
  ViewRef build(BuildContext& outer) override {
    ModalRoute* route = view().route.get();
    if (!page_ || version_ != route->pageVersion()) {
      version_ = route->pageVersion();
      page_ = Builder{.builder = [route](BuildContext& context) { return route->buildPage(context); }};
    }
    if (route->isLeaving()) releaseFocus();
    ViewRef content = page_;
    if (modal(*route)) content = FocusScope{.node = &scope_, .child = page_};
    return RouteScope{
        .route = route,
        .version = version_,
        .leaving = route->isLeaving(),
        // Above `outer` is the scope of the route around this navigator.
        .onTop = route->isCurrent() && ModalRoute::isOnTop(outer),
        .child = Semantics{
            .properties = semantics(*route),
            .excludeDescendants = route->isLeaving(),
            .child = IgnorePointer{.ignoring = route->isLeaving(),
                                   .child = ListenableBuilder{.listenable = &route->animation(),
                                                              .builder =
                                                                  [route](BuildContext& context, const ViewRef& page) {
                                                                    return route->buildTransitions(
                                                                        context, route->animation(), page);
                                                                  },
                                                              .child = content}}}};
  }

 protected:
  // ViewState:
  void initState() override {
    // A modal route keeps the keyboard inside while it is up; its scope
    // gives the focus back as the route starts leaving (or as it goes).
    if (modal(*view().route)) {
      FocusManager::instance().trapFocus(scope_);
      trapped_ = true;
    }
  }

 private:
  static bool modal(ModalRoute& route) { return route.barrierColor().has_value(); }

  void releaseFocus() {
    if (!trapped_) return;
    trapped_ = false;
    FocusManager::instance().releaseFocus(scope_);
  }

  // A route over a barrier is a modal dialog (a sheet, an alert), which a
  // dismissible barrier lets assistive technology close; a leaving route
  // is not read.
  static SemanticsProperties semantics(ModalRoute& route) {
    if (!route.barrierColor()) return {};
    SemanticsProperties p{.role = SemanticsRole::dialog, .modal = true};
    if (route.barrierDismissible()) p.actions.onDismiss = [&route] { route.dismiss(); };
    return p;
  }

  FocusScopeNode scope_{"modal route"};
  ViewRef page_;
  bool trapped_ = false;
  std::uint64_t version_ = 0;
};

std::shared_ptr<ViewStateBase> ModalScope::createState() const { return std::make_shared<ModalScopeState>(); }

// The barrier entry's view; it holds the route (and so its animation)
// until the views that listen to the animation are gone.
struct BarrierScope : StatelessView {
  std::shared_ptr<ModalRoute> route;

  ViewRef build(BuildContext&) const {
    ModalRoute* r = route.get();
    return ListenableBuilder{
        .listenable = &r->animation(), .builder = [r](BuildContext&, const ViewRef&) -> ViewRef {
          const Color color = *r->barrierColor();
          const double shown = r->animation().value();
          // What is under the barrier is not read while it is up.
          return Semantics{
              .blockEarlier = !r->isLeaving(),
              .child = ModalBarrier{.color = color.withAlpha(static_cast<int>(std::lround(color.alpha() * shown))),
                                    .onDismiss = [r] { r->dismiss(); }}};
        }};
  }
};

}  // namespace

ModalRoute::~ModalRoute() = default;

ModalRoute* ModalRoute::of(BuildContext& context) {
  const RouteScope* scope = context.dependOn<RouteScope>();
  return scope ? scope->route : nullptr;
}

ModalRoute* ModalRoute::enclosing(const BuildContext& context) {
  const RouteScope* scope = context.find<RouteScope>();
  return scope ? scope->route : nullptr;
}

bool ModalRoute::isOnTop(BuildContext& context) {
  const RouteScope* scope = context.dependOn<RouteScope>();
  return !scope || scope->onTop;
}

ViewRef ModalRoute::buildTransitions(BuildContext&, Animation<double>&, ViewRef child) { return child; }

void ModalRoute::changedInternalState() {
  ++pageVersion_;
  if (content_) content_->markNeedsBuild();
}

void ModalRoute::changedCurrent() {
  if (content_) content_->markNeedsBuild();
}

void ModalRoute::dismiss() {
  if (!barrierDismissible() || !isCurrent()) return;
  navigator()->maybePop();
}

std::vector<std::shared_ptr<OverlayEntry>> ModalRoute::createOverlayEntries() {
  controller_ = std::make_unique<AnimationController>(
      AnimationControllerOptions{.duration = transitionDuration(), .reverseDuration = reverseTransitionDuration()});
  std::weak_ptr<Route> weak = weak_from_this();
  std::vector<std::shared_ptr<OverlayEntry>> entries;
  if (barrierColor()) {
    barrier_ = OverlayEntry::make([weak](BuildContext&) -> ViewRef {
      auto route = std::static_pointer_cast<ModalRoute>(weak.lock());
      if (!route) return {};
      return BarrierScope{.route = route};
    });
    entries.push_back(barrier_);
  }
  content_ = OverlayEntry::make([weak](BuildContext&) -> ViewRef {
    auto route = std::static_pointer_cast<ModalRoute>(weak.lock());
    if (!route) return {};
    return ModalScope{.route = route};
  });
  entries.push_back(content_);
  return entries;
}

void ModalRoute::didPush(TransitionMode mode) {
  if (mode == TransitionMode::immediate || transitionDuration() <= engine::Duration::zero()) {
    controller_->setValue(1);
    finishEntering();
    return;
  }
  std::weak_ptr<Route> weak = weak_from_this();
  controller_->forward().done().onComplete([weak](const engine::Future<void>&) {
    if (auto route = std::static_pointer_cast<ModalRoute>(weak.lock())) route->finishEntering();
  });
}

void ModalRoute::finishEntering() {
  if (!navigator() || leaving_) return;
  if (opaque()) content_->setOpacity(EntryOpacity::opaque);
  entered();
}

bool ModalRoute::didPop(const std::any& result) {
  if (leaving_) return false;
  leaving_ = true;
  complete(result);
  // What is below shows through while this route leaves.
  content_->setOpacity(EntryOpacity::translucent);
  content_->markNeedsBuild();
  if (reverseTransitionDuration() <= engine::Duration::zero() || controller_->isDismissed()) {
    controller_->setValue(0);
    finishLeaving();
    return true;
  }
  std::weak_ptr<Route> weak = weak_from_this();
  controller_->reverse().done().onComplete([weak](const engine::Future<void>&) {
    if (auto route = std::static_pointer_cast<ModalRoute>(weak.lock())) route->finishLeaving();
  });
  return true;
}

void ModalRoute::finishLeaving() {
  if (!navigator()) return;
  left();
}

void ModalRoute::dispose() {
  Route::dispose();
  if (controller_) controller_->stop();
}

}  // namespace toolkit
