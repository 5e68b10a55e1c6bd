// The pieces of the create screen's recording stage: the record button in
// its progress ring, the elapsed time against the limit, the pulsing dot
// and the live level bars.
//
//   RecordRing{.progress = seconds / 120.0, .color = recordColor(context, seconds),
//              .child = RecordButton{.recording = true, .onPressed = stop}}
//   RecordTimer{.seconds = seconds, .limitSeconds = 120, .recording = true}
//   CustomPaint{.painter = std::make_shared<LevelBarsPainter>(levels, ink), .size = {240, 84}}
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/paint/custom_painter.h"
#include "toolkit/theme/color_scheme.h"

namespace quibs {

// The accents of the recording stage: its red (the stop disc, the dot, the
// last seconds) and the orange of the time running out.
inline constexpr toolkit::Color kRecordRed{0xFFFF3B30};
inline constexpr toolkit::Color kRecordOrange{0xFFFF9500};

// The colour of the ring and the time after `seconds` of a take of
// `limitSeconds`: red from 95 % of the limit (114 s of 120), orange from
// 80 % (96 s), the ink colour before.
[[nodiscard]] toolkit::Color recordColor(toolkit::BuildContext& context, int seconds, int limitSeconds = 120);

// "MM:SS": whole minutes and the seconds left, two digits each (65: "01:05").
[[nodiscard]] std::string recordClock(int seconds);

// While recording a red disc of 96 with a white stop glyph; idle, a
// prominent glass control of 96 with a microphone. A press runs onPressed.
struct RecordButton : toolkit::StatelessView {
  bool recording = false;
  std::function<void()> onPressed;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// 128 × 128: a full track (stroke 4, the ink at 10 %), the progress arc
// (stroke 4, round ends, `color`, from the top clockwise) moving to each new
// progress over 300 ms, and `child` in the middle.
struct RecordRing : toolkit::StatelessView {
  // 0 … 1 (clamped).
  double progress = 0;
  toolkit::Color color;
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// One row: while recording the pulsing red dot and 10 px; the elapsed
// time (36 px bold, tabular, letter spacing 0.5, in recordColor, its colour
// changing over 250 ms); 8 px; "/ " and the limit (15 px medium, the ink at
// 40 %).
struct RecordTimer : toolkit::StatelessView {
  int seconds = 0;
  int limitSeconds = 120;
  bool recording = false;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// A dot of 11 whose opacity goes from 1 to 0.25 and back, 900 ms each way
// (ease in and out), for as long as it shows.
struct PulsingDot : toolkit::StatefulView {
  toolkit::Color color;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// The level bars: the last 30 levels (dBFS, −60 … 0) as vertical lines,
// evenly spread across the width: line i at x = (i + 0.5) · w / n, half as
// high as (v + 60) / 60 · h / 2, at least 2; stroke 3, round ends.
class LevelBarsPainter final : public toolkit::CustomPainter {
 public:
  static constexpr std::size_t kShownLevels = 30;

  LevelBarsPainter(std::shared_ptr<const std::vector<double>> levels, toolkit::Color color)
      : levels_(std::move(levels)), color_(color) {}

  void paint(engine::Canvas& canvas, toolkit::Size size) const override;
  // Another list or another length.
  bool shouldRepaint(const toolkit::CustomPainter& old) const override;

  // The bars' lines in a box of `size`: one (from, to) pair per bar.
  [[nodiscard]] std::vector<std::pair<toolkit::Offset, toolkit::Offset>> bars(toolkit::Size size) const;

 private:
  std::shared_ptr<const std::vector<double>> levels_;
  toolkit::Color color_;
};

}  // namespace quibs
