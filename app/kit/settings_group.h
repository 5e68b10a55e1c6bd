// Grouped settings rows: the settings screen, the profile editor and the
// create screen list their options this way.
//
//   SettingsGroup{.title = s.playback(), .children = {
//       SettingsRow{.icon = AppIcons::speed, .label = s.speed(), .value = "1.25×", .onTap = pickSpeed},
//       SettingsToggleRow{.icon = AppIcons::autoplay, .label = s.autoplay(), .value = autoplay,
//                         .onChanged = [this](bool on) { setAutoplay(on); }}}}
//
// SettingsGroup: a column aligned to the start: the title (when given) in
// upper case, in the theme's small label style, muted, letter spacing 0.6;
// below it a LiquidGlass with corners AppStyle::borderL (16), regular, not
// opaque, holding the children in a column, with a hairline between every
// two (0.5 thick, the ink at 0.08, starting 58 from the start edge: under
// the labels, not the badges). One child: no hairline.
//
// SettingsCaption: a group's title as above, 8 px above what it heads (the
// profile editor's field captions too).
//
// SettingsRow: the whole row has a press ripple and runs onTap; it is
// focusable (Tab) and Enter or Space run it. From the start: the icon on a
// 30 × 30 badge (the ink at 0.12 behind an 18 px ink glyph, corners 8), the
// label (ink, 16 px, one line with an ellipsis, taking the free width), the
// value when given (ink at 0.6, 14 px), and a forward chevron (20 px, ink
// at 0.4) that points left in right-to-left languages. A destructive row
// draws its badge and label in kDestructiveRed (menus.h) instead of the ink.
//
// SettingsToggleRow: the badge and label as above (with a hint below the
// label when given), then the glass kit's
// switch (58 × 26; the track the page colour when off and the ink at 0.8
// when on, the thumb white). A tap anywhere on the row, or on the switch,
// calls onChanged with the opposite of `value`; the switch is the row's
// keyboard stop (Tab), Enter or Space flip it. The row keeps no state: the
// caller stores the new value and rebuilds the row with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct SettingsGroup : toolkit::StatelessView {
  std::optional<std::string> title;
  // Normally SettingsRow and SettingsToggleRow.
  std::vector<toolkit::ViewRef> children;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct SettingsCaption : toolkit::StatelessView {
  std::string text;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct SettingsRow : toolkit::StatelessView {
  toolkit::IconData icon;
  std::string label;
  // The current value, shown before the chevron.
  std::optional<std::string> value;
  // Opens a chooser, a sheet or a screen.
  std::function<void()> onTap;
  // Signs out, deletes: drawn in the destructive red.
  bool destructive = false;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct SettingsToggleRow : toolkit::StatelessView {
  toolkit::IconData icon;
  std::string label;
  // Below the label, 12 px, the ink at 0.6, wrapping.
  std::optional<std::string> hint;
  bool value = false;
  // Called with the wanted new state.
  std::function<void(bool)> onChanged;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
