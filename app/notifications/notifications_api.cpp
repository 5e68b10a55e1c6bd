#include "notifications/notifications_api.h"

#include "engine/value/readers.h"

namespace quibs {

using engine::Future;
using engine::Value;
using Snapshot = std::optional<NotificationSnapshot>;

Future<Snapshot> NotificationsApi::getFeedSnapshot() const {
  auto reply =
      api_.request("Feed", "Notifications", {.params = Value::map({{"limit", 5}, {"page", 1}}), .background = true});
  return applyRule(std::move(reply), [](const Value& r) -> Snapshot {
    if (!isSuccess(r)) return std::nullopt;
    const Value& data = r["data"];
    return NotificationSnapshot{data.isList() ? objectItems(data) : RecordList{}, engine::intOr(r["unread"], 0)};
  });
}

Future<RecordList> NotificationsApi::getNotifications() const {
  auto reply = api_.request("Feed", "Notifications", {.params = Value::map({{"limit", 20}, {"page", 1}})});
  return applyRule(std::move(reply), dataList);
}

Future<bool> NotificationsApi::markRead() const {
  return applyRule(api_.request("Read", "Notifications", {.isPost = true}), isSuccess);
}

}  // namespace quibs
