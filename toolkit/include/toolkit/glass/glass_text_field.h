// toolkit::GlassTextField: a one-line text field on glass (a search
// field): a leading icon, the hint while empty, and a clear button while
// there is text.
//
//   GlassTextField{.controller = &query_, .hint = "Search",
//                  .onChanged = [this](const std::string& q) { search(q); }}
//
// The field is the toolkit's TextField (keys, selection, clipboard, input
// method) without a fill or outline of its own, on a GlassContainer of
// `shape` (settings as a container's: given ones win, else inherited, else
// the theme's). A ring outlines the glass while the field has the focus and
// the window shows focus rings (FocusManager::focusShown).
// The clear button (a click or tap) and Escape (while focused, with text)
// empty the field, call onChanged with "" and keep the focus; Escape on an
// empty field goes on to whatever handles it above (closing a sheet).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/glass/glass_shape.h"
#include "toolkit/paint/icon.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

struct GlassTextField : StatefulView {
  // Not owned; the field's own when null.
  TextEditingController* controller = nullptr;
  // Not owned; the field's own when null.
  FocusNode* focusNode = nullptr;
  std::string hint;
  // Before the text; none: no icon. Default: a magnifier.
  std::optional<IconData> leadingIcon = IconData{0xe8b6};
  GlassShape shape = GlassShape::superellipse(12);
  // None: those of the glass it sits in, else the theme's.
  std::optional<GlassSettings> settings;
  // Merged over the DefaultTextStyle.
  TextStyle style;
  TextInputAction textInputAction = TextInputAction::search;
  bool autofocus = false;
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmitted;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
