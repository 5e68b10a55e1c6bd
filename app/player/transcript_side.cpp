/*
 * Lights the transcript line that matches the player's position and keeps it centred. The state
 * listens to the player's position stream and rebuilds only when the active index changes. After
 * such a build it schedules a scroll for after the frame, which moves the list by hand on each
 * tick of an AnimationController toward the active line's middle. Each line has its own GlobalKey
 * so it can be found to scroll to, and tapping a line seeks the player to that line's start.
 * Outside the hero layout the list sits inside a SideFrame.
 */
#include "player/transcript_side.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/async/stream.h"
#include "engine/audio/audio_player.h"
#include "player/side_frame.h"
#include "services/models/transcript_line.h"
#include "toolkit/animation/animated_default_text_style.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/gradient_mask.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

// The scan assumes the lines are sorted by start, since it stops at the first start beyond p. It
// returns −1 for no lines or a position before the first line; for example, 1.97 s gives p = 2.02,
// and starts 0, 2.0, 4.0 give 1.
int activeTranscriptLine(const std::vector<engine::Value>& lines, engine::Duration position) {
  // A line starting up to 50 ms ahead already counts: position reports come
  // every 50 to 100 ms, and a line lit a little early reads better than one
  // lit late.
  const double p = static_cast<double>(duration_cast<milliseconds>(position).count()) / 1000 + 0.05;
  int active = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (transcriptLineStart(lines[i]) > p) break;
    active = static_cast<int>(i);
  }
  return active;
}

namespace {

// The scroll and the style cross-fade share this duration, so a line grows to its active size
// while it moves to the middle.
constexpr auto kFollow = milliseconds(650);
constexpr double kSideInset = 18;
constexpr double kLineGap = 6;

class TranscriptSideState final : public ViewState<TranscriptSide> {
 public:
  void initState() override {
    // entry() indexes keys_ by line, so there must be one key per line before the first build.
    keys_.resize(view().lines.size());
    listenTo(follow_, [this] { followTick(); });
    listenToPlayer();
  }

  void didUpdateView(const TranscriptSide& old) override {
    // Lines that stay keep their anchors; new ones get their own.
    keys_.resize(view().lines.size());
    if (old.player != view().player) listenToPlayer();
    // The lines may have changed while the position did not, so the index is worked out again.
    active_ = activeFor(position_);
  }

  // The stream callback captures this and calls setState, so it must stop when the state goes.
  void dispose() override { positionSubscription_.cancel(); }

  ViewRef build(BuildContext&) override {
    // Comparing with lastActive_ starts one scroll per change of line, not one per rebuild.
    if (active_ != lastActive_) {
      lastActive_ = active_;
      std::weak_ptr<ViewStateBase> weak = weak_from_this();
      const int index = active_;
      // This waits until after the frame because the new line's key has a context only once the
      // line is laid out. The weak check covers a state removed before the frame ends.
      ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak, index](engine::TimePoint) {
        if (weak.expired() || !mounted()) return;
        centerActive(index);
      });
    }
    ViewRef list = LayoutBuilder{.builder = [this](BuildContext& context, const BoxConstraints& constraints) {
      return buildList(context, constraints);
    }};
    if (view().hero) return list;
    return SideFrame{.child = std::move(list)};
  }

 private:
  engine::AudioPlayer& player() const { return *view().player; }

  void listenToPlayer() {
    // Streams do not repeat their last report: start from the latest value.
    position_ = player().position();
    active_ = activeFor(position_);
    positionSubscription_ = player().positionStream().listen([this](engine::Duration position) {
      position_ = position;
      const int active = activeFor(position);
      // Only the active line changes what the side shows.
      if (active != active_) setState([&] { active_ = active; });
    });
  }

  int activeFor(engine::Duration position) const { return activeTranscriptLine(view().lines, position); }

  ViewRef buildList(BuildContext& context, const BoxConstraints& constraints) {
    // k scales the text to the width, floored at 0.78, for example 200 px gives 0.625, raised to
    // 0.78. v pads the list by half the height less 24, so the first and last lines can reach the
    // middle; a height of 400 gives 176.
    const double k = std::clamp(constraints.maxWidth / 320, 0.78, 1.0);
    const double v = std::clamp(constraints.maxHeight / 2 - 24, 44.0, 600.0);
    const Color ink = Theme::of(context).colorScheme.secondary;
    const TextStyle activeStyle{.color = ink, .fontSize = 30 * k, .fontWeight = FontWeight::w700, .height = 1.25};
    const TextStyle otherStyle{
        .color = ink.withOpacity(0.38), .fontSize = 14 * k, .fontWeight = FontWeight::w500, .height = 1.25};
    const int count = static_cast<int>(view().lines.size());
    return GradientMask{
        .gradient = {.begin = Alignment::topCenter(),
                     .end = Alignment::bottomCenter(),
                     .colors = {Color::transparent(), Color(0xFF000000), Color(0xFF000000), Color::transparent()},
                     .stops = {0, 0.16, 0.84, 1}},
        .child = ListView{.controller = &scroll_,
                          .padding = EdgeInsets{.left = kSideInset, .top = v, .right = kSideInset, .bottom = v},
                          .itemBuilder = [this, activeStyle, otherStyle](BuildContext&, int i) -> ViewRef {
                            return entry(i, i == active_ ? activeStyle : otherStyle);
                          },
                          .itemCount = count}};
  }

  ViewRef entry(int i, const TextStyle& style) {
    const engine::Value& line = view().lines[static_cast<std::size_t>(i)];
    const double start = transcriptLineStart(line);
    engine::AudioPlayer* p = view().player;
    // An opaque hit test lets taps in the gap between lines count. The seek clamps a negative
    // start to 0 and rounds seconds to milliseconds, for example 12.3456 s becomes 12346 ms.
    return GestureDetector{
        .onTap =
            [p, start] { engine::unawaited(p->seek(milliseconds(std::llround(std::clamp(start, 0.0, 1e12) * 1000)))); },
        .behavior = HitTestBehavior::opaque,
        .child = Padding{.padding = EdgeInsets::symmetric(0, kLineGap),
                         .child = AnimatedDefaultTextStyle{.style = style,
                                                           .duration = kFollow,
                                                           .curve = Curves::easeInOutCubic,
                                                           .child = Text{.text = transcriptLineText(line),
                                                                         .textAlign = TextAlign::center,
                                                                         .directionFromContent = true}}},
        .key = keys_[static_cast<std::size_t>(i)]};
  }

  // Starts the scroll_ that brings line `i` to the middle, when it is built.
  void centerActive(int i) {
    // There is no scroll without an active line (−1), an attached and laid-out list, or a built
    // line.
    if (i < 0 || i >= static_cast<int>(keys_.size())) return;
    if (!scroll_.hasClients() || !scroll_.position().hasContentDimensions()) return;
    if (!keys_[static_cast<std::size_t>(i)].currentContext()) return;
    followIndex_ = i;
    followFrom_ = scroll_.offset();
    // Starting from 0 restarts any follow already running, from wherever the list is now.
    follow_.forward(0.0);
  }

  // One step of that scroll_, towards where the line's middle is now.
  void followTick() {
    if (!mounted() || !scroll_.hasClients() || followIndex_ < 0 || followIndex_ >= static_cast<int>(keys_.size()))
      return;
    BuildContext* anchor = keys_[static_cast<std::size_t>(followIndex_)].currentContext();
    if (!anchor) return;
    // The target is found again on each tick because lines change size during the style animation.
    // The value 0.5 puts the line's middle at the viewport's middle.
    const auto reveal = Scrollable::offsetToReveal(*anchor, 0.5);
    if (!reveal) return;
    const ScrollPosition& position = scroll_.position();
    // Clamping stops lines near either end from pulling the list past its range.
    const double target = std::clamp(reveal->first, position.minScrollExtent(), position.maxScrollExtent());
    const double e = Curves::easeInOutCubic.transform(follow_.value());
    scroll_.jumpTo(followFrom_ + (target - followFrom_) * e);
  }

  std::vector<GlobalKey<>> keys_;
  AnimationController follow_{{.duration = kFollow}};
  ScrollController scroll_;
  // This starts at −1 like active_, so the first build scrolls only when a line is already active.
  int lastActive_ = -1;
  int followIndex_ = -1;
  double followFrom_ = 0;

  engine::Duration position_{};
  // The active line at position_.
  int active_ = -1;
  engine::StreamSubscription positionSubscription_;
};

}  // namespace

std::shared_ptr<ViewStateBase> TranscriptSide::createState() const { return std::make_shared<TranscriptSideState>(); }

}  // namespace quibs
