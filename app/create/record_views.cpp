/*
 * Builds the recording stage's pieces from plain values the create screen passes in. RecordButton
 * swaps between a red stop disc and a glass microphone control, RecordRing animates a painted arc
 * around its child, RecordTimer lays out the clock in recordColor, and LevelBarsPainter draws the
 * level history. Only PulsingDot keeps state: an animation controller it starts when inserted and
 * stops when disposed. Changes of progress and colour are eased by TweenAnimationBuilder from the
 * previous value to each new end.
 */
#include "create/record_views.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "kit/glass.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/fade_transition.h"
#include "toolkit/animation/tween.h"
#include "toolkit/animation/tween_animation_builder.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using namespace std::chrono_literals;

namespace {

constexpr double kRingSide = 128;
constexpr double kRingStroke = 4;
constexpr double kButtonSide = 96;

// The ring's track and its progress arc.
class RingPainter final : public CustomPainter {
 public:
  RingPainter(double progress, Color track, Color arc) : progress_(progress), track_(track), arc_(arc) {}

  void paint(engine::Canvas& canvas, Size size) const override {
    const Offset centre{size.width / 2, size.height / 2};
    // The stroke is centred on the path, so half its width comes off the radius to keep the ring
    // inside its box: 128 / 2 − 2 = 62.
    const double radius = std::min(size.width, size.height) / 2 - kRingStroke / 2;
    canvas.drawCircle(centre, radius,
                      engine::Paint{.color = track_, .style = engine::PaintStyle::stroke, .strokeWidth = kRingStroke});
    // At zero or below no arc is swept, so only the track shows.
    if (progress_ <= 0) return;
    // The arc starts at −π/2, the top, and sweeps 2π · progress clockwise on the y-down canvas;
    // progress 0.5 gives a half circle ending at the bottom.
    canvas.drawArc(engine::Rect::fromCircle(centre, radius), -std::numbers::pi / 2, 2 * std::numbers::pi * progress_,
                   engine::UseCenter::no,
                   engine::Paint{.color = arc_,
                                 .style = engine::PaintStyle::stroke,
                                 .strokeWidth = kRingStroke,
                                 .strokeCap = engine::StrokeCap::round});
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    // old is the painter this one replaces; every CustomPaint built in this file for the ring
    // holds a RingPainter, so the cast matches.
    const auto& before = static_cast<const RingPainter&>(old);
    return before.progress_ != progress_ || before.track_ != track_ || before.arc_ != arc_;
  }

 private:
  double progress_;
  Color track_;
  Color arc_;
};

class PulsingDotState final : public ViewState<PulsingDot> {
 public:
  // Starts the endless back-and-forth as soon as the dot is inserted; dispose stops it, so no
  // ticks run once the dot is gone.
  void initState() override { (void)c_.repeat({.mode = RepeatMode::reverse}); }
  void dispose() override { c_.stop(); }

  ViewRef build(BuildContext&) override {
    return FadeTransition{
        .opacity = &opacity_,
        .child = SizedBox{.width = 11,
                          .height = 11,
                          .child = DecoratedBox{.decoration = {.color = view().color, .shape = BoxShape::circle}}}};
  }

 private:
  AnimationController c_{{.value = 0, .duration = 900ms}};
  // 1 → 0.25 as the controller runs 0 → 1, eased both ways.
  TweenAnimation<double> opacity_{c_, {.begin = 1, .end = 0.25, .curve = Curves::easeInOut}};
};

}  // namespace

Color recordColor(BuildContext& context, int seconds, int limitSeconds) {
  // A limit of zero or less gives progress 0 and the ink colour instead of dividing by zero. For
  // example, 100 s of 120 gives 0.83, which is orange.
  const double p = limitSeconds > 0 ? double(seconds) / limitSeconds : 0;
  if (p >= 0.95) return kRecordRed;
  if (p >= 0.8) return kRecordOrange;
  return Theme::of(context).colorScheme.secondary;
}

std::string recordClock(int seconds) {
  // Padding is added only below 10, so minutes past 99 show three digits: 7500 s gives "125:00".
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(seconds / 60) + ":" + two(seconds % 60);
}

ViewRef RecordButton::build(BuildContext& context) const {
  // Read as a "Record" that is checked while a take runs.
  const std::string name = S::of(context).record();
  // Both branches carry the same label with a checked flag, so assistive technology hears one
  // toggle whose state flips rather than two different buttons.
  if (recording) {
    return Semantics{
        .properties = {.label = name, .checked = true},
        .child = TextButton{
            .onPressed = onPressed,
            .foregroundColor = Color{0xFFFFFFFF},
            .backgroundColor = kRecordRed,
            .borderRadius = BorderRadius::circular(kButtonSide / 2),
            .padding = EdgeInsets::all(0),
            .minHeight = kButtonSide,
            .child = SizedBox{
                .width = kButtonSide,
                .height = kButtonSide,
                .child = Center{.child = Icon{.icon = AppIcons::stop, .size = 44, .color = Color{0xFFFFFFFF}}}}}};
  }
  return GlassControlButton{.onPressed = onPressed,
                            .size = kButtonSide,
                            .prominent = true,
                            .child = Icon{.icon = AppIcons::mic, .size = 44},
                            .semantics = {.label = name, .checked = false}};
}

ViewRef RecordRing::build(BuildContext& context) const {
  const Color track = Theme::of(context).colorScheme.secondary.withOpacity(0.10);
  const Color arc = color;
  return SizedBox{
      .width = kRingSide,
      .height = kRingSide,
      .child =
          Stack{.alignment = Alignment::center(),
                .children = {TweenAnimationBuilder<double>{
                                 .end = std::clamp(progress, 0.0, 1.0),
                                 .duration = 300ms,
                                 .builder = [track, arc](BuildContext&, const double& p, const ViewRef&) -> ViewRef {
                                   // A fresh painter is built for each animated value;
                                   // shouldRepaint then sees the changed progress and repaints
                                   // each frame of the 300 ms move.
                                   return CustomPaint{.painter = std::make_shared<RingPainter>(p, track, arc),
                                                      .size = Size{kRingSide, kRingSide}};
                                 }},
                             child}}};
}

ViewRef RecordTimer::build(BuildContext& context) const {
  const Color ink = Theme::of(context).colorScheme.secondary;
  const Color color = recordColor(context, seconds, limitSeconds);
  std::vector<ViewRef> row;
  // Idle, the row starts directly with the time and has no gap.
  if (recording) {
    row.push_back(PulsingDot{.color = kRecordRed});
    row.push_back(SizedBox{.width = 10});
  }
  row.push_back(TweenAnimationBuilder<Color>{
      .end = color,
      .duration = 250ms,
      .builder = [text = recordClock(seconds)](BuildContext&, const Color& shade, const ViewRef&) -> ViewRef {
        return Text{.text = text,
                    .style = {.color = shade,
                              .fontSize = 36,
                              .fontWeight = FontWeight::w700,
                              .letterSpacing = 0.5,
                              .fontFeatures = std::vector{engine::FontFeature::tabularFigures()}},
                    .key = probeKey("create.elapsed")};
      }});
  row.push_back(SizedBox{.width = 8});
  row.push_back(Text{.text = "/ " + recordClock(limitSeconds),
                     .style = {.color = ink.withOpacity(0.40),
                               .fontSize = 15,
                               .fontWeight = FontWeight::w500,
                               .fontFeatures = std::vector{engine::FontFeature::tabularFigures()}}});
  return Row{
      .mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::center, .children = std::move(row)};
}

std::shared_ptr<ViewStateBase> PulsingDot::createState() const { return std::make_shared<PulsingDotState>(); }

std::vector<std::pair<Offset, Offset>> LevelBarsPainter::bars(Size size) const {
  std::vector<std::pair<Offset, Offset>> lines;
  if (!levels_ || levels_->empty()) return lines;
  // Only the newest kShownLevels show. With 45 levels, first is 15 and n is 30; with 12 levels,
  // first is 0 and n is 12, so the bars spread wider.
  const std::size_t first = levels_->size() > kShownLevels ? levels_->size() - kShownLevels : 0;
  const std::size_t n = levels_->size() - first;
  const double w = size.width, h = size.height;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = (*levels_)[first + i];
    // Each bar sits in the middle of an equal slot: n = 30 and w = 240 give 8-wide slots, with bar
    // 0 at x = 4 and the last at 236.
    const double x = (double(i) + 0.5) * w / double(n);
    // −60 dBFS maps to 0 and 0 dBFS to h / 2, clamped to at least 2; the std::max keeps the upper
    // bound no lower than the lower one when h < 4. With h = 84, −30 dBFS gives d = 21, a line
    // from 21 to 63.
    const double d = std::clamp((v + 60) / 60 * h / 2, 2.0, std::max(2.0, h / 2));
    lines.emplace_back(Offset{x, h / 2 - d}, Offset{x, h / 2 + d});
  }
  return lines;
}

void LevelBarsPainter::paint(engine::Canvas& canvas, Size size) const {
  const engine::Paint line{
      .color = color_, .style = engine::PaintStyle::stroke, .strokeWidth = 3, .strokeCap = engine::StrokeCap::round};
  for (const auto& [from, to] : bars(size)) canvas.drawLine(from, to, line);
}

bool LevelBarsPainter::shouldRepaint(const CustomPainter& old) const {
  const auto& before = static_cast<const LevelBarsPainter&>(old);
  const std::size_t had = before.levels_ ? before.levels_->size() : 0;
  const std::size_t has = levels_ ? levels_->size() : 0;
  return before.levels_ != levels_ || had != has || before.color_ != color_;
}

}  // namespace quibs
