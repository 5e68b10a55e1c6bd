// NotificationsApi: the user's notifications and the unread count.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/async/future.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

// The newest notifications and the unread count, as the badge polls them.
struct NotificationSnapshot {
  RecordList items;
  std::int64_t unread = 0;
};

class NotificationsApi {
 public:
  explicit NotificationsApi(ApiHandler api) : api_(std::move(api)) {}

  // GET Notifications/Feed (`limit` 5, `page` 1), a background request (no
  // offline prompt). None when `success` is not true; otherwise the items of a `data` list (each an object; else an
  // empty list) and `unread` truncated to a whole number (0 when missing or not a number).
  [[nodiscard]] engine::Future<std::optional<NotificationSnapshot>> getFeedSnapshot() const;
  // GET Notifications/Feed (`limit` 20, `page` 1): data list.
  [[nodiscard]] engine::Future<RecordList> getNotifications() const;
  // POST Notifications/Read: whether `success` is true.
  [[nodiscard]] engine::Future<bool> markRead() const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
