/*
 * Builds PrimaryButton as a full-width TextButton of fixed height. Its content is a spinner while
 * busy, otherwise the label, with an optional icon placed in a row before the label. enabled()
 * decides whether onPressed reaches the TextButton. A missing handler switches the button to its
 * disabled colours, so busy and handler-less buttons look the same.
 */
#include "kit/buttons/primary.h"

#include "kit/theme/style.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

constexpr double kHeight = 56;
constexpr double kSpinnerSize = 24;
constexpr double kIconSize = 20;
constexpr double kIconGap = 8;

}  // namespace

ViewRef PrimaryButton::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // One muted colour serves both the spinner and the disabled foreground, so busy content matches
  // the disabled button around it.
  const Color muted = scheme.onSurfaceVariant;
  // The spinner replaces the label entirely while busy. The label is centred so that a wrapped
  // label stays centred on each line.
  ViewRef content = busy ? ViewRef(SizedBox{.width = kSpinnerSize,
                                            .height = kSpinnerSize,
                                            .child = CircularProgressIndicator{.color = muted, .strokeWidth = 2.5}})
                         : ViewRef(Text{.text = label,
                                        .style = {.fontSize = 16, .fontWeight = FontWeight::w600},
                                        .textAlign = TextAlign::center});
  // The icon joins only the label, never the spinner. Flexible lets a long label shrink beside the
  // 20 px icon inside a row sized to its content.
  if (!busy && icon) {
    content = Row{.mainAxisSize = MainAxisSize::min,
                  .spacing = kIconGap,
                  .children = {Icon{.icon = *icon, .size = kIconSize}, Flexible{.child = content}}};
  }
  // kInfinity takes the whole bounded width given. Passing nullptr when enabled() is false
  // disables the TextButton, so a busy button ignores taps even with onPressed set and shows
  // tertiaryContainer behind muted content.
  return SizedBox{.width = kInfinity,
                  .height = kHeight,
                  .child = TextButton{.onPressed = enabled() ? onPressed : nullptr,
                                      .foregroundColor = scheme.primary,
                                      .backgroundColor = scheme.secondary,
                                      .disabledForegroundColor = muted,
                                      .disabledBackgroundColor = scheme.tertiaryContainer,
                                      .borderRadius = AppStyle::borderM,
                                      .padding = EdgeInsets::symmetric(16, 0),
                                      .minHeight = kHeight,
                                      .child = content}};
}

}  // namespace quibs
