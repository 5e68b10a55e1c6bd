#include "notifications/notification_text.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/value/readers.h"
#include "services/l10n/s.h"
#include "services/utils/username.h"

namespace quibs {
namespace {

// The heading of a notice the service sends itself; a product name, so not
// translated.
constexpr std::string_view kProductName = "Quibs";

using Plain = std::string (S::*)() const;
using WithReason = std::string (S::*)(std::string_view) const;
using ReasonText = std::string (S::*)(std::string_view) const;

struct Kind {
  std::string_view type;
  Plain plain = nullptr;
  WithReason withReason = nullptr;
  // Which reason list `extra` is read from, for the kinds with a reason.
  ReasonText reason = nullptr;
};

const std::array<Kind, 15>& kinds() {
  static const std::array<Kind, 15> table{{
      {.type = "like", .plain = &S::notif_liked_quib},
      {.type = "quib_like", .plain = &S::notif_liked_quib},
      {.type = "comment", .plain = &S::notif_commented},
      {.type = "reply", .plain = &S::notif_replied},
      {.type = "comment_like", .plain = &S::notif_comment_liked},
      {.type = "follow", .plain = &S::notif_followed},
      {.type = "reject", .withReason = &S::notif_rejected, .reason = &S::reject_reason},
      {.type = "publish", .plain = &S::notif_published},
      {.type = "edit_approved", .plain = &S::notif_edit_approved},
      {.type = "edit_rejected", .withReason = &S::notif_edit_rejected, .reason = &S::reject_reason},
      {.type = "report_quib_deleted", .withReason = &S::notif_report_quib_deleted, .reason = &S::report_reason},
      {.type = "report_comment_deleted", .withReason = &S::notif_report_comment_deleted, .reason = &S::report_reason},
      {.type = "report_station_deleted", .withReason = &S::notif_report_station_deleted, .reason = &S::report_reason},
      {.type = "report_resolved", .plain = &S::notif_report_resolved},
      {.type = "report_dismissed", .plain = &S::notif_report_dismissed},
  }};
  return table;
}

const Kind* kindOf(std::string_view type) {
  for (const Kind& kind : kinds()) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

// Notices about the user's own quib, shown beside its cover.
bool isAboutOwnQuib(std::string_view type) {
  return type == "reject" || type == "publish" || type == "edit_approved" || type == "edit_rejected";
}

std::string senderName(const engine::Value& source) {
  if (auto display = engine::optionalText(source["display_name"])) return *display;
  if (!source["username"].isNull()) return atUsername(source["username"]);
  return std::string(kProductName);
}

}  // namespace

std::string describeNotification(const S& messages, const engine::Value& notification) {
  std::string type = engine::textOrEmpty(notification["type"]);
  const Kind* kind = kindOf(type);
  if (!kind) return type;
  if (kind->plain) return (messages.*kind->plain)();
  const std::string extra = engine::textOrEmpty(notification["extra"]);
  const std::string reason = extra.empty() ? std::string() : (messages.*kind->reason)(extra);
  return (messages.*kind->withReason)(reason);
}

NotificationText notificationText(const S& messages, const engine::Value& notification) {
  const std::string type = engine::textOrEmpty(notification["type"]);
  const std::string title = engine::textOrEmpty(notification["quib"]["title"]);
  const bool artwork = isAboutOwnQuib(type) && !title.empty();

  NotificationText text{.sentence = describeNotification(messages, notification),
                        .picture = artwork ? NotificationPicture::artwork : NotificationPicture::avatar,
                        .heading = artwork ? title : senderName(notification["source"])};
  if (!artwork && !title.empty()) text.sentence += " — «" + title + "»";
  return text;
}

}  // namespace quibs
