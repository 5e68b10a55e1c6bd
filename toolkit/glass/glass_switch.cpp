/*
 * Draws an on/off switch as a rounded track with a sliding thumb, painted by a custom painter from
 * a snapshot of its look. The state owns an animation controller whose value runs from 0 (off) to
 * 1 (on). That value places the thumb and blends the track colour, and each tick rebuilds the
 * view. Activation through GlassInteractive flips the value by calling onChanged. A horizontal
 * drag moves the controller directly and, on release, reports the nearer end. The displayed
 * position always slides back to the value the view carries, so the parent decides the outcome.
 */
#include "toolkit/glass/glass_switch.h"
#include "toolkit/focus/focus_ring.h"

#include <algorithm>
#include <chrono>

#include "engine/paint/canvas.h"
#include "glass_interactive.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/custom_painter.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

constexpr auto kSlideDuration = std::chrono::milliseconds(180);
constexpr double kDisabledOpacity = 0.38;
constexpr double kOffTrackOpacity = 0.12;
constexpr double kOnTrackOpacity = 0.8;
constexpr double kOutlineOpacity = 0.1;
// The thumb sits this far inside the track and is this much wider than
// high; a press stretches it by kStretch.
constexpr double kInset = 3;
constexpr double kThumbAspect = 1.5;
constexpr double kStretch = 4;

// Scales the colour's existing opacity rather than replacing it. A colour already at 0.5 faded by
// kDisabledOpacity ends at 0.19, so translucent custom colours stay translucent.
Color faded(Color c, double factor) { return c.withOpacity(c.opacity() * factor); }

// Every input the painter needs. Comparing it whole lets shouldRepaint skip frames where nothing
// visible changed.
struct SwitchLook {
  // 0: the thumb at the left end, 1: at the right end.
  double fromLeft = 0;
  // 0 off … 1 on: the track's colour between the two.
  double on = 0;
  Color inactiveTrack;
  Color activeTrack;
  Color thumb;
  Color outline;
  // Laid over the track (hover); transparent for none.
  Color tint;
  // 0 to 1; paint multiplies it by kStretch, so 1 widens the thumb by 4 px.
  double stretch = 0;
  // Applied to every drawn part except the hover tint.
  double opacity = 1;
  friend bool operator==(const SwitchLook&, const SwitchLook&) = default;
};

// The thumb's width when not stretched, for a switch `height` high.
double thumbWidth(double height) { return std::max(0.0, height - 2 * kInset) * kThumbAspect; }

class SwitchPainter final : public CustomPainter {
 public:
  explicit SwitchPainter(SwitchLook look) : look_(look) {}

  // Paint order matters: track fill, optional hover tint, hairline outline, then the thumb's
  // shade, fill and edge on top.
  void paint(engine::Canvas& canvas, Size size) const override {
    const double o = look_.opacity;
    const Rect track = Rect::fromOffsetSize({}, size);
    const Radius round = Radius::circular(size.height / 2);
    canvas.drawRRect(RRect::fromRectAndRadius(track, round),
                     engine::Paint::fill(faded(Color::lerp(look_.inactiveTrack, look_.activeTrack, look_.on), o)));
    if (look_.tint.alpha() > 0)
      canvas.drawRRect(RRect::fromRectAndRadius(track, round), engine::Paint::fill(look_.tint));
    // Deflating by half the 1 px stroke keeps the whole outline inside the bounds.
    canvas.drawRRect(RRect::fromRectAndRadius(track.deflate(0.5), round),
                     engine::Paint::stroke(faded(look_.outline, o), 1));

    const double thumbHeight = std::max(0.0, size.height - 2 * kInset);
    const double base = thumbWidth(size.height);
    // The clamp keeps a stretched thumb inside the insets on a narrow track.
    const double width = std::min(base + kStretch * look_.stretch, std::max(0.0, size.width - 2 * kInset));
    // Example for 52 x 32: thumbHeight 26, base 39, travel 52 - 6 - 39 = 7. Unstretched at
    // fromLeft 1, left = 3 + 7 = 10 and the right edge is 49. Stretched, width is 43 and left = 3
    // + 7 - 4 = 6, so the right edge stays at 49 and the growth goes inwards.
    const double travel = std::max(0.0, size.width - 2 * kInset - base);
    // The stretch grows away from the end the thumb rests at.
    const double left = kInset + travel * look_.fromLeft - (width - base) * look_.fromLeft;
    const RRect thumb =
        RRect::fromRectAndRadius(Rect::fromLTWH(left, kInset, width, thumbHeight), Radius::circular(thumbHeight / 2));
    // A hard, offset shade instead of a blurred shadow: cheap, and crisp at
    // this size.
    canvas.drawRRect(thumb.shift({0, 1}), engine::Paint::fill(faded(Color(0x26000000), o)));
    canvas.drawRRect(thumb, engine::Paint::fill(faded(look_.thumb, o)));
    // A 0.5 px dark edge so a white thumb still reads on a light track.
    canvas.drawRRect(thumb, engine::Paint::stroke(faded(Color(0x14000000), o), 0.5));
  }
  // Repaints only when some field of the look differs from the previous painter's.
  bool shouldRepaint(const CustomPainter& old) const override {
    return !(static_cast<const SwitchPainter&>(old).look_ == look_);
  }

 private:
  SwitchLook look_;
};

class GlassSwitchState final : public ViewState<GlassSwitch> {
 public:
  ViewRef build(BuildContext&) override {
    const GlassSwitch& v = view();
    std::function<void()> flip;
    // Reads view() when called, not the captured v, so it flips the value current at activation.
    // flip stays empty when there is no onChanged.
    if (v.onChanged) flip = [this] { changeTo(!view().value); };
    return GlassInteractive{.onActivate = flip,
                            .focusNode = v.focusNode,
                            .autofocus = v.autofocus,
                            .builder = [this](BuildContext& context,
                                              const GlassFeedback& feedback) { return buildLook(context, feedback); },
                            .semantics = {.role = SemanticsRole::switchControl, .checked = v.value}};
  }

 protected:
  // ViewState:
  void initState() override {
    // Starts at the end matching the value, without animating.
    position_.setValue(view().value ? 1 : 0);
    // Every controller tick rebuilds, so a fresh painter carries the new position.
    listenTo(position_, [this] { setState(); });
  }
  // An outside value change slides the thumb, except during a drag, when the finger owns the
  // position and dragEnded slides afterwards.
  void didUpdateView(const GlassSwitch& old) override {
    if (view().value != old.value && !dragging_) slideToValue();
  }

 private:
  ViewRef buildLook(BuildContext& context, const GlassFeedback& feedback) {
    const GlassSwitch& v = view();
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.onSurface;
    // Cached because the drag handlers have no context to read the direction from.
    rtl_ = Directionality::of(context) == TextDirection::rtl;
    const double on = position_.value();
    // In rtl the position is mirrored: on = 0.25 gives fromLeft 0.75, so "on" sits at the left end
    // while the track colour still follows on.
    const SwitchLook look{
        .fromLeft = rtl_ ? 1 - on : on,
        .on = on,
        .inactiveTrack = v.inactiveTrackColor.value_or(faded(ink, kOffTrackOpacity)),
        .activeTrack = v.activeTrackColor.value_or(faded(ink, kOnTrackOpacity)),
        .thumb = v.thumbColor.value_or(Color(0xFFFFFFFF)),
        .outline = faded(ink, kOutlineOpacity),
        .tint = feedback.hovered ? faded(ink, feedback.interaction.hoverHighlight) : Color::transparent(),
        .stretch = dragging_ ? 1.0 : feedback.press,
        .opacity = feedback.enabled ? 1.0 : kDisabledOpacity,
    };
    ViewRef painted =
        FocusRing{.visible = feedback.focusRing,
                  .borderRadius = BorderRadius::circular(v.height / 2),
                  .child = SizedBox{.width = v.width,
                                    .height = v.height,
                                    .child = CustomPaint{.painter = std::make_shared<SwitchPainter>(look)}}};
    // Disabled switches get no drag detector, so drags do nothing.
    if (!feedback.enabled) return painted;
    return GestureDetector{.onHorizontalDragStart = [this](const DragStartDetails&) { dragStarted(); },
                           .onHorizontalDragUpdate = [this](const DragUpdateDetails& d) { dragged(d); },
                           .onHorizontalDragEnd = [this](const DragEndDetails&) { dragEnded(); },
                           .onHorizontalDragCancel = [this] { dragCancelled(); },
                           .child = painted};
  }

  void dragStarted() {
    // Cancels any running slide so the drag continues from where the thumb is.
    position_.stop();
    setState([&] { dragging_ = true; });
  }

  void dragged(const DragUpdateDetails& details) {
    // Must match the painter's travel. For 52 x 32 it is 7, so a 3.5 px drag moves the position by
    // 0.5.
    const double travel = view().width - 2 * kInset - thumbWidth(view().height);
    // Zero or negative travel would divide by zero or reverse the drag.
    if (travel <= 0) return;
    const double dx = details.primaryDelta.value_or(details.delta.x);
    // In rtl, dragging right moves towards off.
    position_.setValue(position_.value() + (rtl_ ? -dx : dx) / travel);
  }

  void dragEnded() {
    setState([&] { dragging_ = false; });
    // The halfway point counts as on.
    const bool wanted = position_.value() >= 0.5;
    // Slide to what the switch is told; a parent that takes the new value
    // rebuilds it, and didUpdateView turns the slide around in that frame.
    slideToValue();
    // Reports only a real change. When the thumb is dropped on the side it came from, slideToValue
    // alone returns it.
    if (wanted != view().value) changeTo(wanted);
  }

  void dragCancelled() {
    // A cancelled drag slides back to the current value and reports nothing.
    setState([&] { dragging_ = false; });
    slideToValue();
  }

  // No duration is passed, and the returned value is discarded.
  void slideToValue() { (void)position_.animateTo(view().value ? 1 : 0, std::nullopt, Curves::easeInOut); }

  void changeTo(bool wanted) {
    // A copy: the call may replace the view that holds it.
    auto changed = view().onChanged;
    if (changed) changed(wanted);
  }

  AnimationController position_{{.duration = kSlideDuration}};
  // True only between drag start and end or cancel. It forces full stretch and holds off
  // didUpdateView's slide.
  bool dragging_ = false;
  // Refreshed on every buildLook.
  bool rtl_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> GlassSwitch::createState() const { return std::make_shared<GlassSwitchState>(); }

}  // namespace toolkit
