/*
 * Builds the home feed's mode pill from FeedModeController and the watched AuthState. Each build
 * recomputes eligibility (signed in and hasSubscriptions) and keeps it in eligible_, which the
 * mode listener checks so that a mode change rebuilds only while the menu is offered. When
 * eligible, an AppContextMenu lists kModes, with a TextButton around the arrowed pill as its
 * trigger. When not eligible, the view is a zero-size box, or with alwaysShow a plain pill
 * labelled with the mixed mode. The static eligible and label helpers are what build uses.
 */
#include "feed/feed_mode_pill.h"

#include <functional>
#include <vector>

#include "engine/async/future.h"
#include "kit/glass.h"
#include "kit/menus.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/session/auth_state.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/fitted_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// The pill's height; half of it is the corner radius, so 36 gives 18 and the ends are fully round.
constexpr double kHeight = 36;
constexpr double kMenuWidth = 240;
const BorderRadius kRound = BorderRadius::circular(kHeight / 2);

// The menu lists the modes in this order, which is the enum's order.
constexpr FeedMode kModes[] = {FeedMode::mixed, FeedMode::subscriptions, FeedMode::recommendations};

// The switch covers each FeedMode; the trailing return only satisfies the compiler.
IconData iconOf(FeedMode mode) {
  switch (mode) {
    case FeedMode::mixed:
      return AppIcons::dynamic_feed;
    case FeedMode::subscriptions:
      return AppIcons::subscriptions;
    case FeedMode::recommendations:
      return AppIcons::auto_awesome;
  }
  return AppIcons::dynamic_feed;  // not reached
}

// Keeps eligible_ from the last build so the listeners can decide whether a change needs a
// rebuild.
class FeedModePillState final : public ViewState<FeedModePill> {
 public:
  void initState() override {
    FeedModeController& modes = read<FeedModeController>(context());
    // Eligibility depends on hasSubscriptions, so every change rebuilds whatever was shown before.
    listenTo(modes.hasSubscriptions, [this] { setState(); });
    // The label follows the mode only while the menu is offered.
    listenTo(modes.mode, [this] {
      // When not eligible the label is always the mixed one, so a mode change alone cannot alter
      // it.
      if (eligible_) setState();
    });
  }

  ViewRef build(BuildContext& context) override {
    const AuthState& auth = watch<AuthState>(context);
    // Recorded on each build, including sign-in and sign-out, because the mode listener reads it
    // between builds.
    eligible_ = FeedModePill::eligible(auth, read<FeedModeController>(context));
    const S& s = S::of(context);
    if (eligible_) return menu(s);
    // Not eligible and not forced: nothing takes space.
    if (!view().alwaysShow) return SizedBox::shrink();
    // No button wraps this pill, so it takes no tap and shows no arrow.
    return pill(context, FeedModePill::label(s, FeedMode::mixed), ArrowShown::no);
  }

 private:
  enum class ArrowShown { no, yes };

  ViewRef menu(const S& s) {
    // Each action's closure keeps this pointer and calls set on it when tapped.
    FeedModeController* modes = &read<FeedModeController>(context());
    // The present mode's row shows a check mark in place of its own icon.
    const FeedMode current = modes->mode.value();
    std::vector<AppMenuAction> actions;
    for (FeedMode mode : kModes) {
      actions.push_back({.label = FeedModePill::label(s, mode),
                         .icon = mode == current ? AppIcons::check : iconOf(mode),
                         .onTap = [modes, mode] { engine::unawaited(modes->set(mode)); }});
    }
    // Copied into the trigger closure, so the trigger shows the label of the mode current at this
    // build.
    const std::string label = FeedModePill::label(s, current);
    return AppContextMenu{
        .actions = std::move(actions),
        .triggerBuilder = [label](BuildContext& context, const std::function<void()>& toggle) -> ViewRef {
          // Zero padding and a minimum height of kHeight make the button exactly the pill's size;
          // toggle opens or closes the menu.
          return TextButton{.onPressed = toggle,
                            .foregroundColor = Theme::of(context).colorScheme.secondary,
                            .borderRadius = kRound,
                            .padding = EdgeInsets::all(0),
                            .minHeight = kHeight,
                            .child = pill(context, label, ArrowShown::yes),
                            .key = probeKey("feed_mode.pill")};
        },
        .width = kMenuWidth};
  }

  // The glass pill with the label and, when the menu is offered, the arrow.
  static ViewRef pill(BuildContext& context, const std::string& label, ArrowShown arrow) {
    // The same secondary colour tints the label and the arrow.
    const Color ink = Theme::of(context).colorScheme.secondary;
    // Flexible with a scaleDown FittedBox shrinks a long label to fit a narrow row rather than
    // letting it overflow.
    std::vector<ViewRef> content = {Flexible{
        .child = FittedBox{.fit = BoxFit::scaleDown,
                           .child = Text{.text = label,
                                         .style = {.color = ink, .fontSize = 14, .fontWeight = FontWeight::w600},
                                         .maxLines = 1,
                                         .softWrap = false}}}};
    // The arrow appears only on the menu trigger.
    if (arrow == ArrowShown::yes) content.push_back(Icon{.icon = AppIcons::expand_more, .size = 18, .color = ink});
    // The probe key "feed_mode.pill" sits on the button when a menu is offered and on the glass
    // otherwise, so exactly one view carries it.
    return LiquidGlass{
        .borderRadius = kRound,
        .variant = GlassVariant::clear,
        .child =
            SizedBox{
                .height = kHeight,
                .child =
                    Padding{
                        .padding = EdgeInsetsDirectional{.start = 14, .end = arrow == ArrowShown::yes ? 8.0 : 14.0},
                        .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = 2, .children = std::move(content)}}},
        .key = arrow == ArrowShown::yes ? Key() : probeKey("feed_mode.pill")};
  }

  // Set by build and read by the mode listener.
  bool eligible_ = false;
};

}  // namespace

// Both conditions are needed; a signed-out user never gets the menu, even with a stale true
// hasSubscriptions.
bool FeedModePill::eligible(const AuthState& auth, const FeedModeController& modes) {
  return auth.isLoggedIn() && modes.hasSubscriptions.value();
}

// Each mode maps to its own localized string; the trailing return is only there for the compiler.
std::string FeedModePill::label(const S& s, FeedMode mode) {
  switch (mode) {
    case FeedMode::mixed:
      return s.feed_mode_mixed();
    case FeedMode::subscriptions:
      return s.feed_mode_subscriptions();
    case FeedMode::recommendations:
      return s.feed_mode_recommendations();
  }
  return s.feed_mode_mixed();  // not reached
}

// Each FeedModePill gets a fresh state object.
std::shared_ptr<ViewStateBase> FeedModePill::createState() const { return std::make_shared<FeedModePillState>(); }

}  // namespace quibs
