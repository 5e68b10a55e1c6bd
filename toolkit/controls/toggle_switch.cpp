/*
 * Builds an on/off switch: a rounded track whose color animates, and a circular thumb that slides
 * left or right through AnimatedAlign, both over kToggleDuration. Colors come from the view's own
 * overrides, then the switch theme, then the color scheme. Without onChanged it returns semantics
 * over a dimmed, non-interactive look. Otherwise tap, horizontal drag, keyboard activation and the
 * semantics press action each call onChanged with the new value, and a FocusableControl draws the
 * focus ring.
 */
#include "toolkit/controls/toggle_switch.h"

#include <algorithm>
#include <memory>

#include "toolkit/animation/animated_align.h"
#include "toolkit/animation/animated_container.h"
#include "toolkit/animation/curves.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {
constexpr auto kToggleDuration = std::chrono::milliseconds(200);
}  // namespace

ViewRef Switch::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const SwitchThemeData& colors = theme.switchTheme;
  // Track color priority: the view's active or inactive color, then the theme's trackOn or
  // trackOff, then primary or outlineVariant from the color scheme.
  const Color track = value ? activeTrackColor.value_or(colors.trackOn.value_or(theme.colorScheme.primary))
                            : inactiveTrackColor.value_or(colors.trackOff.value_or(theme.colorScheme.outlineVariant));
  const Color thumbFill = thumbColor.value_or((value ? colors.thumbOn : colors.thumbOff).value_or(Color(0xFFFFFFFF)));
  // Inset is 12% of the height but at least 2: height 40 gives inset 4.8 and a thumb of 30.4;
  // height 10 gives inset 2 and a thumb of 6.
  const double inset = std::max(2.0, height * 0.12);
  // Clamped so a height under 4 yields a zero-sized thumb instead of a negative size.
  const double thumb = std::max(0.0, height - 2 * inset);
  const bool on = value;
  auto changed = onChanged;
  ViewRef look = AnimatedContainer{
      .padding = EdgeInsets::all(inset),
      .decoration = BoxDecoration{.color = track, .borderRadius = BorderRadius::circular(height / 2)},
      .width = width,
      .height = height,
      .duration = kToggleDuration,
      .curve = Curves::easeInOut,
      .child = AnimatedAlign{
          .alignment = on ? Alignment::centerRight() : Alignment::centerLeft(),
          .duration = kToggleDuration,
          .curve = Curves::easeInOut,
          .child =
              SizedBox{.width = thumb,
                       .height = thumb,
                       .child = DecoratedBox{
                           .decoration = BoxDecoration{
                               .color = thumbFill,
                               .boxShadow = {BoxShadow{.color = Color(0x33000000), .offset = {0, 1}, .blurRadius = 2}},
                               .shape = BoxShape::circle}}}}};
  // Reported as enabled exactly when an onChanged callback is present.
  SemanticsProperties semantics{.role = SemanticsRole::switchControl, .checked = on, .enabled = bool(changed)};
  if (changed) semantics.actions.onPress = [changed, on] { changed(!on); };
  // The disabled branch has no gesture detector and no FocusableControl, so it takes no taps and
  // no keyboard focus.
  if (!changed) return Semantics{.properties = semantics, .child = Opacity{.opacity = 0.38, .child = look}};
  // A drag decides once, at its end, by where it went.
  auto moved = std::make_shared<double>(0);
  ViewRef control = GestureDetector{
      .onTap = [changed, on] { changed(!on); },
      .onHorizontalDragStart = [moved](const DragStartDetails&) { *moved = 0; },
      .onHorizontalDragUpdate = [moved](const DragUpdateDetails& d) { *moved += d.primaryDelta.value_or(0); },
      .onHorizontalDragEnd =
          [changed, on, moved](const DragEndDetails&) {
            // Only a drag toward the other side changes the value: a net +12 while off calls
            // changed(true); a rightward drag while already on, or zero net movement, does
            // nothing.
            if (*moved > 0 && !on) changed(true);
            if (*moved < 0 && on) changed(false);
          },
      .behavior = HitTestBehavior::opaque,
      .child = look};
  // Tab reaches it; Enter or Space turn it.
  return FocusableControl{
      .onActivate = [changed, on] { changed(!on); },
      .debugLabel = "switch",
      .builder = [semantics = std::move(semantics), control = std::move(control),
                  radius = BorderRadius::circular(height / 2)](BuildContext&, bool ring) -> ViewRef {
        // Semantics is built inside the focus builder here, so the ring and the semantics node
        // rebuild together on focus changes.
        return Semantics{.properties = semantics,
                         .child = FocusRing{.visible = ring, .borderRadius = radius, .child = control}};
      }};
}

}  // namespace toolkit
