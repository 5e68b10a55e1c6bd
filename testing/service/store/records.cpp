/*
 * Builds the JSON records the routes send, from store entities as seen by one viewer. The View
 * supplies the store, the viewer's id (empty when signed out), the base URL and an optional media
 * library; viewer-dependent flags such as followed, liked or is_owner are false for an empty
 * viewer id. Media paths come from artworkPath and audioPath, and station, comment and profile
 * records nest the smaller user, tag and quib records.
 */
#include "store/records.h"

#include "media/media_library.h"
#include "store/queries.h"
#include "util/time_text.h"

namespace quibs_service {

std::string artworkPath(const Quib& quib) {
  if (quib.cover == "blank") return "   ";
  // Example: a generated cover on quib 7 at coverVersion 2 gives "media/covers/7-v2.jpg"; the
  // version in the name changes whenever an approved edit brings a new cover.
  if (quib.cover == "generated") return "media/covers/" + quib.id + "-v" + std::to_string(quib.coverVersion) + ".jpg";
  if (quib.cover == "file") {
    auto dot = quib.coverFile.rfind('.');
    // The extension is what follows the last dot of the stored upload's name, else jpg: coverFile
    // "u/a.png" gives a ".png" path.
    std::string extension = dot == std::string::npos ? "jpg" : quib.coverFile.substr(dot + 1);
    return "media/covers/" + quib.id + "-v" + std::to_string(quib.coverVersion) + "." + extension;
  }
  // Cover "none" or any other value gets an empty path.
  return "";
}

std::string audioPath(const Quib& quib) { return "media/audio/" + quib.id + "." + quib.audioExtension; }

Json tagRecord(const Tag& tag) { return {{"id", tag.id}, {"title", tag.title}}; }

// Unknown tag ids are dropped; the rest keep the given order.
Json tagRecords(DataStore& store, const std::vector<std::string>& tagIds) {
  Json list = Json::array();
  for (const auto& id : tagIds) {
    if (const Tag* tag = store.tag(id)) list.push_back(tagRecord(*tag));
  }
  return list;
}

// The compact user shape used inside quibs, comments, notifications and station authors; avatar is
// only a flag, true unless the avatar is "none".
Json userRecord(const View& view, const User& user) {
  const auto& data = view.store.data();
  return {
      {"id", user.id},
      {"username", user.username},
      {"display_name", user.displayName},
      {"avatar", user.avatar != "none"},
      {"followers_count", countTo(data.follows, user.id)},
      {"followed", !view.viewerId.empty() && related(data.follows, view.viewerId, user.id)},
  };
}

Json quibRecord(const View& view, const Quib& quib) {
  const auto& data = view.store.data();
  const User* author = view.store.user(quib.userId);
  Json transcript = Json::array();
  for (const auto& line : quib.transcript) transcript.push_back({{"t", line.t}, {"text", line.text}});
  const bool signedIn = !view.viewerId.empty();
  // The stored spectrum by default; a synthesized quib gets its spectrum computed from the same
  // seed, style and duration when a media library is present.
  std::pair<int, std::string> spectrum{quib.spectrumBands, quib.spectrumBase64};
  if (quib.audioFile.empty() && view.media != nullptr) {
    spectrum = view.media->synthesizedSpectrum(quib.synthSeed, quib.synthStyle, quib.durationMs);
  }
  // file_url is absolute through baseUrl while artwork_url stays relative. duration is in seconds:
  // 2500 ms gives 2.5. user is null and username empty when the author is missing or deleted.
  Json record = {
      {"id", quib.id},
      {"title", quib.title},
      {"description", quib.description},
      {"file_url", view.baseUrl + audioPath(quib)},
      {"short_url", quib.shortUrl},
      {"artwork_url", artworkPath(quib)},
      {"lang", quib.lang},
      {"tags", tagRecords(view.store, quib.tagIds)},
      {"transcript", transcript},
      {"waveform", {{"bands", spectrum.first}, {"data", spectrum.second}}},
      {"duration", quib.durationMs / 1000.0},
      {"ai_generated", quib.aiGenerated},
      {"pending_edit", quib.hasPendingEdit},
      {"user", author ? userRecord(view, *author) : Json(nullptr)},
      {"username", author ? author->username : ""},
      {"created_at", localDateTime(quib.createdAt)},
      {"stats",
       {{"plays", quib.plays},
        {"likes", countTo(data.likes, quib.id)},
        {"comments", commentCount(view.store, quib.id)},
        {"bookmarks", countTo(data.bookmarks, quib.id)},
        {"shares", shareCount(data, quib)}}},
      {"actions",
       {{"liked", signedIn && related(data.likes, view.viewerId, quib.id)},
        {"bookmarked", signedIn && related(data.bookmarks, view.viewerId, quib.id)},
        {"shared", signedIn && related(data.shares, view.viewerId, quib.id)}}},
  };
  // Status and rejection reason go only to the author.
  if (signedIn && view.viewerId == quib.userId) {
    record["status"] = quib.status;
    if (quib.status == "rejected") record["reason"] = quib.reason;
  }
  return record;
}

namespace {

// The first quib of the station with a cover of its own.
const Quib* coverQuib(const View& view, const Station& station) {
  // stationQuibs is newest first, so this picks the newest visible quib with a generated or
  // uploaded cover; blank covers are passed over.
  for (const Quib* quib : stationQuibs(view.store, station, view.viewerId)) {
    if (quib->cover == "generated" || quib->cover == "file") return quib;
  }
  return nullptr;
}

}  // namespace

Json stationRow(const View& view, const Station& station) {
  const User* owner = view.store.user(station.ownerId);
  const Quib* cover = coverQuib(view, station);
  // quibs_count is the number of quibs this viewer can see in the station, so it can differ
  // between viewers.
  return {
      {"id", station.id},
      {"short_url", station.shortUrl},
      {"name", station.name},
      {"visibility", station.visibility},
      {"quibs_count", static_cast<int64_t>(stationQuibs(view.store, station, view.viewerId).size())},
      {"subscribers_count", countTo(view.store.data().subscriptions, station.id)},
      {"owner_username", owner ? owner->username : ""},
      {"owner_display_name", owner ? owner->displayName : ""},
      {"cover_artwork_url", cover ? artworkPath(*cover) : ""},
      {"cover_quib_id", cover ? cover->id : ""},
  };
}

Json stationFull(const View& view, const Station& station) {
  Json record = stationRow(view, station);
  const User* owner = view.store.user(station.ownerId);
  record["is_owner"] = !view.viewerId.empty() && station.ownerId == view.viewerId;
  record["is_subscribed"] =
      !view.viewerId.empty() && related(view.store.data().subscriptions, view.viewerId, station.id);
  // A reduced owner object without follower fields; null when the owner is missing or deleted.
  record["owner"] = owner ? Json{{"id", owner->id},
                                 {"username", owner->username},
                                 {"display_name", owner->displayName},
                                 {"avatar", owner->avatar != "none"}}
                          : Json(nullptr);
  record["tags"] = tagRecords(view.store, station.tagIds);
  Json authors = Json::array();
  for (const auto& id : station.authorIds) {
    if (const User* author = view.store.user(id)) authors.push_back(userRecord(view, *author));
  }
  record["authors"] = authors;
  Json quibs = Json::array();
  // Hand-picked quibs as id and title; ids whose quib is gone or deleted are skipped.
  for (const auto& id : station.quibIds) {
    if (const Quib* quib = view.store.quib(id)) quibs.push_back({{"id", quib->id}, {"title", quib->title}});
  }
  record["quibs"] = quibs;
  return record;
}

Json commentRecord(const View& view, const Comment& comment) {
  const auto& data = view.store.data();
  const User* author = view.store.user(comment.userId);
  Json replies = Json::array();
  bool replied = false;
  // Replies are built recursively, so each reply carries its own replies; a reply by a user in a
  // block with the viewer is dropped together with everything under it, and order follows storage
  // order.
  for (const auto& other : data.comments) {
    if (other.deleted || other.replyTo != comment.id) continue;
    if (blockedBetween(view.store, view.viewerId, other.userId)) continue;
    replies.push_back(commentRecord(view, other));
    // replied looks only at direct replies to this comment.
    replied = replied || (!view.viewerId.empty() && other.userId == view.viewerId);
  }
  const bool signedIn = !view.viewerId.empty();
  return {
      {"id", comment.id},
      {"text", comment.text},
      {"created_at", localDateTime(comment.createdAt)},
      {"is_owner", signedIn && comment.userId == view.viewerId},
      {"author", author ? userRecord(view, *author) : Json(nullptr)},
      {"stats", {{"likes", countTo(data.commentLikes, comment.id)}}},
      {"actions", {{"liked", signedIn && related(data.commentLikes, view.viewerId, comment.id)}, {"replied", replied}}},
      {"replies", replies},
      {"reply_to", comment.replyTo.empty() ? Json(nullptr) : Json(comment.replyTo)},
  };
}

Json notificationRecord(const View& view, const Notification& notification) {
  Json record = {
      {"id", notification.id},
      {"type", notification.type},
      {"extra", notification.extra},
      {"is_read", notification.isRead},
      {"created_at", localDateTime(notification.createdAt)},
  };
  // source and quib are left out, not set to null, when no live user or quib matches the stored
  // id.
  if (const User* source = view.store.user(notification.sourceId)) record["source"] = userRecord(view, *source);
  if (const Quib* quib = view.store.quib(notification.quibId)) {
    record["quib"] = {
        {"id", quib->id}, {"title", quib->title}, {"short_url", quib->shortUrl}, {"artwork_url", artworkPath(*quib)}};
  }
  return record;
}

// is_current marks the session whose id matches the caller's own session id.
Json sessionRecord(const Session& session, const std::string& currentSessionId) {
  return {
      {"id", session.id},
      {"ua", session.userAgent},
      {"ip", session.ip},
      {"city", session.city},
      {"country", session.country},
      {"last_active", localDateTime(session.lastActive)},
      {"is_current", session.id == currentSessionId},
  };
}

Json profileRecord(const View& view, const User& user) {
  const auto& data = view.store.data();
  // The owner sees every non-deleted quib in any state; other viewers get only approved quibs that
  // quibVisible allows.
  const bool own = !view.viewerId.empty() && view.viewerId == user.id;
  Json quibs = Json::array();
  std::vector<const Quib*> list;
  for (const auto& quib : data.quibs) {
    if (quib.userId != user.id || quib.deleted) continue;
    if (own || (quib.status == "approved" && quibVisible(view.store, quib, view.viewerId))) list.push_back(&quib);
  }
  // Ordered by time only; stable_sort keeps storage order on ties, unlike the id tiebreak in
  // visibleQuibs.
  std::stable_sort(list.begin(), list.end(), [](const Quib* a, const Quib* b) { return a->createdAt > b->createdAt; });
  for (const Quib* quib : list) quibs.push_back(quibRecord(view, *quib));
  Json languages = Json::array();
  for (const auto& code : user.languages) languages.push_back(code);
  const auto& v = user.visibility;
  // is_blocked tells only whether the viewer blocks this user, not the reverse;
  // activity_visibility is sent as stored to every viewer.
  return {
      {"id", user.id},
      {"username", user.username},
      {"display_name", user.displayName},
      {"description", user.description},
      {"website", user.website},
      {"avatar", user.avatar != "none"},
      {"quibs", quibs},
      {"followers", countTo(data.follows, user.id)},
      {"following", countFrom(data.follows, user.id)},
      {"is_following", !view.viewerId.empty() && related(data.follows, view.viewerId, user.id)},
      {"is_blocked", !view.viewerId.empty() && related(data.blocks, view.viewerId, user.id)},
      {"interests", tagRecords(view.store, user.interests)},
      {"languages", languages},
      {"activity_visibility",
       {{"likes", v.likes},
        {"comments", v.comments},
        {"shares", v.shares},
        {"stations", v.stations},
        {"bookmarks", v.bookmarks}}},
  };
}

}  // namespace quibs_service
