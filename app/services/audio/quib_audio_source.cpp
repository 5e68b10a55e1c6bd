/*
 * Turns quib records into player sources. playableQuibs keeps the records whose file_url parses.
 * quibAudioSource parses it again and throws on failure, so it succeeds for those records. The
 * rest of the media item comes from the record, with fallbacks: a millisecond timestamp for a
 * missing id, fixed texts for the title and artist, and the theme's default artwork for a missing
 * or unusable cover.
 */
#include "services/audio/quib_audio_source.h"

#include <chrono>
#include <exception>

#include "engine/async/event_loop.h"
#include "engine/value/readers.h"
#include "services/audio/media_uri.h"
#include "services/settings/app_config.h"

namespace quibs {
namespace {

// Fixed texts of the play queue, not translated.
constexpr const char* kUntitled = "Без названия";
constexpr const char* kUnknownArtist = "Неизвестный исполнитель";

bool isPlayable(const engine::Value& quib) {
  const auto fileUrl = engine::optionalText(quib["file_url"]);
  if (!fileUrl || fileUrl->empty()) return false;
  try {
    (void)parseMediaUri(*fileUrl);
    return true;
  } catch (const std::exception&) {
    // An address the player cannot read: the quib is skipped, the rest play.
    return false;
  }
}

std::string defaultArtwork(const AppConfig& config, engine::Brightness brightness) {
  // Dark brightness picks the inverted artwork; any other value picks the normal one.
  return brightness == engine::Brightness::dark ? config.defaultArtworkInversedUrl() : config.defaultArtworkUrl();
}

std::string nowInMilliseconds() {
  const auto since = engine::EventLoop::current().wallNow().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::string artistOf(const engine::Value& user) {
  // display_name wins over username; a record with neither gets the fixed unknown-artist text.
  if (auto name = engine::optionalText(user["display_name"])) return *name;
  if (auto name = engine::optionalText(user["username"])) return *name;
  return kUnknownArtist;
}

}  // namespace

std::vector<engine::Value> playableQuibs(const std::vector<engine::Value>& quibs) {
  std::vector<engine::Value> playable;
  for (const auto& quib : quibs) {
    if (isPlayable(quib)) playable.push_back(quib);
  }
  return playable;
}

std::string quibArtUri(const AppConfig& config, engine::Brightness brightness, const engine::Value& artworkUrl) {
  const auto path = engine::optionalText(artworkUrl);
  // An absent or blank path skips parsing and goes straight to the default.
  if (!path || engine::isBlank(*path)) return defaultArtwork(config, brightness);
  try {
    // The path is appended as given: a leading blank stays (encoded).
    return parseMediaUri(config.apiBaseUrl() + *path);
  } catch (const std::exception&) {
    return defaultArtwork(config, brightness);
  }
}

engine::AudioSource quibAudioSource(const AppConfig& config, engine::Brightness brightness, const engine::Value& quib) {
  engine::MediaItem item;
  auto id = engine::optionalText(quib["id"]);
  // Without an id, the wall time in milliseconds since the epoch serves as one, so items made in
  // the same millisecond get the same id.
  item.id = id ? std::move(*id) : nowInMilliseconds();
  item.title = engine::optionalText(quib["title"]).value_or(kUntitled);
  item.artist = artistOf(quib["user"]);
  item.artUri = quibArtUri(config, brightness, quib["artwork_url"]);
  item.playable = true;
  return {parseMediaUri(engine::textOf(quib["file_url"])), std::move(item)};
}

}  // namespace quibs
