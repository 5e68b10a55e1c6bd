// toolkit::GlassTabBar: a pill-shaped glass bar of icon tabs, the selected
// one on a lens of tinted glass that slides to a newly selected tab.
//
//   GlassTabBar{.icons = {kFeed, kSearch, kStations, kProfile},
//               .selectedIndex = tab, .onTap = [this](int i) { go(i); }}
//
// It keeps no selection of its own: onTap asks for a tab and the bar shows
// the selectedIndex it is given (none highlighted when out of range).
// Tabs share the width equally, in reading order (right to left in rtl
// text); the bar takes the width it is allowed and `height`.
//
// Mouse: a tap selects; the tab under the mouse is tinted. Keyboard: the
// bar is one stop for Tab; while it has the focus, Left and Right ask for
// the neighbouring tab (mirrored in rtl), Home and End the first and last,
// Enter or Space the selected one again; a ring outlines the lens while
// the focus came from the keyboard. Without onTap it is disabled.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/paint/icon.h"

namespace toolkit {

struct GlassTabBar : StatefulView {
  std::vector<IconData> icons;
  // The tabs' names for assistive technology, in the order of `icons`.
  std::vector<std::string> labels;
  int selectedIndex = 0;
  // Empty: disabled.
  std::function<void(int index)> onTap;
  double height = 64;
  double iconSize = 24;
  // The selected icon; the others at 55 %. Default: the scheme's onSurface.
  std::optional<Color> iconColor;
  // None: those of the glass it sits in, else the theme's.
  std::optional<GlassSettings> settings;
  // Not owned; must outlive the view. Default: its own.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
