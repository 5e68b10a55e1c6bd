// Quib records as sources of the shared audio player.
//
// The addresses are the run's (AppConfig: the API base address); the cover
// depends on the theme: callers pass the brightness of the current colour
// scheme (views read it from their theme).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/embedder/view_metrics.h"
#include "engine/value/value.h"
#include "services/settings/app_config.h"

namespace quibs {

// The quib records that can be played, in order: those whose "file_url" is
// present, not empty as text and a usable address (quibAudioSource does not
// fail for them).
std::vector<engine::Value> playableQuibs(const std::vector<engine::Value>& quibs);

// The cover address for a record's "artwork_url" (any value, possibly
// absent): `config`'s API base address followed by the path, or the theme's
// default artwork when the path is absent, blank or unusable. Never fails.
std::string quibArtUri(const AppConfig& config, engine::Brightness brightness, const engine::Value& artworkUrl);

// A player source for the record's "file_url", tagged with its media item
// (id, title, artist, cover). Fails with a format Error when "file_url" is
// not a usable address.
[[nodiscard]] engine::AudioSource quibAudioSource(const AppConfig& config, engine::Brightness brightness,
                                                  const engine::Value& quib);

}  // namespace quibs
