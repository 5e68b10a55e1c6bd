// engine::SemanticsNode and SemanticsUpdate: what the app tells the platform
// about its controls, for screen readers and other assistive technology.
//
// The toolkit builds a tree of nodes from its view tree (a button, a field,
// a slider …) and sends the platform view what changed since the last
// update; the platform view keeps the whole tree and answers the system's
// accessibility interface from it (ATK on Linux, UI Automation on Windows).
// The system's requests to act (press a button, set a field's text, move a
// slider) come back through PlatformViewDelegate::onSemanticsAction().
//
// The toolkit builds nothing until the platform view says a client listens
// (PlatformViewDelegate::onSemanticsEnabledChanged), so a frame costs nothing
// extra when nobody asks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/paint/rect.h"

namespace engine {

// What a node is. The platform maps each to its own role (ATK_ROLE_PUSH_BUTTON,
// UIA_ButtonControlTypeId …).
enum class SemanticsRole : std::uint8_t {
  // Groups its children and is not announced itself (the root is one).
  group,
  button,
  // A button that stays pressed or not (a like); its state is `checked`.
  toggleButton,
  checkBox,
  // An on/off switch; its state is `checked`.
  switchControl,
  radioButton,
  // A value in a range (the seek bar, the volume): see SemanticsRange.
  slider,
  textField,
  staticText,
  image,
  heading,
  link,
  list,
  listItem,
  tabList,
  tab,
  // A sheet, an alert, a full-screen modal page.
  dialog,
  // A one-line notice read out as it appears (a snack bar, a banner).
  alert,
  menu,
  menuItem,
  progressBar,
  scrollArea,
};

// Bits of SemanticsNode::states.
enum SemanticsState : std::uint32_t {
  kSemanticsFocusable = 1u << 0,
  kSemanticsFocused = 1u << 1,
  kSemanticsSelected = 1u << 2,
  // Has a checked state (toggle, check box, switch, radio); kSemanticsChecked
  // says which.
  kSemanticsCheckable = 1u << 3,
  kSemanticsChecked = 1u << 4,
  kSemanticsDisabled = 1u << 5,
  // Can expand or collapse (a menu button, a disclosure row);
  // kSemanticsExpanded says which.
  kSemanticsExpandable = 1u << 6,
  kSemanticsExpanded = 1u << 7,
  // A text field whose text is hidden (a code, a password).
  kSemanticsObscured = 1u << 8,
  kSemanticsMultiline = 1u << 9,
  kSemanticsReadOnly = 1u << 10,
  // Changes to the name or value are read out as they happen.
  kSemanticsLiveRegion = 1u << 11,
  // A dialog that keeps the rest of the window from being used.
  kSemanticsModal = 1u << 12,
};

// Bits of SemanticsNode::actions: what the system may ask of the node.
enum SemanticsAction : std::uint32_t {
  kSemanticsPress = 1u << 0,
  kSemanticsIncrease = 1u << 1,
  kSemanticsDecrease = 1u << 2,
  kSemanticsFocus = 1u << 3,
  // Close a sheet, a menu, a dialog.
  kSemanticsDismiss = 1u << 4,
  // Replace a field's text (the action's argument is the new text).
  kSemanticsSetText = 1u << 5,
  kSemanticsExpand = 1u << 6,
  kSemanticsCollapse = 1u << 7,
  // Put the node where it can be seen (scrolls its list).
  kSemanticsShowOnScreen = 1u << 8,
  // Set a slider's value (the action's argument is the number as text).
  kSemanticsSetValue = 1u << 9,
};

enum class SemanticsTextDirection : std::uint8_t { leftToRight, rightToLeft };

// A slider's or progress bar's numbers, in the node's own unit (seconds for
// the seek bar).
struct SemanticsRange {
  double min = 0;
  double max = 0;
  double current = 0;
  // What one increase or decrease moves.
  double step = 0;
  friend bool operator==(const SemanticsRange&, const SemanticsRange&) = default;
};

struct SemanticsNode {
  // Unique while the node lives; the root is kSemanticsRootId. Ids of removed
  // nodes are not used again within a run.
  std::int32_t id = 0;
  SemanticsRole role = SemanticsRole::group;
  // What the node is called: the label the app gives, else its visible text,
  // else its tooltip. In the interface's language.
  std::string name;
  // A longer description (a tooltip beside a visible name).
  std::string description;
  // What the node holds, as read out: a field's text, the seek bar's
  // "1:05 of 3:20", a progress "40 %".
  std::string value;
  // For sliders and progress bars; all zero otherwise.
  SemanticsRange range;
  // SemanticsState bits.
  std::uint32_t states = 0;
  // SemanticsAction bits.
  std::uint32_t actions = 0;
  // In window coordinates, logical pixels.
  Rect rect;
  SemanticsTextDirection direction = SemanticsTextDirection::leftToRight;
  // A text field's selection, in UTF-8 bytes of `value`; -1 when none.
  std::int32_t selectionBase = -1;
  std::int32_t selectionExtent = -1;
  // In reading order.
  std::vector<std::int32_t> children;

  friend bool operator==(const SemanticsNode&, const SemanticsNode&) = default;
};

inline constexpr std::int32_t kSemanticsRootId = 0;

enum class AnnouncementPriority : std::uint8_t { polite, assertive };

// Something to read out that is no node's name (a notice that came and went).
struct SemanticsAnnouncement {
  std::string text;
  SemanticsTextDirection direction = SemanticsTextDirection::leftToRight;
  AnnouncementPriority priority = AnnouncementPriority::polite;
};

// What changed since the last update. The first update after semantics were
// enabled holds every node. A node in `nodes` replaces the one with its id
// whole; a node no longer any node's child is in `removed` (its descendants
// too). An update with nothing in it is not sent.
struct SemanticsUpdate {
  std::vector<SemanticsNode> nodes;
  std::vector<std::int32_t> removed;
  std::vector<SemanticsAnnouncement> announcements;

  [[nodiscard]] bool empty() const { return nodes.empty() && removed.empty() && announcements.empty(); }
};

}  // namespace engine
