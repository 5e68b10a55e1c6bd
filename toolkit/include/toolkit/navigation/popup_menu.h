// toolkit::PopupMenuAnchor: a pop-up menu of actions anchored to a trigger.
//
//   PopupMenuAnchor{
//       .items = {PopupMenuItem{.icon = share, .label = "Share", .onSelected = [this] { share(); }},
//                 PopupMenuItem::divider(),
//                 PopupMenuItem{.icon = trash, .label = "Delete", .onSelected = [this] { remove(); },
//                               .color = Color(0xFFFF3B30)}},
//       .triggerBuilder = [](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
//         return IconButtonLike{.onPressed = toggle};
//       },
//       .width = 220}
//
// - The trigger: `triggerBuilder` gets a toggle (opens the menu when it is
//   closed, closes it when it is open) and wires it to its own taps or
//   keys; or `trigger`, a view that opens the menu when tapped.
// - Open, the menu shows in the root overlay, above every route and sheet.
//   It sits below its anchor (4 px apart), its start edge on the anchor's
//   (the left in left-to-right text, the right in right-to-left text); it
//   goes above the anchor when there is no room below and more above, and
//   is shifted to stay 8 px inside the window on every side (narrower than
//   `width` when the window is). Resizing the window places it again.
// - It is `width` wide, or wider when an item's icon and label need more
//   room on one line; a label that does not fit in the window ends in "…".
// - Items are `itemHeight` high: an icon and a label in the item's colour
//   (a destructive entry in red, say), or the theme's popup text colour.
//   Dividers go between groups; dividers at either end or next to another
//   are left out. Choosing an item closes the menu, then runs its action,
//   once.
// - A press outside the menu closes it (and goes no further). Escape closes
//   it too.
// - Keyboard: the menu takes the focus when it opens; Up/Down (Tab and
//   Shift+Tab too) move the highlight, wrapping around, Home/End go to the
//   ends, Enter or Space choose the highlighted item. When it closes, the
//   focus goes back to the node that had it before (the trigger, when the
//   keyboard opened it). The mouse highlights the item under it.
// - The surface: `surfaceBuilder` wraps the column of items (a glass look);
//   by default a PopupMenuSurface (the theme's popup colour, radius 16, an
//   elevation shadow).
// - Without an overlay above (no navigator) the menu does not open.
//   A GlobalKey<PopupMenuAnchorState> reaches open(), close() and isOpen().
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/paragraph_style.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/icon.h"

namespace toolkit {

class OverlayEntry;
struct PopupMenuLook;

enum class PopupMenuItemKind { action, divider };

struct PopupMenuItem {
  std::optional<IconData> icon;
  std::string label;
  std::function<void()> onSelected;
  // The icon and the label; default: the theme's popupMenu text colour.
  std::optional<Color> color;
  PopupMenuItemKind kind = PopupMenuItemKind::action;

  static PopupMenuItem divider() { return PopupMenuItem{.kind = PopupMenuItemKind::divider}; }
};

struct PopupMenuAnchor : StatefulView {
  std::vector<PopupMenuItem> items;
  // One of these two.
  std::function<ViewRef(BuildContext&, const std::function<void()>& toggle)> triggerBuilder;
  ViewRef trigger;
  double width = 220;
  double itemHeight = 44;
  double iconSize = 18;
  // Wraps the column of items; default: PopupMenuSurface.
  std::function<ViewRef(BuildContext&, ViewRef items)> surfaceBuilder;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class PopupMenuAnchorState final : public ViewState<PopupMenuAnchor> {
 public:
  PopupMenuAnchorState();
  ~PopupMenuAnchorState() override;

  [[nodiscard]] bool isOpen() const;
  void open();
  void close();
  void toggle();
  // The highlighted item (an index into the view's items), if any.
  [[nodiscard]] std::optional<std::size_t> highlighted() const { return highlighted_; }

 protected:
  void didUpdateView(const PopupMenuAnchor& old) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  enum class Refocus { previous, none };
  void dismiss(Refocus refocus);
  void choose(std::size_t index);
  void highlight(std::optional<std::size_t> index);
  void moveHighlight(int step);
  KeyEventResult key(const KeyEvent& event);
  std::optional<Rect> anchorRect() const;
  ViewRef buildMenu(BuildContext& context);

  std::shared_ptr<OverlayEntry> entry_;
  FocusNode menuFocus_{"PopupMenu"};
  FocusNode* previousFocus_ = nullptr;
  std::weak_ptr<void> previousAlive_;
  std::optional<std::size_t> highlighted_;
  // What the menu is drawn with: the anchor's, not the overlay's.
  std::shared_ptr<const PopupMenuLook> look_;
};

// Where a menu of `menu` size goes for an anchor at `anchor` (both in
// window coordinates) in a window of `window` size: below the anchor
// `gap` apart (above when it does not fit below and fits, or has more
// room, above), its start edge on the anchor's, then shifted to keep
// `margin` from every window edge.
[[nodiscard]] Offset popupMenuPosition(const Rect& anchor, Size menu, Size window, engine::TextDirection direction,
                                       double gap = 4, double margin = 8);

}  // namespace toolkit
