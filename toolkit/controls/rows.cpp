// SwitchRow and CheckRow: a titled row with a control at its end, the whole
// row toggling it.
#include <memory>

#include "toolkit/controls/check_row.h"
#include "toolkit/controls/switch_row.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

// With no subtitle, returns the title alone on one ellipsized line. Otherwise it stacks the title
// over a subtitle in the small style and the surface-variant color, and the subtitle has no line
// limit.
ViewRef titled(BuildContext& context, const std::string& title, const std::string& subtitle) {
  const ThemeData& theme = Theme::of(context);
  if (subtitle.empty())
    return Text{.text = title, .style = theme.textTheme.bodyLarge, .maxLines = 1, .overflow = TextOverflow::ellipsis};
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::start,
      .children = {
          Text{.text = title, .style = theme.textTheme.bodyLarge, .maxLines = 1, .overflow = TextOverflow::ellipsis},
          Text{.text = subtitle,
               .style = theme.textTheme.bodySmall.merge({.color = theme.colorScheme.onSurfaceVariant})}}};
}

// The whole row is one node of `role`: the title its name, the subtitle its
// description, checked as `value`; the control at its end is not read
// apart from it.
// Where the control at the end takes the keyboard itself (a switch), the
// row is only a wider target for taps; otherwise Tab reaches the row.
enum class RowKeys { own, control };

// Lays out leading, the titled text and the control in a padded row. It then wraps that row in one
// of three ways, chosen by whether onTap is set and by keys.
ViewRef row(BuildContext& context, const ViewRef& leading, const std::string& title, const std::string& subtitle,
            ViewRef control, const EdgeInsets& padding, SemanticsRole role, bool value, std::function<void()> onTap,
            RowKeys keys) {
  ViewRef content = Padding{
      .padding = padding,
      .child = Row{.spacing = 12,
                   .children = {leading, Expanded{.child = titled(context, title, subtitle)}, std::move(control)}}};
  // enabled and the press action both follow onTap, so a row without a callback reads as disabled.
  const SemanticsProperties semantics{.role = role,
                                      .label = title,
                                      .tooltip = subtitle,
                                      .checked = value,
                                      .enabled = bool(onTap),
                                      .actions = {.onPress = onTap}};
  // Disabled: dimmed to 0.38 opacity with no InkWell, so taps do nothing.
  if (!onTap) {
    return Semantics{
        .properties = semantics, .excludeDescendants = true, .child = Opacity{.opacity = 0.38, .child = content}};
  }
  // The control at the end handles keys itself, so the row adds only the tap target.
  // excludeDescendants still keeps the control's own node from being read apart.
  if (keys == RowKeys::control) {
    return Semantics{
        .properties = semantics, .excludeDescendants = true, .child = InkWell{.onTap = onTap, .child = content}};
  }
  // Tab reaches the row; Enter or Space press it.
  return FocusableControl{.onActivate = onTap,
                          .debugLabel = "row",
                          .builder = [semantics, row = ViewRef(InkWell{.onTap = onTap, .child = content})](
                                         BuildContext&, bool ring) -> ViewRef {
                            return Semantics{.properties = semantics,
                                             .excludeDescendants = true,
                                             .child = FocusRing{.visible = ring, .child = row}};
                          }};
}

// Unchecked, strokes a 2-wide rounded outline. Checked, fills the rounded box and strokes a tick
// over it.
class CheckPainter final : public CustomPainter {
 public:
  CheckPainter(bool checked, Color fill, Color tick, Color border)
      : checked_(checked), fill_(fill), tick_(tick), border_(border) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    // The 1 inset keeps the 2-wide stroke, centered on the edge, inside the box.
    const Rect box = Rect::fromLTWH(1, 1, size.width - 2, size.height - 2);
    const RRect rounded = RRect::fromRectAndRadius(box, Radius::circular(3));
    if (!checked_) {
      canvas.drawRRect(rounded, engine::Paint::stroke(border_, 2));
      return;
    }
    canvas.drawRRect(rounded, engine::Paint::fill(fill_));
    engine::Path mark;
    // Example: in a 20 by 20 box the tick runs from (5, 10.4) through (8.6, 14) to (15.2, 6.4).
    mark.moveTo(size.width * 0.25, size.height * 0.52);
    mark.lineTo(size.width * 0.43, size.height * 0.70);
    mark.lineTo(size.width * 0.76, size.height * 0.32);
    engine::Paint stroke = engine::Paint::stroke(tick_, 2);
    stroke.strokeCap = engine::StrokeCap::round;
    stroke.strokeJoin = engine::StrokeJoin::round;
    canvas.drawPath(mark, stroke);
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& o = static_cast<const CheckPainter&>(old);
    return o.checked_ != checked_ || o.fill_ != fill_ || o.tick_ != tick_ || o.border_ != border_;
  }

 private:
  bool checked_;
  Color fill_;
  Color tick_;
  Color border_;
};

}  // namespace

ViewRef SwitchRow::build(BuildContext& context) const {
  // The caller's switch look is copied, but its value and onChanged are replaced so the switch and
  // the row agree.
  Switch control = toggle;
  control.value = value;
  control.onChanged = onChanged;
  auto changed = onChanged;
  const bool now = value;
  // The callback captures the value at build time and asks for its opposite: when value is true, a
  // tap calls changed(false). An empty onChanged gives a null onTap, which disables the row.
  return row(context, leading, title, subtitle, control, padding, SemanticsRole::switchControl, now,
             changed ? std::function<void()>([changed, now] { changed(!now); }) : nullptr, RowKeys::control);
}

ViewRef CheckRow::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const CheckboxThemeData& look = theme.checkbox;
  ViewRef box =
      SizedBox{.width = 20,
               .height = 20,
               .child = CustomPaint{.painter = std::make_shared<CheckPainter>(
                                        value, activeColor.value_or(look.fillColor.value_or(theme.colorScheme.primary)),
                                        look.checkColor.value_or(Color(0xFFFFFFFF)),
                                        look.borderColor.value_or(theme.colorScheme.onSurfaceVariant))}};
  auto changed = onChanged;
  const bool now = value;
  // The painted box takes no focus, so the row itself is reached by Tab.
  return row(context, leading, title, subtitle, box, padding, SemanticsRole::checkBox, now,
             changed ? std::function<void()>([changed, now] { changed(!now); }) : nullptr, RowKeys::own);
}

}  // namespace toolkit
