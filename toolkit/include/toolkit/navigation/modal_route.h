// toolkit::ModalRoute: a route that shows a page over the routes below,
// with an entrance and exit transition and, for dialogs and sheets, a
// barrier that dims and blocks what is below (a tap on it dismisses the
// route when allowed).
//
// Its overlay entries: the barrier (when barrierColor() gives one) and the
// content. The content is built once per change of the route (buildPage)
// and wrapped in buildTransitions on every tick of animation(), which runs
// 0 → 1 while entering and back to 0 while leaving. An opaque route hides
// the routes below once it has entered. While leaving, the content takes
// no pointers.
//
// Inside the content, ModalRoute::of(context) finds the route, and
// ModalRoute::isOnTop(context) says whether anything covers it.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/async/event_loop.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/navigation/route.h"

namespace toolkit {

// Whether a tap on the barrier (and Escape) dismisses a dialog or sheet.
enum class Dismissible { no, yes };

// The dimming behind dialogs and sheets unless told otherwise.
inline constexpr Color kDefaultBarrierColor{0x8A000000};

class ModalRoute : public Route {
 public:
  using Route::Route;
  ~ModalRoute() override;

  // The route whose content holds `context`, or null; the caller is
  // rebuilt when the route changes.
  static ModalRoute* of(BuildContext& context);
  // The same without a dependency (event handlers).
  static ModalRoute* enclosing(const BuildContext& context);
  // Whether `context` is on top: the route around it is the current one of
  // its navigator, and so is every route around that navigator (true
  // outside any route). The caller is rebuilt when that changes: a route
  // pushed over it, or popped so that it is on top again.
  static bool isOnTop(BuildContext& context);

  // 0 → 1 while entering, 1 → 0 while leaving. Valid once installed.
  Animation<double>& animation() const { return *controller_; }
  // Sheets drive it while they are dragged.
  AnimationController& controller() const { return *controller_; }
  // Popped and leaving.
  bool isLeaving() const { return leaving_; }

  virtual bool opaque() const = 0;
  // None: no barrier (pages). Transparent: a barrier that only blocks.
  virtual std::optional<Color> barrierColor() const { return std::nullopt; }
  // A tap on the barrier (and Escape) pops the route.
  virtual bool barrierDismissible() const { return false; }
  virtual engine::Duration transitionDuration() const = 0;
  virtual engine::Duration reverseTransitionDuration() const { return transitionDuration(); }

  // The route's content, without transitions.
  virtual ViewRef buildPage(BuildContext& context) = 0;
  // `child` (the page) as `animation` shows it. Default: unchanged.
  virtual ViewRef buildTransitions(BuildContext& context, Animation<double>& animation, ViewRef child);

  // The page's inputs changed: build it again.
  void changedInternalState();
  // The navigator's side: the route became, or stopped being, its
  // navigator's current route (the page is not built again).
  void changedCurrent();
  // Changes with every changedInternalState() (the content compares it).
  std::uint64_t pageVersion() const { return pageVersion_; }

  // Dismisses the route when it is the current one and may be dismissed
  // (barrier tap, Escape).
  void dismiss();

  // Route:
  void didPush(TransitionMode mode) override;
  bool didPop(const std::any& result) override;
  void dispose() override;

 protected:
  std::vector<std::shared_ptr<OverlayEntry>> createOverlayEntries() override;
  void didUpdatePage() override { changedInternalState(); }

 private:
  void finishEntering();
  void finishLeaving();

  std::unique_ptr<AnimationController> controller_;
  std::shared_ptr<OverlayEntry> barrier_;
  std::shared_ptr<OverlayEntry> content_;
  std::uint64_t pageVersion_ = 0;
  bool leaving_ = false;
};

}  // namespace toolkit
