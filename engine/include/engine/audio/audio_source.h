// engine::AudioSource: one item of the player's sequence, an audio address
// with an optional media tag that describes it to the user.
#pragma once

#include <optional>
#include <string>

namespace engine {

// What the player shows of an item: its identity, title, artist and cover.
struct MediaItem {
  std::string id;
  std::string title;
  std::string artist;
  std::optional<std::string> artUri;
  bool playable = true;

  friend bool operator==(const MediaItem&, const MediaItem&) = default;
};

// An audio address (an http(s) URL, a file: URI or a local path) and its
// tag. Sources are plain values: a copy is a new source with the same
// address and tag.
struct AudioSource {
  std::string uri;
  std::optional<MediaItem> tag;  // absent: the item carries no media tag

  friend bool operator==(const AudioSource&, const AudioSource&) = default;
};

}  // namespace engine
