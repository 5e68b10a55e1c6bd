/*
 * Shows a menu of action items and dividers in the root overlay, placed beside the widget that
 * opens it. PopupMenuAnchorState builds the trigger. On open it inserts an overlay entry holding a
 * full-window press catcher and a RenderMenuPlacement. That box reads the anchor's global
 * rectangle at each layout through a shared callback. Each build stores the anchor's theme and
 * direction in look_, which the entry's builder needs. highlighted_ holds the hovered or
 * keyboard-selected item. choose and close both end in dismiss, which removes the entry and can
 * give focus back to whatever held it before the menu opened.
 */
#include "toolkit/navigation/popup_menu.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "toolkit/controls/divider.h"
#include "toolkit/core/render_view.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/listener.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/navigation/popup_menu_surface.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

// What the open menu is drawn with, taken from the anchor's place in the
// tree (the overlay may sit under another theme or direction).
struct PopupMenuLook {
  ThemeData theme;
  TextDirection direction = TextDirection::ltr;
};

namespace {

// kMargin keeps the menu this far inside every window edge and also shrinks its layout
// constraints; kGap separates it from the anchor.
constexpr double kMargin = 8;
constexpr double kGap = 4;
constexpr double kDividerSpace = 9;
constexpr double kVerticalPadding = 6;
// The highlight fill's alpha is the ink's own alpha times this, so opaque ink gives an 8% tint.
constexpr double kHighlightOpacity = 0.08;
// An item's row: its sides, and the space between its icon and label.
constexpr double kItemSide = 16;
constexpr double kIconGap = 12;

using AnchorSource = std::function<std::optional<Rect>()>;

// Lays the menu out within the overlay (less the margin) and places it by
// its anchor, which it reads at layout time, so a resized window places
// the menu again by where the anchor is now.
class RenderMenuPlacement final : public SingleChildRenderBox {
 public:
  RenderMenuPlacement(std::shared_ptr<const AnchorSource> anchor, TextDirection direction)
      : anchor_(std::move(anchor)), direction_(direction) {}

  void setAnchor(std::shared_ptr<const AnchorSource> anchor) {
    // The comparison is by pointer. Each open makes one AnchorSource, and every rebuild of the
    // entry passes that same one back, so a rebuild alone causes no relayout.
    if (anchor_ == anchor) return;
    anchor_ = std::move(anchor);
    markNeedsLayout();
  }
  void setTextDirection(TextDirection direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    markNeedsLayout();
  }
  const char* debugName() const override { return "RenderMenuPlacement"; }

 protected:
  void performLayout() override {
    const BoxConstraints& c = constraints();
    // The box takes the largest size allowed, the whole overlay, so the window's size drives
    // placement.
    setSize(c.biggest());
    RenderBox* menu = child();
    if (!menu) return;
    // The menu gets loose constraints: the window less the margin on each side, floored at zero. A
    // 300x200 window allows up to 284x184.
    menu->layout(
        BoxConstraints{0, std::max(0.0, size().width - 2 * kMargin), 0, std::max(0.0, size().height - 2 * kMargin)},
        ParentUsesSize::yes);
    // If the anchor can't be read (unmounted, unsized or detached), last_ is kept, and the menu
    // stays where the anchor was last seen.
    if (anchor_ && *anchor_) {
      if (const std::optional<Rect> global = (*anchor_)()) {
        // Only the corner is converted to local space; the size is carried over from the global
        // rectangle.
        const Offset topLeft = globalToLocal(global->topLeft());
        last_ = Rect::fromOffsetSize(topLeft, global->size());
      }
    }
    menu->parentData()->offset = popupMenuPosition(last_, menu->size(), size(), direction_, kGap, kMargin);
  }
  // The box itself is never hit, so presses outside the menu fall through to the Listener beneath
  // it in the Stack.
  bool hitTestSelf(Offset) override { return false; }

 private:
  std::shared_ptr<const AnchorSource> anchor_;
  TextDirection direction_;
  // Where the anchor was last seen (it may go before the menu does).
  Rect last_;
};

struct MenuPlacement : RenderView {
  std::shared_ptr<const AnchorSource> anchor;
  TextDirection textDirection = TextDirection::ltr;
  ViewRef child;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderMenuPlacement>(anchor, textDirection);
  }
  void updateRenderBox(BuildContext&, RenderMenuPlacement& box) const {
    box.setAnchor(anchor);
    box.setTextDirection(textDirection);
  }
};

bool isAction(const PopupMenuItem& item) { return item.kind == PopupMenuItemKind::action; }

// The items shown: dividers only between actions, one at a time.
std::vector<std::size_t> shownItems(const std::vector<PopupMenuItem>& items) {
  // Leading dividers are dropped because nothing is shown yet. A run of dividers keeps only the
  // one just before the next action (i - 1), and trailing ones are never pushed. Kinds [divider,
  // A, divider, divider, B, divider] give {1, 3, 4}.
  std::vector<std::size_t> shown;
  bool dividerPending = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!isAction(items[i])) {
      dividerPending = !shown.empty();
      continue;
    }
    if (dividerPending) shown.push_back(i - 1);
    dividerPending = false;
    shown.push_back(i);
  }
  return shown;
}

bool isPressKey(const KeyEvent& event) {
  return event.key == Keys::enter || event.key == Keys::numpadEnter || event.key == Keys::space;
}

// The least whole width at which `label` stays on one line: its widest line
// laid out without a limit can fall a little short of that (seen with
// Japanese labels, which then broke onto a second line, cut to "…").
double oneLineWidth(BuildContext& context, const std::string& label, const TextStyle& style) {
  double width = measureText(context, label, style, kInfinity, 1).size.width;
  // The search is capped at one font size past the natural width (14 when unset), so a label that
  // never fits stops growing there.
  const double most = width + style.fontSize.value_or(14);
  while (width < most && measureText(context, label, style, width, 1).didExceedMaxLines) ++width;
  return width;
}

// `width`, or more when an item's icon and label need more room on one line
// (the placement keeps the menu inside the window, where a label too long
// for it ends in an ellipsis).
double widthToFit(BuildContext& context, const PopupMenuAnchor& menu, const TextStyle& labelStyle) {
  // The anchor's width is a floor; labels can only widen the menu.
  double widest = menu.width;
  for (const PopupMenuItem& item : menu.items) {
    if (!isAction(item)) continue;
    const double icon = item.icon ? menu.iconSize + kIconGap : 0;
    // Row width is both side paddings, plus the icon and its gap when there is an icon, plus the
    // label. With iconSize 24 and an 80-wide label: 32 + 36 + 80 = 148.
    widest = std::max(widest, 2 * kItemSide + icon + oneLineWidth(context, item.label, labelStyle));
  }
  return widest;
}

}  // namespace

Offset popupMenuPosition(const Rect& anchor, Size menu, Size window, TextDirection direction, double gap,
                         double margin) {
  // Room below is from the anchor's bottom plus the gap down to the margin. Room above is from the
  // anchor's top less the gap up to the margin.
  const double below = window.height - margin - (anchor.bottom + gap);
  const double above = anchor.top - gap - margin;
  const bool fitsBelow = menu.height <= below;
  // The menu goes above only when it doesn't fit below and either fits above or has more room
  // there. With window height 600, margin 8, gap 4, anchor 470 to 500 and a menu 200 tall: below =
  // 88, above = 458, so y = 470 - 4 - 200 = 266.
  const bool goAbove = !fitsBelow && (menu.height <= above || above > below);
  double y = goAbove ? anchor.top - gap - menu.height : anchor.bottom + gap;
  // In right-to-left text, the menu's right edge lines up with the anchor's right edge.
  double x = direction == TextDirection::rtl ? anchor.right - menu.width : anchor.left;
  // Inside the window, the top and start edges winning when it is too small.
  y = std::max(margin, std::min(y, window.height - margin - menu.height));
  x = std::min(x, window.width - margin - menu.width);
  x = std::max(margin, x);
  // The max above pinned a too-wide menu's left edge to the margin. In right-to-left text the
  // right edge is pinned instead, so the start side stays visible.
  if (direction == TextDirection::rtl && menu.width + 2 * margin > window.width) {
    x = window.width - margin - menu.width;
  }
  return {x, y};
}

std::shared_ptr<ViewStateBase> PopupMenuAnchor::createState() const { return std::make_shared<PopupMenuAnchorState>(); }

PopupMenuAnchorState::PopupMenuAnchorState() = default;

PopupMenuAnchorState::~PopupMenuAnchorState() = default;

// An entry counts only while it is inserted; entry_ alone doesn't mean open.
bool PopupMenuAnchorState::isOpen() const { return entry_ && entry_->inserted(); }

void PopupMenuAnchorState::toggle() {
  if (isOpen()) {
    close();
  } else {
    open();
  }
}

void PopupMenuAnchorState::open() {
  // Opening does nothing if already open or unmounted. Without a root overlay it also does
  // nothing, and focus is left untouched.
  if (isOpen() || !mounted()) return;
  OverlayState* overlay = Overlay::maybeOf(context(), OverlayScope::root);
  if (!overlay) return;
  previousFocus_ = FocusManager::instance().primaryFocus();
  // A weak token stored next to the raw pointer lets dismiss tell whether that node has since died
  // before refocusing it.
  previousAlive_ = previousFocus_ ? previousFocus_->aliveToken() : std::weak_ptr<void>();
  highlighted_.reset();
  std::weak_ptr<ViewStateBase> weak = weak_from_this();
  // The source holds only a weak pointer, so the overlay doesn't keep this state alive. Once the
  // anchor is unmounted the source yields nullopt, and placement keeps last_.
  auto anchor = std::make_shared<const AnchorSource>([weak]() -> std::optional<Rect> {
    auto self = std::static_pointer_cast<PopupMenuAnchorState>(weak.lock());
    return self && self->mounted() ? self->anchorRect() : std::nullopt;
  });
  entry_ = OverlayEntry::make([weak, anchor](BuildContext& context) -> ViewRef {
    auto self = std::static_pointer_cast<PopupMenuAnchorState>(weak.lock());
    // Until build has set look_, or after the state is gone, the entry shows nothing.
    if (!self || !self->mounted() || !self->look_) return ViewRef();
    // A press anywhere else closes the menu and goes no further.
    // A menu over the window: nothing under it is read while it is open.
    return Semantics{
        .blockEarlier = true,
        .child = Stack{.fit = StackFit::expand,
                       .children = {Listener{.onPointerDown =
                                                 [weak](const PointerEvent&) {
                                                   auto menu =
                                                       std::static_pointer_cast<PopupMenuAnchorState>(weak.lock());
                                                   if (menu && menu->mounted()) menu->close();
                                                 },
                                             .behavior = HitTestBehavior::opaque},
                                    MenuPlacement{.anchor = anchor,
                                                  .textDirection = self->look_->direction,
                                                  .child = self->buildMenu(context)}}}};
  });
  overlay->insert(entry_);
  // Focus moves to menuFocus_ at once. buildMenu hands that node to the menu's Focus, so key
  // events reach key().
  menuFocus_.requestFocus();
  // The rebuild flips the trigger's expanded state.
  setState();
}

void PopupMenuAnchorState::close() {
  if (!isOpen()) return;
  // Closing returns focus to the previous node; dispose passes Refocus::none instead.
  dismiss(Refocus::previous);
  setState();
}

void PopupMenuAnchorState::dismiss(Refocus refocus) {
  if (!entry_) return;
  // entry_ is moved out before remove, so isOpen is already false while removal runs and
  // afterwards.
  std::shared_ptr<OverlayEntry> entry = std::move(entry_);
  entry->remove();
  highlighted_.reset();
  // Focus is touched only if the menu held it. If the user had already moved it elsewhere, it
  // stays there.
  const bool hadFocus = menuFocus_.hasFocus();
  // The raw previousFocus_ is used only while its token is alive.
  FocusNode* previous = previousAlive_.expired() ? nullptr : previousFocus_;
  previousFocus_ = nullptr;
  previousAlive_.reset();
  if (hadFocus) {
    // When refocus is none, or the previous node can't take focus, the menu's node just gives
    // focus up.
    if (refocus == Refocus::previous && previous && previous->isAttached() && previous->canRequestFocus()) {
      previous->requestFocus();
    } else {
      menuFocus_.unfocus();
    }
  }
}

void PopupMenuAnchorState::choose(std::size_t index) {
  // Dividers, indices out of range and calls while closed are ignored.
  if (!isOpen() || index >= view().items.size() || !isAction(view().items[index])) return;
  // A copy: the action may rebuild the anchor with other items.
  std::function<void()> action = view().items[index].onSelected;
  // The menu closes before the action runs, so the action sees it closed, with focus already back
  // on the previous node when that node could take it.
  close();
  if (action) action();
}

void PopupMenuAnchorState::highlight(std::optional<std::size_t> index) {
  if (highlighted_ == index) return;
  highlighted_ = index;
  // Only the overlay entry rebuilds; the trigger shows no highlight.
  if (entry_) entry_->markNeedsBuild();
}

void PopupMenuAnchorState::moveHighlight(int step) {
  std::vector<std::size_t> actions;
  for (std::size_t i = 0; i < view().items.size(); ++i) {
    if (isAction(view().items[i])) actions.push_back(i);
  }
  if (actions.empty()) return;
  const auto count = static_cast<int>(actions.size());
  // at stays -1 when nothing is lit or the lit index is no longer an action.
  int at = -1;
  if (highlighted_) {
    const auto found = std::find(actions.begin(), actions.end(), *highlighted_);
    if (found != actions.end()) at = static_cast<int>(found - actions.begin());
  }
  int next = 0;
  if (at < 0) {
    // With nothing lit, forward starts at the first action and backward at the last.
    next = step > 0 ? 0 : count - 1;
  } else {
    // The highlight wraps both ways. The second modulo keeps the result non-negative: at 0, step
    // -1, count 3 gives ((-1 % 3) + 3) % 3 = 2.
    next = ((at + step) % count + count) % count;
  }
  highlight(actions[static_cast<std::size_t>(next)]);
}

KeyEventResult PopupMenuAnchorState::key(const KeyEvent& event) {
  if (!isOpen()) return KeyEventResult::ignored;
  static constexpr std::uint32_t ours[] = {Keys::arrowDown, Keys::arrowUp, Keys::tab,   Keys::leftTab,     Keys::home,
                                           Keys::end,       Keys::escape,  Keys::enter, Keys::numpadEnter, Keys::space};
  // Only these keys are claimed while open; any other key goes on to the menu's ancestors.
  if (std::find(std::begin(ours), std::end(ours), event.key) == std::end(ours)) return KeyEventResult::ignored;
  // Their releases are ours too, so nothing behind the menu acts on half a key.
  if (event.phase == KeyPhase::up) return KeyEventResult::handled;
  const bool shift = (event.modifiers & Modifiers::shift) != 0;
  switch (event.key) {
    case Keys::arrowDown:
      moveHighlight(1);
      break;
    case Keys::arrowUp:
      moveHighlight(-1);
      break;
    case Keys::tab:
      moveHighlight(shift ? -1 : 1);
      break;
    case Keys::leftTab:
      moveHighlight(-1);
      break;
    case Keys::home:
      // Home and End clear the highlight, so moveHighlight picks the first or last action.
      highlighted_.reset();
      moveHighlight(1);
      break;
    case Keys::end:
      highlighted_.reset();
      moveHighlight(-1);
      break;
    case Keys::escape:
      // Escape closes only on key down; repeats of it are still absorbed.
      if (event.phase == KeyPhase::down) close();
      break;
    default:
      // Enter or Space; a held key chooses once.
      if (isPressKey(event) && event.phase == KeyPhase::down && highlighted_) choose(*highlighted_);
      break;
  }
  return KeyEventResult::handled;
}

std::optional<Rect> PopupMenuAnchorState::anchorRect() const {
  // The rectangle is the state's own render box mapped to global coordinates. It is nullopt until
  // that box is laid out and attached.
  RenderBox* box = context().findRenderBox();
  if (!box || !box->hasSize() || !box->attached()) return std::nullopt;
  return box->transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box->size()));
}

void PopupMenuAnchorState::didUpdateView(const PopupMenuAnchor&) {
  // The items may have changed under the highlight.
  if (highlighted_ && (*highlighted_ >= view().items.size() || !isAction(view().items[*highlighted_]))) {
    highlighted_.reset();
  }
}

void PopupMenuAnchorState::dispose() {
  // The anchor is gone: so is its menu. The focus stays where it went.
  dismiss(Refocus::none);
}

ViewRef PopupMenuAnchorState::build(BuildContext& context) {
  const PopupMenuAnchor& v = view();
  // A fresh look is built every time; the entry builder reads look_, and shows nothing until it is
  // set.
  auto look = std::make_shared<PopupMenuLook>();
  look->theme = Theme::of(context);
  look->direction = Directionality::of(context);
  look_ = std::move(look);
  // The open menu follows the anchor's theme, direction and items.
  if (isOpen()) entry_->markNeedsBuild();
  if (v.triggerBuilder) {
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The toggler holds only a weak pointer, so a trigger that stores it can't keep this state
    // alive. Once the state is unmounted, the toggler does nothing.
    const std::function<void()> toggler = [weak] {
      if (auto self = std::static_pointer_cast<PopupMenuAnchorState>(weak.lock()); self && self->mounted()) {
        self->toggle();
      }
    };
    // A custom trigger gets only the expanded flag; its own views supply the role and the press
    // handling.
    return Semantics{.properties = {.expanded = isOpen()}, .child = v.triggerBuilder(context, toggler)};
  }
  // A button that opens the menu, expanded while it is open.
  return Semantics{
      .properties = {.role = SemanticsRole::button, .expanded = isOpen(), .actions = {.onPress = [this] { toggle(); }}},
      .mergeDescendants = true,
      .child = GestureDetector{.onTap = [this] { toggle(); }, .child = v.trigger}};
}

ViewRef PopupMenuAnchorState::buildMenu(BuildContext& context) {
  const PopupMenuAnchor& v = view();
  const ThemeData& theme = look_->theme;
  // Labels default to onSurface at 14, and the theme's popup menu text style overrides whichever
  // fields it sets.
  const TextStyle labelStyle = TextStyle{.color = theme.colorScheme.onSurface, .fontSize = 14}.merge(
      theme.popupMenu.textStyle.value_or(TextStyle{}));
  // defaultInk is both the label fallback and the base of the highlight tint.
  const Color defaultInk = labelStyle.color.value_or(theme.colorScheme.onSurface);

  std::vector<ViewRef> rows;
  for (const std::size_t i : shownItems(v.items)) {
    const PopupMenuItem& item = v.items[i];
    if (!isAction(item)) {
      rows.push_back(Divider{.height = kDividerSpace});
      continue;
    }
    const Color ink = item.color.value_or(defaultInk);
    // The highlight compares against the index into items, not the row's position among the shown
    // rows.
    const bool lit = highlighted_ == i;
    ViewRef label = Text{.text = item.label,
                         .style = labelStyle.merge(TextStyle{.color = ink}),
                         .maxLines = 1,
                         .overflow = TextOverflow::ellipsis};
    ViewRef content =
        Row{.spacing = kIconGap,
            .children = {item.icon ? ViewRef(Icon{.icon = *item.icon, .size = v.iconSize, .color = ink}) : ViewRef(),
                         Expanded{.child = label}}};
    ViewRef row = DecoratedBox{
        .decoration = BoxDecoration{.color = lit ? std::optional<Color>(
                                                       defaultInk.withOpacity(defaultInk.opacity() * kHighlightOpacity))
                                                 : std::nullopt},
        .child = SizedBox{.height = v.itemHeight,
                          .child = Padding{.padding = EdgeInsets::symmetric(kItemSide, 0), .child = content}}};
    // Leaving a row clears the highlight only if that row is still lit, so an exit arriving after
    // the next row's enter leaves the next row lit.
    rows.push_back(MouseRegion{.onEnter = [this, i](const PointerEvent&) { highlight(i); },
                               .onExit =
                                   [this, i](const PointerEvent&) {
                                     if (highlighted_ == i) highlight(std::nullopt);
                                   },
                               .child = Semantics{.properties = {.role = SemanticsRole::menuItem,
                                                                 .actions = {.onPress = [this, i] { choose(i); }}},
                                                  .mergeDescendants = true,
                                                  .child = GestureDetector{.onTap = [this, i] { choose(i); },
                                                                           .behavior = HitTestBehavior::opaque,
                                                                           .child = row}},
                               .key = Key(static_cast<int>(i))});
  }
  ViewRef items = Padding{.padding = EdgeInsets::symmetric(0, kVerticalPadding),
                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                          .children = std::move(rows)}};
  // surfaceBuilder replaces PopupMenuSurface entirely, with the item column as its content.
  ViewRef surface = v.surfaceBuilder ? v.surfaceBuilder(context, items) : ViewRef(PopupMenuSurface{.child = items});
  ViewRef menu = Focus{
      .focusNode = &menuFocus_,
      .onKeyEvent = [this](FocusNode&, const KeyEvent& e) { return key(e); },
      .child = Semantics{.properties = {.role = SemanticsRole::menu, .actions = {.onDismiss = [this] { close(); }}},
                         .child = SizedBox{.width = widthToFit(context, v, labelStyle), .child = surface}}};
  // The menu is built under the overlay, so the anchor's theme and direction are provided again
  // here for its descendants.
  return Theme{.data = theme, .child = Directionality{.textDirection = look_->direction, .child = menu}};
}

}  // namespace toolkit
