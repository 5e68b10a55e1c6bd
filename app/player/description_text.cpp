/*
 * Renders a quib's description either collapsed to two lines or in full. When collapsed, a
 * LayoutBuilder passes the width to collapsed, which measures the whole text. If it overflows,
 * collapsed binary-searches for the longest UTF-16 prefix that still fits followed by "… " and the
 * show-more label, and toggle wraps the result in focus, semantics and tap handling. When
 * expanded, toggle wraps the full text and a show-less hint. The view keeps no state: expanded and
 * onToggle come from the caller.
 */
#include "player/description_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "engine/text/utf_offsets.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/utils/text.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"

namespace quibs {

using namespace toolkit;

namespace {

// The line limit for both the plain collapsed text and the shortened one.
constexpr std::size_t kCollapsedLines = 2;
// An ellipsis and a space, placed between the prefix and the label.
constexpr const char* kEllipsis = "\u2026 ";

// The first `units` UTF-16 units of `text`, its trailing white space
// removed. A cut between the halves of a surrogate pair keeps neither.
std::string prefixOf(const std::string& text, std::size_t units) {
  // The UTF-16 count is turned into an offset into the UTF-8 string before substr, so the cut
  // falls between characters.
  return trimTrailingWhitespace(std::string_view(text).substr(0, engine::utf8OffsetOf(text, units)));
}

// The shortened text: `prefix`, "… " and the label in weight 600, in the
// direction of its own letters, or measured left to right.
Text shortened(const std::string& prefix, const std::string& label, const TextStyle& base, bool measured = false) {
  // With measured set, the direction is fixed to left to right so the search measures the same way
  // as the first overflow check. The copy that is shown takes its direction from its content
  // instead.
  return Text{.style = base,
              .maxLines = kCollapsedLines,
              .textDirection = measured ? std::optional(engine::TextDirection::ltr) : std::nullopt,
              .directionFromContent = !measured,
              .span = TextSpan{.children = {TextSpan{.text = prefix + kEllipsis},
                                            TextSpan{.text = label, .style = {.fontWeight = FontWeight::w600}}}}};
}

// The show-less line under the expanded text; its sizes scale with the page while the gap between
// label and chevron stays as Row gives it.
ViewRef hint(const std::string& label, double scale, Color color) {
  return Row{.mainAxisSize = MainAxisSize::min,
             .children = {
                 Text{.text = label, .style = {.color = color, .fontSize = 12 * scale, .fontWeight = FontWeight::w600}},
                 Icon{.icon = AppIcons::expand_less, .size = 16 * scale, .color = color}}};
}

// The toggle: a tap anywhere on `child`, or Enter or Space once Tab has
// reached it; read as a button named by the whole description, expanded or
// not.
ViewRef toggle(const DescriptionText& view, bool expanded, ViewRef child) {
  // onToggle serves keyboard activation, the semantics press action and the tap, so all three do
  // the same thing. FocusableControl tells the builder when to show the ring. The opaque gesture
  // behaviour counts taps on empty space inside the child as well.
  return FocusableControl{
      .onActivate = view.onToggle,
      .focusNode = view.focusNode,
      .debugLabel = "description",
      .builder = [onToggle = view.onToggle, label = view.text, expanded, child = std::move(child)](
                     BuildContext&, bool ring) -> ViewRef {
        return FocusRing{
            .visible = ring,
            .borderRadius = BorderRadius::circular(6),
            .child = Semantics{
                .properties = {.role = SemanticsRole::button,
                               .label = label,
                               .expanded = expanded,
                               .actions = {.onPress = onToggle}},
                .child = GestureDetector{.onTap = onToggle, .behavior = HitTestBehavior::opaque, .child = child}}};
      }};
}

// Returns either the plain text, with no toggle, or the shortened text wrapped in toggle. Each
// measurement runs at the given width.
ViewRef collapsed(BuildContext& context, const DescriptionText& view, const TextStyle& base, double width) {
  // Measured as a left-to-right paragraph, whatever direction it shows in.
  constexpr auto kMeasured = engine::TextDirection::ltr;
  const auto overflows = [&](const Text& text) { return measureText(context, text, width).didExceedMaxLines; };
  // Text that fits in two lines is returned without toggle, so it has no tap action, no focus and
  // no button semantics.
  if (!overflows(Text{.text = view.text, .style = base, .maxLines = kCollapsedLines, .textDirection = kMeasured})) {
    return Text{.text = view.text,
                .style = base,
                .maxLines = kCollapsedLines,
                .directionFromContent = true,
                .key = probeKey("player.description")};
  }
  const std::string label = S::of(context).description_show_more();
  // Each probe builds the shortened text for a given prefix length and measures it left to right.
  const auto overflowsWith = [&](std::size_t units) {
    return overflows(shortened(prefixOf(view.text, units), label, base, true));
  };
  // The longest start that still fits with the link.
  std::ptrdiff_t lo = 0;
  // Searches prefix lengths from 0 to the full UTF-16 length, and relies on longer prefixes never
  // fitting where shorter ones fail. Because fitting starts at 0, the result is only "… " and the
  // label when every probe overflows. For example, with length 100 and prefixes up to 57 fitting:
  // mid 50 fits (lo 51), mid 75 overflows (hi 74), and so on until the search settles on fitting =
  // 57.
  std::ptrdiff_t hi = static_cast<std::ptrdiff_t>(engine::utf16Length(view.text));
  std::size_t fitting = 0;
  while (lo <= hi) {
    const std::ptrdiff_t mid = (lo + hi) / 2;
    if (overflowsWith(static_cast<std::size_t>(mid))) {
      hi = mid - 1;
    } else {
      fitting = static_cast<std::size_t>(mid);
      lo = mid + 1;
    }
  }
  // Rebuilt without measured, so the shown text takes its direction from its content.
  Text shown = shortened(prefixOf(view.text, fitting), label, base);
  shown.key = probeKey("player.description");
  return toggle(view, false, std::move(shown));
}

}  // namespace

// Both branches share the base colour and the 14·scale size.
ViewRef DescriptionText::build(BuildContext& context) const {
  TextStyle base{.color = color, .fontSize = 14 * scale};
  if (!expanded) {
    // The builder holds a copy of the view, so the text and onToggle stay valid after this build
    // returns.
    return LayoutBuilder{.builder = [self = *this, base](BuildContext& context, const BoxConstraints& constraints) {
      return collapsed(context, self, base, constraints.maxWidth);
    }};
  }
  // The line height applies only when expanded. The collapsed measurements use base without it, so
  // they match the collapsed text that is shown.
  base.height = 1.4;
  return toggle(
      *this, true,
      Column{.mainAxisSize = MainAxisSize::min,
             .children = {
                 Text{.text = text, .style = base, .directionFromContent = true, .key = probeKey("player.description")},
                 SizedBox{.height = 4 * scale}, hint(S::of(context).description_show_less(), scale, color)}});
}

}  // namespace quibs
