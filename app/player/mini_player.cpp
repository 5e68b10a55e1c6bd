/*
 * Shows a compact bar for the shared player while the player has a current item with a tag, and
 * nothing while it is idle. MiniPlayerState follows the player-state and sequence streams and
 * rebuilds MiniPlayerBar with fresh flags and a fresh tag each time. The bar handles taps (which
 * open the now-playing sheet), horizontal swipes (previous or next), the transport buttons and
 * closing through AudioService. ProgressLine follows position reports on its own, so position
 * ticks repaint only the line. Every player call made from the bar goes through ignoreFailure.
 */
#include "player/mini_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_player.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "player/now_playing_sheet.h"
#include "services/audio/audio_service.h"
#include "services/audio/ignore_failure.h"
#include "services/l10n/s.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/l10n/toolkit_localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// Side of the artwork square and size of its fallback glyph, in logical pixels that do not scale.
constexpr double kArtwork = 40;
constexpr double kArtworkGlyph = 20;
// Side of each round button, and the glyph sizes for skip, play and close.
constexpr double kButton = 40;
constexpr double kSkipGlyph = 24;
constexpr double kPlayGlyph = 28;
constexpr double kCloseGlyph = 20;
// Height of the progress line under the row.
constexpr double kProgressHeight = 2;
// Multiplier applied to the ink's own opacity for a button that has no action.
constexpr double kDisabledAlpha = 0.3;
// A swipe counts when released this fast (px/s) or moved this far (px).
constexpr double kSwipeVelocity = 200;
constexpr double kSwipeDistance = 48;
// Up to here into an item (inclusive), previous goes to the item before.
constexpr engine::Duration kRestartThreshold = std::chrono::seconds(3);

// The share of the item played, as the line shows it.
double progressOf(engine::Duration position, std::optional<engine::Duration> duration) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // No known duration, or one under 1 ms, reads as 0 rather than dividing by zero.
  if (!duration) return 0;
  const auto total = duration_cast<milliseconds>(*duration).count();
  if (total < 1) return 0;
  const auto played = duration_cast<milliseconds>(position).count();
  // For example, 30 s of 120 s gives 0.25, while 90 s of 60 s gives 1.5, which is clamped to 1.
  return std::clamp(static_cast<double>(played) / static_cast<double>(total), 0.0, 1.0);
}

// The bar itself, rebuilt by MiniPlayer whenever the player's state or its
// current item changes.
struct MiniPlayerBar : StatefulView {
  // Not owned, never null: the shared player.
  engine::AudioPlayer* player = nullptr;
  // Snapshots taken when MiniPlayerState last built. transport and onSwipeEnd read hasNext from
  // here, while onPrevious asks the player itself.
  bool playing = false;
  bool hasNext = false;
  bool hasPrevious = false;
  // A copy of the current item's tag, used for the artwork and the titles.
  engine::MediaItem tag;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

// The line under the bar's row; it alone follows the position reports.
struct ProgressLine : StatefulView {
  // Not owned; read without a check in initState.
  engine::AudioPlayer* player = nullptr;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class ProgressLineState final : public ViewState<ProgressLine> {
 public:
  // Seeds value_ from the current position, so the line is right before the first report arrives.
  void initState() override {
    engine::AudioPlayer* player = view().player;
    value_ = progressOf(player->position(), player->duration());
    // Each report reads the player's duration again, so a duration that becomes known later takes
    // effect on the next tick.
    own(player->positionStream().listen([this, player](const engine::Duration& position) {
      const double value = progressOf(position, player->duration());
      // An unchanged share skips setState. Ticks while no duration is known therefore stay at 0
      // and cause no rebuild.
      if (value == value_) return;
      setState([&] { value_ = value; });
    }));
  }

  // The line uses the secondary colour, over a track of the same colour at 0.1 opacity.
  ViewRef build(BuildContext& context) override {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // A media timeline: it fills from the left in any reading direction.
    return Directionality{.textDirection = TextDirection::ltr,
                          .child = LinearProgressIndicator{.value = value_,
                                                           .color = ink,
                                                           .backgroundColor = ink.withOpacity(0.1),
                                                           .minHeight = kProgressHeight,
                                                           .key = probeKey("mini_player.progress")}};
  }

 private:
  double value_ = 0;
};

std::shared_ptr<ViewStateBase> ProgressLine::createState() const { return std::make_shared<ProgressLineState>(); }

class MiniPlayerBarState final : public ViewState<MiniPlayerBar> {
 public:
  ViewRef build(BuildContext& context) override {
    const MiniPlayerBar& v = view();
    const Color ink = Theme::of(context).colorScheme.secondary;
    // The transport row is laid out left to right in every language; its
    // names read in the interface's direction.
    direction_ = Directionality::of(context);
    // Cached in build for the play button's semantics in transport, together with direction_.
    play_ = S::of(context).station_play();
    // The order is start-relative: artwork, titles, transport, close. The padding is directional,
    // so its start and end swap in right-to-left text. The close button captures the AudioService
    // pointer and calls clear.
    ViewRef row =
        Padding{.padding = EdgeInsetsDirectional{.start = 8, .top = 8, .end = 4, .bottom = 8},
                .child = Row{.children = {
                                 artwork(context, ink),
                                 SizedBox{.width = 12},
                                 Expanded{.child = titles(context, ink)},
                                 SizedBox{.width = 8},
                                 transport(ink),
                                 button(ink, AppIcons::close, kCloseGlyph,
                                        [audio = &read<AudioService>(context)] { ignoreFailure(audio->clear()); },
                                        probeKey("mini_player.close"),
                                        {.label = std::string(ToolkitLocalizations::of(context).closeButtonTooltip)}),
                             }}};
    // dragDistance_ is reset at the start and on cancel, and grows with each horizontal delta, so
    // onSwipeEnd sees only the current drag.
    return GestureDetector{
        .onHorizontalDragStart = [this](const DragStartDetails&) { dragDistance_ = 0; },
        .onHorizontalDragUpdate = [this](const DragUpdateDetails& details) { dragDistance_ += details.delta.x; },
        .onHorizontalDragEnd = [this](const DragEndDetails& details) { onSwipeEnd(details); },
        .onHorizontalDragCancel = [this] { dragDistance_ = 0; },
        .child = LiquidGlass{.borderRadius = AppStyle::borderL,
                             .variant = GlassVariant::regular,
                             .opaque = true,
                             // The whole bar is the sheet's button; the buttons inside win
                             // their own taps.
                             // Its ring inside its outline, where the glass's clip
                             // leaves it whole.
                             .child = TextButton{.onPressed = [this] { openSheet(); },
                                                 .foregroundColor = ink,
                                                 .borderRadius = AppStyle::borderL,
                                                 .padding = EdgeInsets::all(0),
                                                 .minHeight = 0,
                                                 .focusRingInside = true,
                                                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                 .children = {row, ProgressLine{.player = v.player}}},
                                                 .key = probeKey("mini_player.bar")}},
        .key = probeKey("mini_player.swipe")};
  }

  // The previous rule: back to the item before while at most 3 s in,
  // otherwise (or without one) to the start of this item.
  void onPrevious() {
    // The threshold is inclusive. For example, at 2 s with an item before, previous is chosen. At
    // 2 s on the first item, or at 5 s anywhere, the player seeks to the start of the current
    // item.
    engine::AudioPlayer& player = *view().player;
    if (player.position() <= kRestartThreshold && player.hasPrevious()) {
      ignoreFailure(player.seekToPrevious());
      return;
    }
    ignoreFailure(player.seek(engine::Duration::zero()));
  }

  // The swipe distance is read and reset before anything else, so an early return leaves no
  // leftover for the next drag.
  void onSwipeEnd(const DragEndDetails& details) {
    const double velocity = details.primaryVelocity.value_or(0);
    const double distance = dragDistance_;
    dragDistance_ = 0;
    // A drag that reaches neither 200 px/s nor 48 px is ignored.
    if (std::abs(velocity) < kSwipeVelocity && std::abs(distance) < kSwipeDistance) return;
    // Velocity decides once it reaches the threshold; otherwise the distance does. For example, a
    // release at −150 px/s after −60 px counts by distance and goes to next. A release at +300
    // px/s after −20 px counts by velocity and goes to previous.
    const double direction = std::abs(velocity) >= kSwipeVelocity ? velocity : distance;
    if (direction >= 0) {
      onPrevious();
      return;
    }
    // A leftward swipe does nothing when the snapshot says there is no next item.
    if (view().hasNext) ignoreFailure(view().player->seekToNext());
  }

 private:
  // The sheet's future is not awaited, so the press returns at once.
  void openSheet() { engine::unawaited(showNowPlayingSheet(context())); }

  // Uses a network image only for a non-empty artUri. The fallback, a tinted box with a glyph, is
  // also shown while the image loads and when it fails. cacheWidth decodes at the device's pixel
  // size: a ratio of 2.5 gives ceil(100) = 100 pixels, and a ratio of 3 gives 120.
  ViewRef artwork(BuildContext& context, Color ink) const {
    const engine::MediaItem& tag = view().tag;
    auto fallback = [ink](BuildContext&) -> ViewRef {
      return DecoratedBox{
          .decoration = {.color = ink.withOpacity(0.1)},
          .child = Center{.child = Icon{.icon = AppIcons::graphic_eq, .size = kArtworkGlyph, .color = ink}},
          .key = probeKey("mini_player.artwork_fallback")};
    };
    ViewRef picture;
    if (tag.artUri && !tag.artUri->empty()) {
      const double ratio = MediaQuery::of(context).devicePixelRatio;
      picture = Image{.source = engine::ImageSource::network(*tag.artUri),
                      .width = kArtwork,
                      .height = kArtwork,
                      .fit = BoxFit::cover,
                      .cacheWidth = static_cast<int>(std::ceil(kArtwork * ratio)),
                      .loadingBuilder = fallback,
                      .errorBuilder = [fallback](BuildContext& c, std::exception_ptr) { return fallback(c); },
                      .key = probeKey("mini_player.artwork")};
    } else {
      picture = fallback(context);
    }
    return SizedBox{.width = kArtwork,
                    .height = kArtwork,
                    .child = ClipRRect{.borderRadius = AppStyle::borderS, .child = std::move(picture)}};
  }

  // The title line is always present; the artist line is added only when the artist is not empty.
  // The alignment follows the ambient direction rather than each text's own, so both lines stay on
  // the bar's start edge while each text keeps its own direction.
  ViewRef titles(BuildContext& context, Color ink) const {
    const engine::MediaItem& tag = view().tag;
    const TextDirection ambient = Directionality::of(context);
    // A user's own text: its own direction (so the ellipsis ends it), kept
    // to the start edge of the bar.
    auto line = [ambient](const std::string& text, TextStyle style, Key key) -> ViewRef {
      return Text{.text = text,
                  .style = std::move(style),
                  .textAlign = ambient == TextDirection::rtl ? TextAlign::right : TextAlign::left,
                  .maxLines = 1,
                  .overflow = TextOverflow::ellipsis,
                  .softWrap = false,
                  .directionFromContent = true,
                  .key = std::move(key)};
    };
    std::vector<ViewRef> lines = {
        line(tag.title, {.color = ink, .fontSize = 14, .fontWeight = FontWeight::w600}, probeKey("mini_player.title"))};
    if (!tag.artist.empty()) {
      lines.push_back(
          line(tag.artist, {.color = ink.withOpacity(0.6), .fontSize = 12}, probeKey("mini_player.artist")));
    }
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 2,
                  .children = std::move(lines)};
  }

  // Previous, play or pause, next.
  ViewRef transport(Color ink) {
    // next stays empty when there is no following item, and button then draws that control as
    // disabled.
    const MiniPlayerBar& v = view();
    engine::AudioPlayer* player = v.player;
    std::function<void()> next;
    if (v.hasNext) next = [player] { ignoreFailure(player->seekToNext()); };
    // The action comes from the playing snapshot, matching the icon chosen below.
    std::function<void()> playOrPause = v.playing ? std::function<void()>([player] { ignoreFailure(player->pause()); })
                                                  : std::function<void()>([player] { ignoreFailure(player->play()); });
    // Media controls keep their order in right-to-left text.
    return Directionality{
        .textDirection = TextDirection::ltr,
        .child = Row{.mainAxisSize = MainAxisSize::min,
                     .children = {
                         button(
                             ink, AppIcons::skip_previous, kSkipGlyph, [this] { onPrevious(); },
                             probeKey("mini_player.previous")),
                         button(ink, v.playing ? AppIcons::pause : AppIcons::play_arrow, kPlayGlyph,
                                std::move(playOrPause), probeKey("mini_player.play"),
                                {.label = play_, .checked = v.playing, .textDirection = direction_}),
                         button(ink, AppIcons::skip_next, kSkipGlyph, std::move(next), probeKey("mini_player.next")),
                     }}};
  }

  // A round icon button; without an action its glyph is drawn at 0.3.
  // `semantics` names it where the glyph alone says what it does.
  static ViewRef button(Color ink, const IconData& glyph, double glyphSize, std::function<void()> onPressed, Key key,
                        SemanticsProperties semantics = {}) {
    // The disabled colour scales the ink's own opacity: ink at 0.8 gives 0.24.
    ViewRef control = TextButton{.onPressed = std::move(onPressed),
                                 .foregroundColor = ink,
                                 .disabledForegroundColor = ink.withOpacity(ink.opacity() * kDisabledAlpha),
                                 .borderRadius = BorderRadius::circular(kButton / 2),
                                 .padding = EdgeInsets::all(0),
                                 .minHeight = kButton,
                                 .child = SizedBox{.width = kButton,
                                                   .height = kButton,
                                                   .child = Center{.child = Icon{.icon = glyph, .size = glyphSize}}},
                                 .key = std::move(key)};
    // Only buttons given semantics properties, here play and close, get a Semantics wrapper.
    if (semantics.isEmpty()) return control;
    return Semantics{.properties = std::move(semantics), .child = std::move(control)};
  }

  // Running sum of horizontal deltas for the drag in progress.
  double dragDistance_ = 0;
  // Both cached by build for the play button's semantics.
  TextDirection direction_ = TextDirection::ltr;
  std::string play_;
};

std::shared_ptr<ViewStateBase> MiniPlayerBar::createState() const { return std::make_shared<MiniPlayerBarState>(); }

class MiniPlayerState final : public ViewState<MiniPlayer> {
 public:
  void initState() override {
    // Takes the player from AudioService once and keeps the pointer for the life of this state.
    player_ = &read<AudioService>(context()).player();
    // The streams speak only of changes: start from the values as they are.
    state_ = player_->playerState();
    sequence_ = player_->sequenceState();
    own(player_->playerStateStream().listen(
        [this](const engine::PlayerState& state) { setState([&] { state_ = state; }); }));
    own(player_->sequenceStateStream().listen(
        [this](const engine::SequenceState& sequence) { setState([&] { sequence_ = sequence; }); }));
  }

  ViewRef build(BuildContext&) override {
    // Returns a zero-size box while the player is idle, when the sequence has no current source,
    // and when the current source has no tag.
    if (state_.processingState == engine::ProcessingState::idle) return SizedBox::shrink();
    const engine::AudioSource* current = sequence_.currentSource();
    if (!current || !current->tag) return SizedBox::shrink();
    // hasNext and hasPrevious are read from the player on each rebuild, which each state or
    // sequence report triggers.
    return Padding{.padding = EdgeInsets::symmetric(12, 4),
                   .child = MiniPlayerBar{.player = player_,
                                          .playing = state_.playing,
                                          .hasNext = player_->hasNext(),
                                          .hasPrevious = player_->hasPrevious(),
                                          .tag = *current->tag}};
  }

 private:
  engine::AudioPlayer* player_ = nullptr;
  engine::PlayerState state_;
  engine::SequenceState sequence_;
};

}  // namespace

// Each MiniPlayer gets its own state with its own stream subscriptions.
std::shared_ptr<ViewStateBase> MiniPlayer::createState() const { return std::make_shared<MiniPlayerState>(); }

}  // namespace quibs
