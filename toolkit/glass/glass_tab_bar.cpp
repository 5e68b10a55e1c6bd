/*
 * Draws a horizontal bar of icon tabs on a glass surface, with a lighter glass lens that animates
 * to sit under the selected tab. The whole bar is one focus target through GlassInteractive: arrow
 * keys, Home and End choose a neighbouring, first or last tab, and activation re-reports the
 * selected index. Each tab is its own semantic node with a tap handler and hover tracking.
 * Selection never changes locally; taps and keys call onTap with an index, and the parent supplies
 * the new selectedIndex on rebuild.
 */
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/focus/focus_ring.h"

#include <algorithm>
#include <chrono>

#include "glass_interactive.h"
#include "toolkit/animation/animated_align.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_scope.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/fractionally_sized_box.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

constexpr auto kSlideDuration = std::chrono::milliseconds(250);
constexpr double kInset = 6;
constexpr double kIdleIconOpacity = 0.55;
// The lens: tinted glass without a blur of its own (the bar's blur shows
// through), with a thinner edge than the bar's.
constexpr double kLensTint = 0.1;
constexpr double kLensMaxThickness = 6;

Color faded(Color c, double factor) { return c.withOpacity(c.opacity() * factor); }

// Copies the bar's settings and overrides what the lens must not repeat. A bar 10 thick gives a
// lens 6 thick; one 4 thick stays at 4.
GlassSettings lensOf(const GlassSettings& bar, Color ink) {
  GlassSettings lens = bar;
  lens.glassColor = faded(ink, kLensTint);
  lens.blur = 0;
  lens.ambientStrength = 0;
  lens.thickness = std::min(bar.thickness, kLensMaxThickness);
  return lens;
}

class GlassTabBarState final : public ViewState<GlassTabBar> {
 public:
  ViewRef build(BuildContext&) override {
    const GlassTabBar& v = view();
    std::function<void()> reselect;
    // Reads selectedIndex at call time, so activation reports whichever tab is selected then.
    if (v.onTap) reselect = [this] { ask(view().selectedIndex); };
    return GlassInteractive{
        .onActivate = reselect,
        .onKey = [this](const KeyEvent& event) { return key(event); },
        .tapActivates = TapActivates::no,
        .focusNode = v.focusNode,
        .autofocus = v.autofocus,
        .builder = [this](BuildContext& context, const GlassFeedback& feedback) { return buildBar(context, feedback); },
        .semantics = {.role = SemanticsRole::tabList},
        .mergeSemantics = false};
  }

 private:
  int count() const { return int(view().icons.size()); }
  // Rejects negatives and indices at or past the icon count. A selectedIndex of -1 therefore shows
  // no lens.
  bool valid(int index) const { return index >= 0 && index < count(); }

  ViewRef buildBar(BuildContext& context, const GlassFeedback& feedback) {
    const GlassTabBar& v = view();
    const ThemeData& theme = Theme::of(context);
    const Color ink = v.iconColor.value_or(theme.colorScheme.onSurface);
    rtl_ = Directionality::of(context) == TextDirection::rtl;
    const GlassSettings bar = GlassScope::resolve(context, v.settings, UseOwnSettings::yes);
    // Height left inside the padding. A 56 px bar gives 44, which sizes the lens and hover
    // corners.
    const double inner = std::max(0.0, v.height - 2 * kInset);

    std::vector<ViewRef> layers;
    // Out-of-range selection draws no lens.
    if (valid(v.selectedIndex)) {
      // Example with n = 4 and index 2: x = 4/3 - 1 = 1/3. Align then puts a quarter-wide child at
      // (1 + 1/3)/2 of the spare 3/4 width, which is exactly 2/4. A single tab takes x = 0 and
      // avoids dividing by zero.
      const int n = count();
      // Tab i fills the i-th n-th of the width: Align puts a child of that
      // width there at x = 2i/(n-1) - 1.
      double x = n > 1 ? 2.0 * v.selectedIndex / (n - 1) - 1 : 0;
      // Mirrored in rtl so index 0 sits at the right end.
      if (rtl_) x = -x;
      std::optional<FocusRingColors> ring;
      // The focus ring is drawn around the lens, marking the selected tab.
      if (feedback.focusRing) ring = focusRingColors(theme.colorScheme);
      layers.push_back(AnimatedAlign{
          .alignment = Alignment{x, 0},
          .duration = kSlideDuration,
          .curve = Curves::fastOutSlowIn,
          .child = FractionallySizedBox{.widthFactor = 1.0 / n,
                                        .heightFactor = 1.0,
                                        .child = GlassSurface{.settings = lensOf(bar, ink),
                                                              .shape = GlassShape::superellipse(inner / 2),
                                                              .focusRing = ring,
                                                              .child = SizedBox::expand()}}});
    }
    // Expanded gives each tab an equal share of the row, matching the lens's 1/n width.
    std::vector<ViewRef> tabs;
    tabs.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) tabs.push_back(Expanded{.child = buildTab(i, ink, inner, feedback)});
    // Added after the lens, so the icons paint above it in the Stack.
    layers.push_back(Row{.children = std::move(tabs)});

    // The scope hands the bar's resolved settings to glass nested inside.
    return SizedBox{.height = v.height,
                    .child = GlassSurface{
                        .settings = bar,
                        .shape = GlassShape::superellipse(v.height / 2),
                        .child = GlassScope{
                            .settings = bar,
                            .child = Padding{.padding = EdgeInsets::all(kInset),
                                             .child = Stack{.fit = StackFit::expand, .children = std::move(layers)}}}}};
  }

  ViewRef buildTab(int index, Color ink, double inner, const GlassFeedback& feedback) {
    const GlassTabBar& v = view();
    const bool selected = index == v.selectedIndex;
    // The selected tab and disabled bars get no hover tint.
    const bool hovered = feedback.enabled && index == hoveredTab_ && !selected;
    std::optional<Color> tint;
    if (hovered) tint = faded(ink, feedback.interaction.hoverHighlight);
    std::function<void()> tapped;
    // Empty when disabled; shared by the tap detector and the semantic press action.
    if (feedback.enabled) tapped = [this, index] { ask(index); };
    // Labels may be fewer than icons; tabs without one get an empty label. icons[at] is in range
    // because index < count().
    const std::size_t at = std::size_t(index);
    return Semantics{
        .properties = {.role = SemanticsRole::tab,
                       .label = at < v.labels.size() ? v.labels[at] : std::string(),
                       .selected = selected,
                       .enabled = feedback.enabled,
                       .actions = {.onPress = tapped}},
        .mergeDescendants = true,
        .child = MouseRegion{
            .onEnter = [this, index](const PointerEvent&) { setHoveredTab(index); },
            .onExit =
                [this, index](const PointerEvent&) {
                  // Clears only if this tab is still the hovered one, so an exit arriving after
                  // another tab's enter does not wipe that tab's hover.
                  if (hoveredTab_ == index) setHoveredTab(-1);
                },
            .child =
                GestureDetector{
                    .onTap = tapped,
                    .behavior = HitTestBehavior::opaque,
                    .child = DecoratedBox{
                        .decoration = BoxDecoration{.color = tint, .borderRadius = BorderRadius::circular(inner / 2)},
                        .child = Center{.child = Icon{.icon = v.icons[at],
                                                      .size = v.iconSize,
                                                      .color = selected ? ink : faded(ink, kIdleIconOpacity)}}}}}};
  }

  void setHoveredTab(int index) {
    // Skips rebuilding when nothing changed.
    if (hoveredTab_ == index) return;
    setState([&] { hoveredTab_ = index; });
  }

  KeyEventResult key(const KeyEvent& event) {
    // Key combinations with these modifiers are left to other handlers.
    if (event.modifiers & (Modifiers::control | Modifiers::alt | Modifiers::meta)) return KeyEventResult::ignored;
    const int n = count();
    if (n == 0) return KeyEventResult::ignored;
    const int selected = view().selectedIndex;
    int target = -1;
    if (event.key == Keys::arrowLeft || event.key == Keys::arrowRight) {
      // Right moves towards the right end, which is the last tab in ltr
      // text and the first in rtl.
      const int step = (event.key == Keys::arrowRight) != rtl_ ? 1 : -1;
      // With no valid selection, the first press lands on an end instead of stepping. Example:
      // ltr, 4 tabs, selected 3, arrowRight clamps to 3, so nothing is asked, but the key is still
      // handled.
      target = valid(selected) ? std::clamp(selected + step, 0, n - 1) : (step > 0 ? 0 : n - 1);
    } else if (event.key == Keys::home) {
      target = 0;
    } else if (event.key == Keys::end) {
      target = n - 1;
    } else {
      return KeyEventResult::ignored;
    }
    // Repeats walk on; releases are ours too, so nothing above acts on them.
    if (event.phase != KeyPhase::up && valid(target) && target != selected) ask(target);
    // Handled even when the target is already selected, so these keys never reach ancestors while
    // the bar has focus.
    return KeyEventResult::handled;
  }

  void ask(int index) {
    // A copy: the call may replace the view that holds it.
    auto tap = view().onTap;
    if (tap) tap(index);
  }

  // -1 means no tab is hovered.
  int hoveredTab_ = -1;
  // Written in buildBar and read by key, which has no context.
  bool rtl_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> GlassTabBar::createState() const { return std::make_shared<GlassTabBarState>(); }

}  // namespace toolkit
