/*
 * Builds the player page's transport row for the shared player. A LayoutBuilder picks the size
 * factor k from the width and the page scale, and row lays out every button at that k. The speed,
 * play and shuffle buttons each sit in their own StreamBuilder, seeded with the player's current
 * value, so a report rebuilds only that button. Previous, next and play call the player directly.
 * Speed writes the next offered speed through PlaybackSettingsController, and shuffle runs a
 * coroutine that keeps the state alive until the mode has switched.
 */
#include "player/controls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/value/value.h"
#include "kit/alert.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/settings/playback_settings_controller.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/stream_builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

// The digits come from engine::realToText; this function only appends the "x".
std::string speedLabel(double speed) { return engine::realToText(speed) + "x"; }

namespace {

// The row's design width at scale 1: below 240·scale it shrinks as a whole.
constexpr double kDesignWidth = 240;
// Diameter of each small round button and the size of its icon, both multiplied by k wherever they
// are used.
constexpr double kSmall = 40;
constexpr double kSmallIcon = 24;
// Diameter of the middle play button and the size of its icon, multiplied by k.
constexpr double kLarge = 64;
constexpr double kLargeIcon = 48;
// Font size of the speed label at k = 1.
constexpr double kSpeedText = 14;
// A fixed gap after the first flexible space, so the speed button sits further from previous than
// the other spacing alone would put it.
constexpr double kLeadingGap = 16;
// How long the alert after a speed change stays up.
constexpr auto kSpeedAlert = std::chrono::seconds(1);

// Holds a copy of the offered speeds and the text direction cached by build. The player is read
// from the current view each time, never stored here.
class ControlsState final : public ViewState<Controls> {
 public:
  // Copies the offered speeds once. nextSpeed indexes this copy with a modulo by its size, so it
  // needs at least one entry.
  void initState() override { speeds_ = PlaybackSettingsController::speeds; }

  // direction_ is refreshed on every build, before the semantics of the play and shuffle buttons
  // use it.
  ViewRef build(BuildContext& context) override {
    // The row is laid out left to right in every language; its names read
    // in the interface's direction.
    direction_ = Directionality::of(context);
    return LayoutBuilder{.builder = [this](BuildContext&, const BoxConstraints& constraints) -> ViewRef {
      const double s = view().scale;
      // Only a finite width below the design width scales the row down. For example, with scale
      // 1.5 and maxWidth 300, 300 < 360 gives k = 300 / 240 = 1.25; with maxWidth 400, k stays
      // 1.5. An unbounded width always keeps k = scale.
      const bool narrow = constraints.hasBoundedWidth() && constraints.maxWidth < kDesignWidth * s;
      const double k = narrow ? constraints.maxWidth / kDesignWidth : s;
      return row(k);
    }};
  }

 private:
  // Dereferences the view's player pointer without a check; the view declares it never null.
  engine::AudioPlayer& player() const { return *view().player; }

  // The skip lambdas capture the raw player pointer rather than this, so they do not depend on
  // this state.
  ViewRef row(double k) {
    engine::AudioPlayer* player = view().player;
    // Media controls keep their order in right-to-left text.
    return Directionality{.textDirection = TextDirection::ltr,
                          .child = Row{.children = {
                                           buildControlButton(
                                               k, Icon{.icon = AppIcons::skip_previous, .size = kSmallIcon * k},
                                               [player] { engine::unawaited(player->seekToPrevious()); },
                                               /*active=*/false, probeKey("player.previous")),
                                           Spacer{},
                                           SizedBox{.width = kLeadingGap * k},
                                           speedButton(k),
                                           Spacer{},
                                           playButton(k),
                                           Spacer{},
                                           shuffleButton(k),
                                           Spacer{},
                                           buildControlButton(
                                               k, Icon{.icon = AppIcons::skip_next, .size = kSmallIcon * k},
                                               [player] { engine::unawaited(player->seekToNext()); },
                                               /*active=*/false, probeKey("player.next")),
                                       }}};
  }

  // A small round control: glass, or a filled circle while `active`.
  static ViewRef buildControlButton(double k, ViewRef child, std::function<void()> onPressed, bool active, Key key,
                                    SemanticsProperties semantics = {}) {
    return GlassControlButton{.onPressed = std::move(onPressed),
                              .size = kSmall * k,
                              .active = active,
                              .prominent = false,
                              .child = std::move(child),
                              .semantics = std::move(semantics),
                              .key = std::move(key)};
  }

  // Seeded with player().speed(), so the first frame shows the real speed before any stream event.
  // A snapshot without data falls back to 1.0, which also leaves the button unhighlighted.
  ViewRef speedButton(double k) {
    return StreamBuilder<double>{.stream = player().speedStream(),
                                 .initialData = player().speed(),
                                 .builder = [this, k](BuildContext&, const AsyncSnapshot<double>& snapshot) -> ViewRef {
                                   const double shown = snapshot.data.value_or(1.0);
                                   ViewRef label = Text{
                                       .text = speedLabel(shown), .style = {.fontSize = kSpeedText * k}, .maxLines = 1};
                                   // The press captures the value on screen, so nextSpeed steps
                                   // from what the user sees. The highlight uses an exact
                                   // comparison with 1.0, so a value such as 1.0000001 would count
                                   // as highlighted.
                                   return buildControlButton(
                                       k, std::move(label), [this, shown] { nextSpeed(shown); },
                                       /*active=*/shown != 1.0, probeKey("player.speed"));
                                 }};
  }

  ViewRef playButton(double k) {
    return StreamBuilder<engine::PlayerState>{
        .stream = player().playerStateStream(),
        .initialData = player().playerState(),
        .builder = [this, k](BuildContext& context, const AsyncSnapshot<engine::PlayerState>& snapshot) -> ViewRef {
          // A snapshot without data falls back to a default-constructed PlayerState.
          return buildPlayPauseStopButton(context, k, snapshot.data.value_or(engine::PlayerState{}));
        }};
  }

  // Starts from play and changes the choice only while playing. Playing in the completed or
  // buffering state gives stop; playing in any other processing state gives pause. Not playing
  // always gives play, whatever the processing state.
  ViewRef buildPlayPauseStopButton(BuildContext& context, double k, const engine::PlayerState& state) const {
    engine::AudioPlayer* player = view().player;
    IconData icon = AppIcons::play_arrow;
    std::function<void()> action = [player] { engine::unawaited(player->play()); };
    if (state.playing) {
      const bool ended = state.processingState == engine::ProcessingState::completed ||
                         state.processingState == engine::ProcessingState::buffering;
      icon = ended ? AppIcons::stop : AppIcons::pause;
      action = ended ? std::function<void()>([player] { engine::unawaited(player->stop()); })
                     : std::function<void()>([player] { engine::unawaited(player->pause()); });
    }
    // The button uses the scheme's secondary colour as its fill, and primary for its ink and its
    // icon.
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const double size = kLarge * k;
    // Read as a "Play" that is checked while the quib plays.
    return Semantics{
        .properties = {.label = S::of(context).station_play(), .checked = state.playing, .textDirection = direction_},
        .child = TextButton{
            .onPressed = std::move(action),
            .foregroundColor = scheme.primary,
            .backgroundColor = scheme.secondary,
            .borderRadius = BorderRadius::circular(size / 2),
            .padding = EdgeInsets::all(0),
            .minHeight = size,
            .child =
                SizedBox{.width = size,
                         .height = size,
                         .child = Center{.child = Icon{.icon = icon, .size = kLargeIcon * k, .color = scheme.primary}}},
            .key = probeKey("player.play")}};
  }

  // The press captures the shown on value, and toggleShuffle turns it to the opposite mode.
  ViewRef shuffleButton(double k) {
    return StreamBuilder<bool>{
        .stream = player().shuffleModeEnabledStream(),
        .initialData = player().shuffleModeEnabled(),
        .builder = [this, k](BuildContext& context, const AsyncSnapshot<bool>& snapshot) -> ViewRef {
          const bool on = snapshot.data.value_or(false);
          return buildControlButton(k, Icon{.icon = AppIcons::shuffle, .size = kSmallIcon * k},
                                    [this, on] { engine::unawaited(toggleShuffle(on)); }, /*active=*/on,
                                    probeKey("player.shuffle"),
                                    {.label = S::of(context).shuffle(), .checked = on, .textDirection = direction_});
        }};
  }

  // The offered speed after `shown` (exact match; the first one when it is
  // not offered), stored for the pager to apply.
  void nextSpeed(double shown) {
    // An exact match is required. For example, with offered speeds 0.5, 1.0 and 1.5: shown 1.5 is
    // found at index 2, and (2 + 1) % 3 = 0 wraps to 0.5. Shown 1.1 is not found, so the choice is
    // index 0.
    const auto found = std::find(speeds_.begin(), speeds_.end(), shown);
    const std::size_t next = found == speeds_.end() ? 0 : (std::size_t(found - speeds_.begin()) + 1) % speeds_.size();
    const double speed = speeds_[next];
    // Only the setting is written; the player's speed is not touched here. The label therefore
    // changes only when the player reports a new speed.
    engine::unawaited(read<PlaybackSettingsController>(context()).setSpeed(speed));
    engine::unawaited(
        showAlert(context(), AppIcons::fast_forward, S::of(context()).play_speed_changed(speed), kSpeedAlert));
  }

  // The mode change goes through even when the controls leave the screen
  // meanwhile; only the alert needs them.
  engine::Future<void> toggleShuffle(bool on) {
    // Holding a shared pointer keeps this state alive across both awaits even if the controls are
    // removed. mounted() then decides only whether the alert is shown.
    auto self = shared_from_this();
    engine::AudioPlayer* player = view().player;
    const bool enable = !on;
    if (enable) {
      // Reshuffles before switching the mode on, so the new order is in place once shuffle mode
      // starts. Turning shuffle off skips this step.
      auto reshuffled = player->shuffle();
      co_await reshuffled;
    }
    auto switched = player->setShuffleModeEnabled(enable);
    co_await switched;
    // Past this point the context is used, so an unmounted state stops after the mode has already
    // changed.
    if (!self->mounted()) co_return;
    const S& s = S::of(context());
    engine::unawaited(showAlert(context(), enable ? AppIcons::shuffle_on : AppIcons::shuffle,
                                enable ? s.shuffle_enabled() : s.shuffle_disabled()));
  }

  // Filled in initState; nextSpeed searches it and indexes into it.
  std::vector<double> speeds_;
  // Written by build; passed as the text direction in the play and shuffle semantics.
  TextDirection direction_ = TextDirection::ltr;
};

}  // namespace

// Each Controls view gets a fresh ControlsState that holds its own copy of the speeds.
std::shared_ptr<ViewStateBase> Controls::createState() const { return std::make_shared<ControlsState>(); }

}  // namespace quibs
