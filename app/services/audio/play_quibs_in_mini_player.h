// Starting a list of quibs in the shared player (the mini player shows it).
#pragma once

#include <memory>
#include <vector>

#include "engine/async/future.h"
#include "engine/embedder/view_metrics.h"
#include "engine/value/value.h"
#include "services/audio/audio_service.h"
#include "services/settings/app_config.h"
#include "services/settings/playback_settings_controller.h"

namespace quibs {

// Plays, in `audio`'s player, the playable records of `quibs` from `quib` (the first playable
// record with the same id; the first one when `quib` is null, has no id or
// is not among them). Nothing happens when none is playable.
//
// When the player already holds exactly these records and is not idle, it
// only republishes the list, seeks to the start of that item and plays;
// otherwise it replaces the queue through the job chain (generation rule):
// stop, load with a new ForwardOnlyShuffleOrder, write the signature,
// publish, apply the speed and shuffle of `settings`, and play whatever its
// autoplay setting says. Completes when the start is done. A record whose
// "file_url" is no usable address fails it before anything changes; a stop
// or load that fails ends the job quietly; a failure to set the speed or
// the shuffle mode reaches the caller. The sources are made on `config`
// (quibAudioSource) before anything is waited for.
[[nodiscard]] engine::Future<void> playQuibsInMiniPlayer(AudioService& audio,
                                                         std::shared_ptr<const PlaybackSettingsController> settings,
                                                         const AppConfig& config, engine::Brightness brightness,
                                                         std::vector<engine::Value> quibs,
                                                         engine::Value quib = engine::Value());

}  // namespace quibs
