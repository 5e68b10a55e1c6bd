// The JSON records of the replies, shaped for one viewer: the flags of the
// signed-in listener (`liked`, `followed`, `is_owner`, …) and the author-only
// members (`status`, `reason`, `pending_edit`) depend on who asks. Identifiers
// are texts, counts whole numbers, flags booleans. Expects the store's lock.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "store/data_store.h"

namespace quibs_service {
class MediaLibrary;
}

namespace quibs_service {

using Json = nlohmann::json;

struct View {
  DataStore& store;
  std::string viewerId;           // empty: signed out
  std::string baseUrl;            // "http://host:port/"
  MediaLibrary* media = nullptr;  // spectra of synthesized audio; none: left empty
};

// Relative picture paths and absolute audio addresses.
[[nodiscard]] std::string artworkPath(const Quib& quib);
[[nodiscard]] std::string audioPath(const Quib& quib);

[[nodiscard]] Json tagRecord(const Tag& tag);
[[nodiscard]] Json tagRecords(DataStore& store, const std::vector<std::string>& tagIds);
[[nodiscard]] Json userRecord(const View& view, const User& user);
[[nodiscard]] Json quibRecord(const View& view, const Quib& quib);
[[nodiscard]] Json stationRow(const View& view, const Station& station);
[[nodiscard]] Json stationFull(const View& view, const Station& station);
// The comment with its answers, each with theirs.
[[nodiscard]] Json commentRecord(const View& view, const Comment& comment);
[[nodiscard]] Json notificationRecord(const View& view, const Notification& notification);
[[nodiscard]] Json sessionRecord(const Session& session, const std::string& currentSessionId);
[[nodiscard]] Json profileRecord(const View& view, const User& user);

}  // namespace quibs_service
