#include "services/audio/play_quibs_in_mini_player.h"

#include <memory>
#include <string>

#include "engine/value/readers.h"
#include "services/audio/audio_service.h"
#include "services/audio/forward_only_shuffle_order.h"
#include "services/audio/ignore_failure.h"
#include "services/audio/quib_audio_source.h"
#include "services/settings/playback_settings_controller.h"

namespace quibs {
namespace {

int startIndexOf(const std::vector<engine::Value>& playable, const engine::Value& quib) {
  const auto wanted = engine::optionalText(quib["id"]);
  if (!wanted) return 0;
  for (std::size_t i = 0; i < playable.size(); ++i) {
    if (engine::textOf(playable[i]["id"]) == *wanted) return static_cast<int>(i);
  }
  return 0;
}

engine::Future<void> loadQueue(AudioService& audio, std::vector<engine::AudioSource> sources, int start,
                               std::string signature, std::vector<engine::Value> playable,
                               std::shared_ptr<const PlaybackSettingsController> settings, std::int64_t captured) {
  const auto moved = [&audio, captured] { return audio.generation != captured; };
  if (moved()) co_return;
  auto& player = audio.player();
  bool loaded = false;
  try {
    co_await player.stop();
    if (moved()) co_return;
    // Arguments are prepared outside the co_await: GCC 12 mishandles
    // temporaries with destructors inside an awaited call.
    engine::AudioLoadOptions options;
    options.initialIndex = start;
    options.shuffleOrder = std::make_shared<ForwardOnlyShuffleOrder>();
    auto loading = player.load(std::move(sources), std::move(options));
    co_await loading;
    loaded = true;
  } catch (...) {
    // An interrupted or failed load leaves the queue to whoever replaced it.
  }
  if (!loaded || moved()) co_return;

  audio.queueSignature = std::move(signature);
  audio.publishQueue(playable);
  co_await player.setSpeed(settings->speed.value());
  const bool shuffle = settings->shuffle.value();
  // Reshuffled around the start item, so going back walks the earlier ones.
  if (shuffle) co_await player.shuffle();
  co_await player.setShuffleModeEnabled(shuffle);
  ignoreFailure(player.play());
}

// Built outside the coroutine below: lambdas with init-captures made inside
// a coroutine frame are miscompiled by GCC 12 (moved strings keep pointing
// into the frame).
AudioJob loadQueueJob(AudioService& audio, std::vector<engine::AudioSource> sources, int start, std::string signature,
                      std::vector<engine::Value> playable, std::shared_ptr<const PlaybackSettingsController> settings,
                      std::int64_t captured) {
  return [&audio, sources = std::move(sources), start, signature = std::move(signature), playable = std::move(playable),
          settings = std::move(settings),
          captured] { return loadQueue(audio, sources, start, signature, playable, settings, captured); };
}

}  // namespace

engine::Future<void> playQuibsInMiniPlayer(AudioService& audio,
                                           std::shared_ptr<const PlaybackSettingsController> settings,
                                           const AppConfig& config, engine::Brightness brightness,
                                           std::vector<engine::Value> quibs, engine::Value quib) {
  auto playable = playableQuibs(quibs);
  if (playable.empty()) co_return;
  const int start = startIndexOf(playable, quib);
  auto signature = queueSignatureOf(playable);

  auto& player = audio.player();
  if (audio.currentQueueSignature() == signature && player.processingState() != engine::ProcessingState::idle) {
    // Already loaded: go to the chosen item and play, outside the chain.
    audio.publishQueue(playable);
    try {
      co_await player.seek(engine::Duration::zero(), start);
    } catch (...) {
      // The play below is what matters; a failed seek leaves the position.
    }
    ignoreFailure(player.play());
    co_return;
  }

  std::vector<engine::AudioSource> sources;
  sources.reserve(playable.size());
  for (const auto& record : playable) sources.push_back(quibAudioSource(config, brightness, record));
  const auto captured = ++audio.generation;
  auto job =
      loadQueueJob(audio, std::move(sources), start, std::move(signature), std::move(playable), settings, captured);
  auto done = audio.enqueue(std::move(job));
  co_await done;
}

}  // namespace quibs
