/*
 * Wraps a single-line text field in a glass surface, with an optional leading icon and a clear
 * button shown only while there is text. The controller and focus node come from the view when it
 * gives them, otherwise from the state's own. Listeners on the controller, the focus node and the
 * focus manager's shown-focus flag trigger rebuilds, keeping the clear button and focus ring
 * current. Clearing by the button or by Escape empties the text, refocuses the field and reports
 * an empty string through onChanged.
 */
#include "toolkit/glass/glass_text_field.h"
#include "toolkit/focus/focus_ring.h"

#include "glass_interactive.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_scope.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/padding.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

const IconData kClearIcon{0xe5cd};
constexpr double kIconSize = 20;
constexpr double kClearSize = 18;

class GlassTextFieldState final : public ViewState<GlassTextField> {
 public:
  ViewRef build(BuildContext& context) override {
    const GlassTextField& v = view();
    const ThemeData& theme = Theme::of(context);
    const Color muted = theme.colorScheme.onSurfaceVariant;
    // The view's own settings are used only when it supplies them; otherwise those of the
    // surrounding scope.
    const GlassSettings used =
        GlassScope::resolve(context, v.settings, v.settings ? UseOwnSettings::yes : UseOwnSettings::no);

    ViewRef leading;
    if (v.leadingIcon) {
      leading = Padding{.padding = EdgeInsetsDirectional{.start = 12, .end = 4},
                        .child = Icon{.icon = *v.leadingIcon, .size = kIconSize, .color = muted}};
    }
    ViewRef clear;
    // Built fresh each build, so it exists only while the text is non-empty.
    if (!controller().text().empty()) {
      clear = GestureDetector{.onTap = [this] { clearText(); },
                              .behavior = HitTestBehavior::opaque,
                              .child = Padding{.padding = EdgeInsets::symmetric(10, 6),
                                               .child = Icon{.icon = kClearIcon, .size = kClearSize, .color = muted}}};
    }
    // Transparent, zero-width borders leave the glass surface as the only visible edge.
    const BorderSide none{Color::transparent(), 0};
    std::optional<FocusRingColors> ring;
    // The ring needs both focus on this field and the manager currently showing focus.
    if (focusNode().hasFocus() && FocusManager::instance().focusShown()) ring = focusRingColors(theme.colorScheme);

    return GlassSurface{
        .settings = used,
        .shape = v.shape,
        .focusRing = ring,
        .child =
            GlassScope{.settings = used,
                       // Sees Escape after the field has passed on it.
                       .child = Focus{.onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return key(event); },
                                      .canRequestFocus = false,
                                      .skipTraversal = true,
                                      .child = TextField{.controller = &controller(),
                                                         .focusNode = &focusNode(),
                                                         .decoration = {.hint = v.hint,
                                                                        .prefix = leading,
                                                                        .suffix = clear,
                                                                        .contentPadding = EdgeInsets::symmetric(12, 10),
                                                                        .fillColor = Color::transparent(),
                                                                        .enabledBorder = none,
                                                                        .focusedBorder = none,
                                                                        .counter = CounterVisibility::hidden},
                                                         .style = v.style,
                                                         .maxLines = 1,
                                                         .textInputAction = v.textInputAction,
                                                         .autofocus = v.autofocus,
                                                         .onChanged = v.onChanged,
                                                         .onSubmitted = v.onSubmitted}}}};
  }

 protected:
  // ViewState:
  void initState() override {
    listenToSources();
    // Kept in a handle so dispose can drop it. The mounted check guards a notification arriving
    // after unmounting.
    shownListener_ = FocusManager::instance().addFocusShownListener([this] {
      if (mounted() && focusNode().hasFocus()) setState();
    });
  }
  void didUpdateView(const GlassTextField& old) override {
    // Resubscribes when either source object is swapped, so the new controller and focus node
    // drive rebuilds.
    if (view().controller != old.controller || view().focusNode != old.focusNode) listenToSources();
  }
  void dispose() override {
    // Drops all three subscriptions so no callback reaches this state after disposal.
    textListener_.reset();
    focusListener_.reset();
    shownListener_.reset();
  }

 private:
  // The state's own controller is used only when the view supplies none; focusNode follows the
  // same rule.
  TextEditingController& controller() { return view().controller ? *view().controller : ownController_; }
  FocusNode& focusNode() { return view().focusNode ? *view().focusNode : ownFocus_; }

  // Rebuild when the text turns empty or not (the clear button) and when
  // the focus comes or goes (the ring).
  void listenToSources() {
    // Seeded from the current text so the first notification compares against real state.
    empty_ = controller().text().empty();
    textListener_ = controller().addListener([this] {
      const bool empty = controller().text().empty();
      // Only the empty/non-empty flip rebuilds. Typing "a" into an empty field rebuilds once;
      // typing "b" after it does not.
      if (empty == empty_) return;
      setState([&] { empty_ = empty; });
    });
    // Any focus change rebuilds, to add or drop the ring.
    focusListener_ = focusNode().addListener([this] { setState(); });
  }

  KeyEventResult key(const KeyEvent& event) {
    // On an empty field Escape is ignored and passes on to ancestors.
    if (event.key != Keys::escape || controller().text().empty()) return KeyEventResult::ignored;
    // Clears on key down only, but up and repeat phases are still handled so they do not travel
    // further.
    if (event.phase == KeyPhase::down) clearText();
    return KeyEventResult::handled;
  }

  void clearText() {
    controller().clear();
    // Refocuses so typing can continue after a click on the clear button.
    focusNode().requestFocus();
    // A copy: the call may replace the view that holds it.
    auto changed = view().onChanged;
    if (changed) changed("");
  }

  TextEditingController ownController_;
  FocusNode ownFocus_{"GlassTextField"};
  engine::ListenerHandle textListener_;
  engine::ListenerHandle focusListener_;
  engine::ListenerHandle shownListener_;
  // Last seen emptiness, compared in the text listener.
  bool empty_ = true;
};

}  // namespace

std::shared_ptr<ViewStateBase> GlassTextField::createState() const { return std::make_shared<GlassTextFieldState>(); }

}  // namespace toolkit
