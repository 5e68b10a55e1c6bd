/*
 * Shows a modal yes-or-no dialog and turns its result into a bool. showConfirmation pushes a
 * dialog route on the root navigator. confirmationDialog builds the card from the options, falling
 * back to the localized message and confirm text. Each DialogButton pops the route with its own
 * value. A route that closes without a pop value gives an empty result, and that maps to false.
 */
#include "kit/confirm.h"

#include <functional>

#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/fitted_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// One of the dialog's two buttons.
struct DialogButton : StatelessView {
  std::string label;
  Color fill;
  Color textColor;
  std::function<void()> action;
  Key key;

  // Both the box and the button's minimum height are 48, so the two buttons in the row are the
  // same height however long either label is.
  ViewRef build(BuildContext&) const {
    return SizedBox{
        .height = 48,
        .child = TextButton{
            .onPressed = action,
            .foregroundColor = textColor,
            .backgroundColor = fill,
            .borderRadius = AppStyle::borderM,
            .padding = EdgeInsets::symmetric(8, 4),
            .minHeight = 48,
            // A label longer than the half-width button
            // ("Delete Account") wraps, and shrinks when its
            // lines are more than the button's height holds.
            .child = LayoutBuilder{.builder = [label = label, textColor = textColor](
                                                  BuildContext&, const BoxConstraints& constraints) {
              // The label is laid out at exactly the width the button offers
              // (constraints.maxWidth), so it wraps there. scaleDown then shrinks the wrapped
              // block only when it is taller than the space left, and never enlarges a short one.
              // label and textColor are captured by copy, so the builder does not refer back to
              // this view object.
              return FittedBox{
                  .fit = BoxFit::scaleDown,
                  .child = SizedBox{
                      .width = constraints.maxWidth,
                      .child = Text{
                          .text = label,
                          .style = {.color = textColor, .fontSize = 16, .fontWeight = FontWeight::w600, .height = 1.1},
                          .textAlign = TextAlign::center}}};
            }}}};
  }
};

// The column is only as tall as its content and stretches its children to the card's width. The
// two Expanded buttons split that width equally after the 12 px gap, with Cancel first in the row.
ViewRef confirmationDialog(BuildContext& context, const ConfirmationOptions& options) {
  const S& s = S::of(context);
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const Color ink = scheme.secondary;
  const Color page = scheme.primary;
  // Looked up once with the dialog's context and captured by reference in both button actions.
  // Those actions therefore rely on this navigator state still existing when a button is pressed.
  NavigatorState& navigator = Navigator::of(context);
  return Dialog{.backgroundColor = page,
                .elevation = 0,
                .borderRadius = BorderRadius::circular(24),
                .insetPadding = EdgeInsets::symmetric(40, 24),
                .constraints = BoxConstraints{.maxWidth = 320},
                .child = Padding{.padding = EdgeInsets{.left = 24, .top = 28, .right = 24, .bottom = 20},
                                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                 .spacing = 24,
                                                 .children = {
                                                     Text{.text = options.message.value_or(s.action_cannot_be_undone()),
                                                          .style = {.color = ink, .fontSize = 15, .height = 1.4},
                                                          .textAlign = TextAlign::center},
                                                     Row{.spacing = 12,
                                                         .children =
                                                             {
                                                                 Expanded{.child = DialogButton{.label = s.cancel(),
                                                                                                .fill = ink
                                                                                                            .withOpacity(
                                                                                                                0.08),
                                                                                                .textColor = ink,
                                                                                                .action =
                                                                                                    [&navigator] {
                                                                                                      // Cancel pops with an explicit false, so its answer
                                                                                                      // matches a dismissal by the barrier or Escape.
                                                                                                      navigator.pop(
                                                                                                          false);
                                                                                                    }}},
                                                                 Expanded{
                                                                     .child =
                                                                         DialogButton{.label = options
                                                                                                   .confirmText.value_or(s.delete_()),
                                                                                      .fill = ink,
                                                                                      .textColor = page,
                                                                                      .action =
                                                                                          [&navigator] {
                                                                                            // The only place that pops true, so the confirm
                                                                                            // button is the only way to get a true answer.
                                                                                            navigator.pop(true);
                                                                                          }}},
                                                             }},
                                                 }}}};
}

}  // namespace

// options is captured by value, so each rebuild of the dialog uses its own copy. The dialog goes
// on the root navigator, so it covers nested navigators too.
engine::Future<bool> showConfirmation(BuildContext& context, ConfirmationOptions options) {
  auto shown = showDialog<bool>(
      context, [options](BuildContext& inner) { return confirmationDialog(inner, options); },
      DialogOptions{.barrierColor = Color(0xFF000000).withOpacity(0.55), .navigator = NavigatorScope::root});
  // The route's result is optional: pop(true) gives true and pop(false) gives false. A close with
  // no pop value gives nothing, which value_or turns into false.
  const std::optional<bool> answer = co_await shown;
  co_return answer.value_or(false);
}

}  // namespace quibs
