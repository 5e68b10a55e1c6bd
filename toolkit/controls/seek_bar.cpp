/*
 * A media seek bar: it paints the track, buffered and played segments with a thumb, and can show
 * position and duration labels under them. Taps, horizontal drags, arrow, Home and End keys, and
 * accessibility actions are turned into times and reported through onChanged and onChangeEnd.
 * SeekBarState holds only drag state. While dragging, dragFraction_ replaces the view's position
 * for the thumb and the label, onChanged fires on each update and onChangeEnd fires once when the
 * drag ends. Taps, keys and accessibility actions call both callbacks at once. Outside a drag the
 * thumb follows view().position, so it moves only when the owner passes a new position.
 */
#include "toolkit/controls/seek_bar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/l10n/toolkit_localizations.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

// What one increase or decrease from assistive technology seeks, in seconds.
constexpr double kSemanticsStep = 5;

// All the painter needs. The defaulted equality lets shouldRepaint skip a repaint when nothing
// changed.
struct BarLook {
  double played = 0;    // 0..1
  double buffered = 0;  // 0..1
  double barHeight = 2;
  double thumbRadius = 10;
  double haloRadius = 0;  // 0: no halo
  Color active;
  Color inactive;
  Color bufferedColor;
  friend bool operator==(const BarLook&, const BarLook&) = default;
};

class SeekPainter final : public CustomPainter {
 public:
  explicit SeekPainter(BarLook look) : look_(look) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    const double y = size.height / 2;
    const double h = look_.barHeight;
    // Turns fractions into x positions across the width and rounds the ends with a radius of half
    // the bar height. An empty or inverted span is skipped.
    auto bar = [&](double from, double to, Color color) {
      if (to <= from) return;
      const Rect r{from * size.width, y - h / 2, to * size.width, y + h / 2};
      canvas.drawRRect(RRect::fromRectAndRadius(r, Radius::circular(h / 2)), engine::Paint::fill(color));
    };
    // Drawn in this order so the played segment covers the buffered one, and both cover the track.
    bar(0, 1, look_.inactive);
    bar(0, look_.buffered, look_.bufferedColor);
    bar(0, look_.played, look_.active);
    // The thumb is centered on the played end, so at 0 or 1 half of it lies outside the box.
    const Offset thumb{look_.played * size.width, y};
    if (look_.haloRadius > 0)
      canvas.drawCircle(thumb, look_.haloRadius, engine::Paint::fill(look_.active.withAlpha(0x1F)));
    canvas.drawCircle(thumb, look_.thumbRadius, engine::Paint::fill(look_.active));
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    return !(static_cast<const SeekPainter&>(old).look_ == look_);
  }

 private:
  BarLook look_;
};

// Example: 65 s of 200 s gives 0.325. A part past the whole clamps to 1, and a zero or negative
// whole gives 0.
double fraction(engine::Duration part, engine::Duration whole) {
  if (whole <= engine::Duration::zero()) return 0;
  return std::clamp(std::chrono::duration<double>(part) / std::chrono::duration<double>(whole), 0.0, 1.0);
}

class SeekBarState final : public ViewState<SeekBar> {
 protected:
  ViewRef build(BuildContext& context) override {
    const SeekBar& v = view();
    const ThemeData& theme = Theme::of(context);
    const SeekBarThemeData& colors = theme.seekBar;
    const Color active = v.activeColor.value_or(colors.activeColor.value_or(theme.colorScheme.primary));
    BarLook look;
    // While dragging, the thumb follows the finger and not the view's position.
    look.played = dragging_ ? dragFraction_ : fraction(v.position, v.duration);
    look.buffered = fraction(v.bufferedPosition, v.duration);
    look.barHeight = v.barHeight;
    look.thumbRadius = v.thumbRadius;
    look.haloRadius = dragging_ ? v.haloRadius : 0;
    look.active = active;
    look.inactive = v.inactiveColor.value_or(colors.inactiveColor.value_or(active.withAlpha(100)));
    look.bufferedColor = v.bufferedColor.value_or(colors.bufferedColor.value_or(active.withAlpha(50)));
    // Never less than 24: a thumb radius of 10 gives 24, a radius of 16 gives 32.
    const double height = 2 * std::max(v.thumbRadius, 12.0);
    return FocusableControl{
        .onKey = [this](const KeyEvent& event) { return key(event); },
        .focusable = seekable(),
        .debugLabel = "seek bar",
        .builder = [this, look, height](BuildContext& at, bool ring) { return buildBar(at, look, height, ring); }};
  }

 private:
  ViewRef buildBar(BuildContext& context, const BarLook& look, double height, bool ring) {
    const SeekBar& v = view();
    // A tap seeks at once with both callbacks. Drag start only records the fraction, each update
    // calls onChanged, and end or cancel calls onChangeEnd.
    ViewRef bar = GestureDetector{
        .onTapUp = [this](const TapDetails& d) { seekAt(d.localPosition.x, /*finished=*/true); },
        .onHorizontalDragStart = [this](const DragStartDetails& d) { startDrag(d.localPosition.x); },
        .onHorizontalDragUpdate = [this](const DragUpdateDetails& d) { seekAt(d.localPosition.x, /*finished=*/false); },
        .onHorizontalDragEnd = [this](const DragEndDetails&) { endDrag(); },
        .onHorizontalDragCancel = [this] { endDrag(); },
        .behavior = HitTestBehavior::opaque,
        .child = SizedBox{.width = kInfinity,
                          .height = height,
                          .child = CustomPaint{.painter = std::make_shared<SeekPainter>(look)}}};
    // Around the bar the thumb runs on, not the times under it; wide enough
    // for the thumb at either end, which reaches past the bar's box, to show
    // whole inside the ring.
    const double reach = std::max(0.0, v.thumbRadius);
    bar = FocusRing{.visible = ring,
                    .borderRadius = BorderRadius::circular(height / 2),
                    .outset = EdgeInsets::horizontal(reach),
                    .child = std::move(bar)};
    // The time labels say what the slider's value says: not read apart.
    const auto described = [&](ViewRef content) -> ViewRef {
      return Semantics{.properties = semantics(context), .excludeDescendants = true, .child = std::move(content)};
    };
    if (v.labels == SeekLabels::hidden) return described(bar);
    // While dragging, the label shows the dragged time: a 200 s duration at fraction 0.325 shows
    // 1:05.
    const engine::Duration shown =
        dragging_ ? std::chrono::duration_cast<engine::Duration>(v.duration * dragFraction_) : v.position;
    // The labels sit under the ends of a bar that runs left to right in
    // any reading direction.
    return described(Column{
        .mainAxisSize = MainAxisSize::min,
        .crossAxisAlignment = CrossAxisAlignment::stretch,
        .children = {bar, Directionality{
                              .textDirection = TextDirection::ltr,
                              .child = Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                           .children = {Text{.text = SeekBar::formatTime(shown), .style = v.labelStyle},
                                                        Text{.text = SeekBar::formatTime(v.duration),
                                                             .style = v.labelStyle}}}}}});
  }

  // A slider in seconds, read as "1:05 of 3:20" in the interface's
  // language; increase and decrease seek by kSemanticsStep.
  SemanticsProperties semantics(BuildContext& context) {
    const SeekBar& v = view();
    const double length = seconds(v.duration);
    // The current value is clamped into 0 to length, whatever position the view reports.
    const double at = dragging_ ? length * dragFraction_ : std::clamp(seconds(v.position), 0.0, length);
    const bool seekable = this->seekable();
    SemanticsProperties p{
        .role = SemanticsRole::slider,
        .value = ToolkitLocalizations::of(context).positionOf(SeekBar::formatTime(v.position),
                                                              SeekBar::formatTime(v.duration)),
        .enabled = seekable,
        .range = engine::SemanticsRange{.min = 0, .max = length, .current = at, .step = kSemanticsStep}};
    if (seekable) {
      p.actions.onIncrease = [this] { seekBy(kSemanticsStep); };
      p.actions.onDecrease = [this] { seekBy(-kSemanticsStep); };
      p.actions.onSetValue = [this](double to) { seekTo(to); };
    }
    return p;
  }
  bool seekable() const {
    // Needs a positive duration and at least one callback. Otherwise the bar takes no focus and
    // exposes no actions.
    return view().duration > engine::Duration::zero() && (view().onChanged || view().onChangeEnd);
  }

  KeyEventResult key(const KeyEvent& event) {
    // Key combinations with control, alt or meta are passed on.
    if (event.modifiers & (Modifiers::control | Modifiers::alt | Modifiers::meta)) return KeyEventResult::ignored;
    const bool arrow = event.key == Keys::arrowLeft || event.key == Keys::arrowRight;
    const bool end = event.key == Keys::home || event.key == Keys::end;
    // Arrows count only with a positive keyStep, while Home and End always count.
    if (!(arrow && view().keyStep > engine::Duration::zero()) && !end) return KeyEventResult::ignored;
    // The key-up of a key this bar uses is consumed but does not seek again.
    if (event.phase == KeyPhase::up) return KeyEventResult::handled;
    if (end) {
      seekToFraction(event.key == Keys::home ? 0 : 1);
    } else {
      const double step = seconds(view().keyStep);
      seekBy(event.key == Keys::arrowRight ? step : -step);
    }
    return KeyEventResult::handled;
  }

  static double seconds(engine::Duration d) { return std::chrono::duration<double>(d).count(); }
  // Steps from the view's position, not from a drag in progress. Example: a position of 3 s and a
  // step of −5 gives −2, which seekTo clamps to 0.
  void seekBy(double delta) { seekTo(seconds(view().position) + delta); }
  void seekTo(double at) {
    if (!mounted()) return;
    const double length = seconds(view().duration);
    // With no duration there is no time to map the position to, so nothing is reported.
    if (length <= 0) return;
    seekToFraction(std::clamp(at / length, 0.0, 1.0));
  }
  // A single discrete seek, so both the change and its end are reported with the same time.
  void seekToFraction(double f) {
    if (view().onChanged) view().onChanged(timeAt(f));
    if (view().onChangeEnd) view().onChangeEnd(timeAt(f));
  }

  double fractionAt(double x) const {
    const RenderBox* box = context().findRenderBox();
    const double width = box && box->hasSize() ? box->size().width : 0;
    // Before layout, or at zero width, every x maps to 0.
    return width > 0 ? std::clamp(x / width, 0.0, 1.0) : 0;
  }
  // duration_cast truncates toward zero to the engine duration's tick.
  engine::Duration timeAt(double f) const { return std::chrono::duration_cast<engine::Duration>(view().duration * f); }
  void startDrag(double x) {
    // With no duration a drag never starts. endDrag then sees dragging_ false and reports nothing.
    if (view().duration <= engine::Duration::zero()) return;
    setState([&] {
      dragging_ = true;
      dragFraction_ = fractionAt(x);
    });
  }
  void seekAt(double x, bool finished) {
    if (view().duration <= engine::Duration::zero()) return;
    const double f = fractionAt(x);
    if (!finished) {
      // Updates only the painted thumb and onChanged. onChangeEnd waits for endDrag.
      setState([&] { dragFraction_ = f; });
      if (view().onChanged) view().onChanged(timeAt(f));
      return;
    }
    seekToFraction(f);
  }
  void endDrag() {
    // Guards against an end or cancel that arrives with no drag started.
    if (!dragging_) return;
    // The fraction is read before setState clears dragging_, and it is reported as the final time.
    const double f = dragFraction_;
    setState([&] { dragging_ = false; });
    if (view().onChangeEnd) view().onChangeEnd(timeAt(f));
  }

  bool dragging_ = false;
  double dragFraction_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> SeekBar::createState() const { return std::make_shared<SeekBarState>(); }

std::string SeekBar::formatTime(engine::Duration time) {
  // Negative times show as 0, and fractions of a second are dropped.
  const long long total = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(time).count());
  const long long hours = total / 3600;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  char buffer[32];
  // Example: 3725 s gives "1:02:05" and 65 s gives "1:05". Minutes are padded only when hours are
  // shown.
  if (hours > 0) {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, seconds);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, seconds);
  }
  return buffer;
}

}  // namespace toolkit
