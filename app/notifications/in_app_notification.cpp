/*
 * Shows a short-lived banner at the top of the root navigator's overlay. showInAppNotification
 * wraps a banner in an OverlayEntry placed below the top inset, and beside the side bar in a wide
 * layout. The banner's state announces the text, slides the card down and starts a timer. The
 * timer or a tap slides it back up; a swipe or the accessibility dismiss action removes it at
 * once. Each path ends in onDismiss, which takes the entry out of the overlay.
 */
#include "notifications/in_app_notification.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/async/timer.h"
#include "kit/glass.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/wide_layout.h"
#include "services/utils/text.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/slide_transition.h"
#include "toolkit/animation/tween.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/swipe_to_dismiss.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/navigation/overlay_entry.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/announce.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// Corner radius shared by the shadow box and the glass, so the shadow follows the card's rounded
// shape.
constexpr double kRadius = 20;
// Side of the round backdrop that holds the bell glyph.
constexpr double kIconCircle = 40;
constexpr double kIconSize = 22;
// The shell's side bar (240) and its margins: the banner starts beside it.
constexpr double kBesideSideBar = 276;
// Gap to the window's end edge, and also to its start edge in a compact layout.
constexpr double kEdge = 12;
// Added below MediaQuery's top padding, so the card clears the status bar.
constexpr double kBelowTopInset = 8;
// How far above its place the banner starts and ends, in its own heights.
constexpr double kHiddenAbove = 1.4;

struct InAppNotificationBanner : StatefulView {
  std::string title;
  std::string body;
  // May be empty; it is called before the banner closes.
  std::function<void()> onTap;
  // Takes this banner's entry out of the overlay (when still in it).
  std::function<void()> onDismiss;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

// Holds the slide controller, the auto-close timer and the closing flag, which together make sure
// the banner goes only once.
class InAppNotificationBannerState final : public ViewState<InAppNotificationBanner> {
 public:
  void initState() override {
    // With an empty body only the title is announced; otherwise the announcement reads "title:
    // body".
    announce(context(), view().body.empty() ? view().title : view().title + ": " + view().body);
    controller_.animateTo(1, kBannerSlide, Curves::easeOutCubic);
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The timer holds the state weakly, so if it fires after the state is gone, the lock fails and
    // nothing runs.
    timer_ = engine::Timer::start(kBannerStay, [weak] {
      if (auto self = std::static_pointer_cast<InAppNotificationBannerState>(weak.lock())) self->close();
    });
  }

  // Cancels the timer and stops the animation, so neither keeps running for a state that is gone.
  void dispose() override {
    timer_.cancel();
    controller_.stop();
  }

  ViewRef build(BuildContext& context) override {
    // A tap and the accessibility press both reach handleTap, and a swipe and the accessibility
    // dismiss both reach dismissNow, so each input takes the same path.
    return SlideTransition{
        .position = &offset_,
        .child = SwipeToDismiss{
            .direction = SwipeDirection::up,
            .onDismissed = [this] { dismissNow(); },
            .child = Semantics{
                .properties = {.role = SemanticsRole::alert,
                               .actions = {.onPress = [this] { handleTap(); }, .onDismiss = [this] { dismissNow(); }}},
                .mergeDescendants = true,
                .child = GestureDetector{
                    .onTap = [this] { handleTap(); }, .behavior = HitTestBehavior::opaque, .child = card(context)}}}};
  }

 private:
  // Builds a glass card with a shadow: an ink circle at 0.12 holding the bell, then a column with
  // a one-line title at w600 and, when present, a body at ink 0.7 of up to two lines.
  ViewRef card(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.secondary;
    const BorderRadius radius = BorderRadius::circular(kRadius);
    // Isolated: a Latin "@name" keeps its "@" in front in right-to-left text.
    std::vector<ViewRef> texts{Text{.text = isolateDirection(view().title),
                                    .style = {.color = ink, .fontSize = 15, .fontWeight = FontWeight::w600},
                                    .maxLines = 1,
                                    .overflow = TextOverflow::ellipsis}};
    // Without a body the column holds the title alone and shrinks to its height.
    if (!view().body.empty()) {
      texts.push_back(Text{.text = view().body,
                           .style = {.color = ink.withOpacity(0.7), .fontSize = 13},
                           .maxLines = 2,
                           .overflow = TextOverflow::ellipsis});
    }
    // The shadow sits on an outer box with the same radius, so it rounds with the glass.
    return DecoratedBox{.decoration = {.borderRadius = radius, .boxShadow = AppStyle::floatingShadow(theme.brightness)},
                        .child =
                            LiquidGlass{.borderRadius = radius,
                                        .opaque = true,
                                        .child =
                                            Padding{.padding = EdgeInsets::symmetric(16, 14),
                                                    .child = Row{.spacing = 12,
                                                                 .children =
                                                                     {
                                                                         DecoratedBox{.decoration =
                                                                                          {.color = ink.withOpacity(0.12), .shape = BoxShape::circle},
                                                                                      .child = SizedBox{.width =
                                                                                                            kIconCircle,
                                                                                                        .height =
                                                                                                            kIconCircle,
                                                                                                        .child = Icon{.icon = AppIcons::notifications_none, .size = kIconSize, .color = ink}}},
                                                                         Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                                  .crossAxisAlignment = CrossAxisAlignment::start,
                                                                                                  .spacing = 2,
                                                                                                  .children = std::
                                                                                                      move(texts)}},
                                                                     }}}},
                        .key = probeKey("notification_banner.card")};
  }

  // Also while it slides away: the user reached it in time.
  void handleTap() {
    // onTap runs even when the banner is already closing; close() then returns early.
    if (view().onTap) view().onTap();
    close();
  }

  // Slides back up, then goes; once, and only while shown.
  void close() {
    // A second call does nothing, for example when the timer fires after a tap has already started
    // the close.
    if (closing_ || !mounted()) return;
    closing_ = true;
    // Cancelling the timer stops it from starting the close again.
    timer_.cancel();
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // Slides back to controller value 0, which is the hidden offset. Removal waits for the slide
    // to finish and happens only if the state is still alive and mounted.
    controller_.animateBack(0, kBannerSlide, Curves::easeInCubic)
        .done()
        .onComplete([weak](const engine::Future<void>&) {
          auto self = std::static_pointer_cast<InAppNotificationBannerState>(weak.lock());
          if (self && self->mounted()) self->view().onDismiss();
        });
  }

  // Swiped away: out at once, no closing slide.
  void dismissNow() {
    // Setting the flag stops a later tap or timer from starting a slide on a banner that is being
    // removed.
    closing_ = true;
    timer_.cancel();
    view().onDismiss();
  }

  AnimationController controller_{{.duration = kBannerSlide}};
  // Controller value 0 maps to {0, -1.4} and value 1 maps to {0, 0}, so a card 70 high starts 98
  // above its place.
  TweenAnimation<Offset> offset_{controller_, {.begin = {0, -kHiddenAbove}, .end = {0, 0}}};
  engine::Timer timer_;
  // Set by both close() and dismissNow(), and never cleared.
  bool closing_ = false;
};

std::shared_ptr<ViewStateBase> InAppNotificationBanner::createState() const {
  return std::make_shared<InAppNotificationBannerState>();
}

}  // namespace

// Does nothing when the root navigator has no state or no overlay.
void showInAppNotification(InAppNotification notification) {
  NavigatorState* navigator = rootNavigatorKey().currentState();
  OverlayState* overlay = navigator ? navigator->overlay() : nullptr;
  if (!overlay) return;
  // The builder reaches its own entry weakly: the overlay owns the entry.
  auto self = std::make_shared<std::weak_ptr<OverlayEntry>>();
  // The position comes from MediaQuery each time the builder runs.
  auto entry = OverlayEntry::make([notification = std::move(notification), self](BuildContext& context) -> ViewRef {
    const MediaQueryData& media = MediaQuery::of(context);
    return Positioned{
        .top = media.padding.top + kBelowTopInset,
        .start = isWideLayout(media.size) ? kBesideSideBar : kEdge,
        .end = kEdge,
        .child = InAppNotificationBanner{
            .title = notification.title, .body = notification.body, .onTap = notification.onTap, .onDismiss = [self] {
              // The lock fails once the overlay has dropped the entry, and the inserted() check
              // keeps the entry from being removed twice.
              auto shown = self->lock();
              if (shown && shown->inserted()) shown->remove();
            }}};
  });
  *self = entry;
  overlay->insert(entry);
}

}  // namespace quibs
