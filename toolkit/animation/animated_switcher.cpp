/*
 * Cross-fades an AnimatedSwitcher from one child to the next. Each child gets an Entry with its
 * own AnimationController and curved animation. The current entry animates in, while a replaced
 * entry moves to outgoing_ and runs in reverse. When an outgoing controller reaches dismissed, a
 * microtask removes the entry from outgoing_ inside setState and parks it in graveyard_, and a
 * post-frame callback destroys it after the rebuild. build wraps every entry's child with the
 * transition builder and passes the current view and the outgoing views to the layout builder.
 */
#include "toolkit/animation/animated_switcher.h"

#include <algorithm>

#include "engine/async/event_loop.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curved_animation.h"
#include "toolkit/animation/fade_transition.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/stack.h"

namespace toolkit {

namespace {

// Gives a child a key of the switcher's own, so each entry keeps its node
// while others come and go.
struct SwitcherEntryView : StatelessView {
  ViewRef child;
  Key key;
  ViewRef build(BuildContext&) const { return child; }
};

// Two children count as the same when both type and key match; didUpdateView then keeps the
// running entry instead of animating. Both refs must be non-null, and the caller checks that
// first.
bool sameChild(const ViewRef& a, const ViewRef& b) { return a->type() == b->type() && a->key() == b->key(); }

class AnimatedSwitcherState final : public ViewState<AnimatedSwitcher> {
  // One child being shown or animated. The animation is declared after the controller it reads, so
  // it is destroyed first. serial is unique within one state and serves both as the view key and
  // as the lookup in remove.
  struct Entry {
    ViewRef child;
    std::unique_ptr<AnimationController> controller;
    std::unique_ptr<CurvedAnimation> animation;
    std::int64_t serial = 0;
    engine::ListenerId statusListener = 0;
  };

 protected:
  void initState() override {
    // The first child shows at full value 1 with no animation. With no child, current_ stays null.
    if (view().child) current_ = makeEntry(view().child, /*animateIn=*/false);
  }

  void didUpdateView(const AnimatedSwitcher&) override {
    const ViewRef& next = view().child;
    // Duration changes also reach entries already running, including outgoing ones partway through
    // their fade.
    for (auto& entry : outgoing_) applyDurations(*entry);
    if (current_) applyDurations(*current_);
    // Same type and key: only the child ref is swapped, and the entry keeps its animation
    // progress.
    if (current_ && next && sameChild(current_->child, next)) {
      current_->child = next;
      return;
    }
    if (!current_ && !next) return;
    // The old entry starts fading out before the new one starts at 0 and runs forward. If next is
    // null, the old entry leaves and nothing replaces it.
    if (current_) retire(std::move(current_));
    if (next) current_ = makeEntry(next, /*animateIn=*/true);
  }

  // Destroying the controllers stops their tickers. Microtasks already queued hold only a weak
  // pointer and check mounted(), so they do nothing afterwards.
  void dispose() override {
    graveyard_.clear();
    outgoing_.clear();
    current_.reset();
  }

  ViewRef build(BuildContext&) override {
    const AnimatedSwitcher& v = view();
    // Null builders fall back to the static defaults below.
    const auto transition = v.transitionBuilder ? v.transitionBuilder : &AnimatedSwitcher::defaultTransition;
    const auto layout = v.layoutBuilder ? v.layoutBuilder : &AnimatedSwitcher::defaultLayout;
    std::vector<ViewRef> previous;
    previous.reserve(outgoing_.size());
    // Outgoing views keep retire order, oldest first, so the default Stack paints newer departures
    // above older ones.
    for (const auto& entry : outgoing_) previous.push_back(wrap(*entry, transition));
    return layout(current_ ? wrap(*current_, transition) : ViewRef(), previous);
  }

 private:
  // The transition gets the curved animation, not the raw controller, so the switch curves shape
  // it.
  static ViewRef wrap(Entry& entry, const AnimatedSwitcher::TransitionBuilder& transition) {
    return SwitcherEntryView{.child = transition(entry.child, *entry.animation), .key = Key(entry.serial)};
  }

  void applyDurations(Entry& entry) const {
    entry.controller->setDuration(view().duration);
    entry.controller->setReverseDuration(view().reverseDuration);
  }

  // The first entry gets serial 1. With animateIn false the value starts at 1 (completed, no
  // ticking). With animateIn true it starts at 0 and forward() runs it to the upper bound over the
  // view's duration.
  std::unique_ptr<Entry> makeEntry(const ViewRef& child, bool animateIn) {
    auto entry = std::make_unique<Entry>();
    entry->child = child;
    entry->serial = nextSerial_++;
    entry->controller = std::make_unique<AnimationController>(AnimationControllerOptions{
        .value = animateIn ? 0.0 : 1.0, .duration = view().duration, .reverseDuration = view().reverseDuration});
    // The curves are fixed here; applyDurations updates only durations, so later curve changes
    // reach new entries only.
    entry->animation =
        std::make_unique<CurvedAnimation>(*entry->controller, view().switchInCurve, view().switchOutCurve);
    if (animateIn) entry->controller->forward();
    return entry;
  }

  void retire(std::unique_ptr<Entry> entry) {
    // The reference stays valid after the move, because only the owning pointer moves into
    // outgoing_.
    Entry& e = *entry;
    const std::int64_t serial = e.serial;
    outgoing_.push_back(std::move(entry));
    // The entry goes once it has faded out; not from inside the controller's
    // own callback, which is still running then.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The entry is identified by serial rather than by pointer, because outgoing_ can change
    // before the microtask runs.
    e.statusListener = e.controller->addStatusListener([weak, serial](AnimationStatus status) {
      if (status != AnimationStatus::dismissed) return;
      engine::EventLoop::current().scheduleMicrotask([weak, serial] {
        auto self = std::static_pointer_cast<AnimatedSwitcherState>(weak.lock());
        if (self && self->mounted()) self->remove(serial);
      });
    });
    // reverse() scales its time by the distance left. An entry replaced halfway through fading in
    // fades out in half the reverse duration.
    e.controller->reverse();
  }

  void remove(std::int64_t serial) {
    auto it = std::find_if(outgoing_.begin(), outgoing_.end(),
                           [serial](const std::unique_ptr<Entry>& e) { return e->serial == serial; });
    // An entry that is already gone makes this a no-op.
    if (it == outgoing_.end()) return;
    // The views built from the entry listen to its animation until the next
    // build replaces them: keep it until that frame is over.
    setState([&] {
      graveyard_.push_back(std::move(*it));
      outgoing_.erase(it);
    });
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The weak pointer lets a state destroyed before the frame ends skip the clearing.
    FrameScheduler::instance().addPostFrameCallback([weak](engine::TimePoint) {
      if (auto self = std::static_pointer_cast<AnimatedSwitcherState>(weak.lock())) self->graveyard_.clear();
    });
  }

  // Null whenever the switcher has no child.
  std::unique_ptr<Entry> current_;
  std::vector<std::unique_ptr<Entry>> outgoing_;
  // Entries no longer built but still listened to by the last frame's views.
  std::vector<std::unique_ptr<Entry>> graveyard_;
  std::int64_t nextSerial_ = 1;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedSwitcher::createState() const {
  return std::make_shared<AnimatedSwitcherState>();
}

// Opacity follows the animation directly, from 0 at the start of a fade-in to 1 at its end.
ViewRef AnimatedSwitcher::defaultTransition(const ViewRef& child, Animation<double>& animation) {
  return FadeTransition{.opacity = &animation, .child = child};
}

// Previous views come first and the current one last, so the current child paints on top, centred
// and unclipped.
ViewRef AnimatedSwitcher::defaultLayout(const ViewRef& current, const std::vector<ViewRef>& previous) {
  std::vector<ViewRef> children = previous;
  if (current) children.push_back(current);
  return Stack{.alignment = Alignment::center(), .clipBehavior = Clip::none, .children = std::move(children)};
}

}  // namespace toolkit
