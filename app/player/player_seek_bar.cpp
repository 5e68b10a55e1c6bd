/*
 * Shows the shared player's position, buffered position and duration on a toolkit SeekBar, and
 * seeks the player when a drag or tap ends. The state keeps a PositionData copy. follow() seeds it
 * from the player's current values and then updates one field per stream report, rebuilding each
 * time. It runs again only when the view is given another player.
 */
#include "player/player_seek_bar.h"

#include <optional>
#include <vector>

#include "engine/audio/audio_player.h"
#include "kit/probe_key.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/core/view_state.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

// Reads the three values at once; follow() uses it to seed the state before any stream reports.
PositionData positionDataOf(const engine::AudioPlayer& player) {
  return {.position = player.position(),
          .bufferedPosition = player.bufferedPosition(),
          .duration = player.duration().value_or(engine::Duration::zero())};
}

namespace {

// Fixed, not scaled with the page.
constexpr double kHaloRadius = 30;

class PlayerSeekBarState final : public ViewState<PlayerSeekBar> {
 public:
  void initState() override { follow(); }

  void didUpdateView(const PlayerSeekBar& old) override {
    // The same player keeps its subscriptions; a different one is followed afresh.
    if (old.player != view().player) follow();
  }

  ViewRef build(BuildContext& context) override {
    const PlayerSeekBar& v = view();
    const Color ink = Theme::of(context).colorScheme.secondary;
    // The seek callback captures the player given to this build.
    engine::AudioPlayer* player = v.player;
    return SeekBar{
        .position = data_.position,
        .bufferedPosition = data_.bufferedPosition,
        .duration = data_.duration,
        .onChangeEnd = [player](engine::Duration to) { engine::unawaited(player->seek(to)); },
        .barHeight = 2 * v.scale,
        .thumbRadius = v.thumbRadius,
        .haloRadius = kHaloRadius,
        .activeColor = ink,
        .inactiveColor = ink.withAlpha(100),
        .bufferedColor = ink.withAlpha(50),
        .labels = SeekLabels::shown,
        .labelStyle = {.color = ink, .fontSize = 12 * v.scale, .fontWeight = FontWeight::w600, .letterSpacing = 0},
        .keyStep = v.keyStep,
        .key = probeKey("player.seek")};
  }

  // Drops the subscriptions held for the player.
  void dispose() override { subscriptions_.clear(); }

 private:
  // The player's streams do not repeat their latest value to a new
  // listener: start from the values as they stand, then take every report
  // of any of the three with the latest of the others.
  void follow() {
    // Drops any subscriptions to a former player before taking the new one's.
    subscriptions_.clear();
    const engine::AudioPlayer& player = *view().player;
    data_ = positionDataOf(player);
    subscriptions_.push_back(
        player.positionStream().listen([this](const engine::Duration& at) { setState([&] { data_.position = at; }); }));
    subscriptions_.push_back(player.bufferedPositionStream().listen(
        [this](const engine::Duration& at) { setState([&] { data_.bufferedPosition = at; }); }));
    subscriptions_.push_back(player.durationStream().listen([this](const std::optional<engine::Duration>& total) {
      // An absent duration becomes zero, as in positionDataOf, so the bar treats an unknown total
      // the same either way.
      setState([&] { data_.duration = total.value_or(engine::Duration::zero()); });
    }));
  }

  PositionData data_;
  std::vector<engine::StreamSubscription> subscriptions_;
};

}  // namespace

std::shared_ptr<ViewStateBase> PlayerSeekBar::createState() const { return std::make_shared<PlayerSeekBarState>(); }

}  // namespace quibs
