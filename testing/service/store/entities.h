// The service's data: plain structs that the store keeps and persists as
// JSON. Identifiers are decimal texts; times are epoch seconds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quibs_service {

struct ActivityVisibility {
  bool likes = true;
  bool comments = true;
  bool shares = true;
  bool stations = true;
  bool bookmarks = false;
};

struct User {
  std::string id, username, displayName, description, website;
  std::string email, phone, telegramId;  // contacts that sign in to this account
  std::string avatar = "none";           // "none", "generated" (from pictureSeed) or "file"
  std::string avatarFile;                // stored upload, relative to the files folder
  uint64_t pictureSeed = 0;
  std::vector<std::string> interests;  // tag ids
  std::vector<std::string> languages;
  ActivityVisibility visibility;
  bool pushEnabled = true;
  int64_t createdAt = 0;
  bool deleted = false;
};

struct TranscriptLine {
  double t = 0;
  std::string text;
};

// An edit of an approved quib that waits for moderation.
struct QuibEdit {
  std::string title, description, lang;
  std::vector<std::string> tagIds;
  std::vector<TranscriptLine> transcript;
  std::string coverFile;  // empty: the cover stays
  int64_t createdAt = 0;
};

struct Quib {
  std::string id, shortUrl, userId, title, description, lang;
  std::vector<std::string> tagIds;
  std::vector<TranscriptLine> transcript;
  // Audio: synthesized from synthSeed/synthStyle when audioFile is empty.
  uint64_t synthSeed = 0;
  int synthStyle = 0;
  std::string audioFile;
  std::string audioExtension = "wav";
  int durationMs = 0;
  int spectrumBands = 0;
  std::string spectrumBase64;
  // Cover: "none", "blank" (a path of blanks), "generated" (coverSeed) or "file".
  std::string cover = "none";
  uint64_t coverSeed = 0;
  std::string coverFile;
  int coverVersion = 1;
  bool aiGenerated = false;
  std::string status = "approved";  // approved, pending, processing, rejected
  std::string reason;               // rejection reason code
  bool hasPendingEdit = false;
  QuibEdit pendingEdit;
  int64_t plays = 0;
  // Shares by listeners who were not signed in: counted, never marked.
  int64_t anonymousShares = 0;
  int64_t createdAt = 0;
  bool deleted = false;
};

struct Tag {
  std::string id, title;
};

struct Comment {
  std::string id, quibId, userId, text, replyTo;  // replyTo empty: top level
  int64_t createdAt = 0;
  bool deleted = false;
};

struct Station {
  std::string id, shortUrl, ownerId, name, visibility = "public", lang;
  std::vector<std::string> tagIds, authorIds, quibIds;
  int64_t createdAt = 0;
  bool deleted = false;
};

struct Notification {
  std::string id, userId, type, extra, sourceId, quibId;
  bool isRead = false;
  int64_t createdAt = 0;
};

struct Session {
  std::string id, userId, userAgent, ip, city, country;
  std::string refreshHash;  // SHA-256 of the refresh token; tokens are never stored
  int64_t refreshExpiresAt = 0;
  int64_t createdAt = 0;
  int64_t lastActive = 0;
  bool revoked = false;
};

struct AccessToken {
  std::string sessionId;
  int64_t expiresAt = 0;
};

struct Feedback {
  std::string userId, kind, message;
  std::map<std::string, std::string> diagnostics;
  int64_t createdAt = 0;
};

struct Report {
  std::string userId, entityType, entityId, reason, details;
  int64_t createdAt = 0;
};

// (from, to) → time: follows, blocks, likes, bookmarks, shares, subscriptions.
using Relation = std::map<std::pair<std::string, std::string>, int64_t>;

struct Data {
  uint64_t seed = 1;
  int64_t anchor = 0;  // the time the seeded data was made for
  std::map<std::string, int64_t> counters;
  std::vector<User> users;
  std::vector<Tag> tags;
  std::vector<Quib> quibs;
  std::vector<Comment> comments;
  std::vector<Station> stations;
  std::vector<Notification> notifications;
  std::vector<Session> sessions;
  std::map<std::string, AccessToken> accessTokens;  // by token hash
  Relation follows, blocks, likes, bookmarks, shares, subscriptions, commentLikes;
  std::vector<Feedback> feedback;
  std::vector<Report> reports;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ActivityVisibility, likes, comments, shares, stations, bookmarks)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(User, id, username, displayName, description, website, email, phone,
                                                telegramId, avatar, avatarFile, pictureSeed, interests, languages,
                                                visibility, pushEnabled, createdAt, deleted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TranscriptLine, t, text)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QuibEdit, title, description, lang, tagIds, transcript, coverFile,
                                                createdAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Quib, id, shortUrl, userId, title, description, lang, tagIds,
                                                transcript, synthSeed, synthStyle, audioFile, audioExtension,
                                                durationMs, spectrumBands, spectrumBase64, cover, coverSeed, coverFile,
                                                coverVersion, aiGenerated, status, reason, hasPendingEdit, pendingEdit,
                                                plays, anonymousShares, createdAt, deleted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tag, id, title)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Comment, id, quibId, userId, text, replyTo, createdAt, deleted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Station, id, shortUrl, ownerId, name, visibility, lang, tagIds,
                                                authorIds, quibIds, createdAt, deleted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Notification, id, userId, type, extra, sourceId, quibId, isRead,
                                                createdAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Session, id, userId, userAgent, ip, city, country, refreshHash,
                                                refreshExpiresAt, createdAt, lastActive, revoked)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AccessToken, sessionId, expiresAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Feedback, userId, kind, message, diagnostics, createdAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Report, userId, entityType, entityId, reason, details, createdAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Data, seed, anchor, counters, users, tags, quibs, comments, stations,
                                                notifications, sessions, accessTokens, follows, blocks, likes,
                                                bookmarks, shares, subscriptions, commentLikes, feedback, reports)

}  // namespace quibs_service
