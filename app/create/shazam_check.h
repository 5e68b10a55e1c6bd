// ShazamCheck: asks the system's music recogniser whether an audio file is
// a known recording, before a new quib is published.
//
//   std::optional<ShazamMatch> match = co_await ShazamCheck::matchFile(path);
//   if (match) showAlert(context, AppIcons::copyright, s.copyright_match_found(match->label()));
//
// Over the method channel kShazamChannel: "matchFile" {"path": the file's
// path} → {"title", "artist"} or null. No plug-in answers the channel on
// this platform, so every call fails at once and counts as no match.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace quibs {

inline constexpr const char* kShazamChannel = "quibs/shazamkit";
inline constexpr std::chrono::seconds kShazamTimeout{30};

struct ShazamMatch {
  // Never empty.
  std::string title;
  // Empty when the recogniser gave none.
  std::string artist;

  // The non-empty ones of artist and title, in this order, joined by " — ".
  [[nodiscard]] std::string label() const;
};

struct ShazamCheck {
  // The recording the file holds, or none: no answer, no title, an error
  // of the native side, no handler or no answer within kShazamTimeout.
  // Never fails.
  [[nodiscard]] static engine::Future<std::optional<ShazamMatch>> matchFile(std::string path);
};

}  // namespace quibs
