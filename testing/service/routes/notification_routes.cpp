// Notifications: the signed-in user's list, newest first, with the unread
// count, and marking everything read.
#include <algorithm>

#include "routes/route_helpers.h"
#include "routes/routes.h"

namespace quibs_service {

namespace {

Reply feed(Call& call, ServiceContext& context) {
  std::vector<const Notification*> mine;
  // unread counts all of the caller's unread notifications, not only those on the returned page.
  int64_t unread = 0;
  for (const auto& n : context.store.data().notifications) {
    if (n.userId != call.userId) continue;
    mine.push_back(&n);
    unread += n.isRead ? 0 : 1;
  }
  std::stable_sort(mine.begin(), mine.end(), [](const Notification* a, const Notification* b) {
    if (a->createdAt != b->createdAt) return a->createdAt > b->createdAt;
    // Ties on createdAt are broken by id read as a number, larger first, so "10" precedes "9".
    // Comparing the ids as strings would order them the other way.
    return std::stoll(a->id) > std::stoll(b->id);
  });
  const int64_t limit = call.number("limit", 20, 1, 100);
  const int64_t page = call.number("page", 1, 1, 1000000);
  Json list = Json::array();
  const View view = viewOf(call, context);
  // Worked example: page 3 with limit 20 takes indices 40 to 59. A page past the end yields an
  // empty data array while unread is still reported.
  for (int64_t i = (page - 1) * limit; i < static_cast<int64_t>(mine.size()) && i < page * limit; ++i) {
    list.push_back(notificationRecord(view, *mine[i]));
  }
  return Reply::ok({{"data", list}, {"unread", unread}});
}

Reply read(Call& call, ServiceContext& context) {
  for (auto& n : context.store.data().notifications) {
    // Every notification of the caller is marked read, not just those a feed page showed.
    if (n.userId == call.userId) n.isRead = true;
  }
  context.store.markChanged();
  return Reply::ok();
}

}  // namespace

void addNotificationRoutes(ActionTable& table) {
  table.add("Notifications", "Feed", kQuery, Access::signedIn, feed);
  table.add("Notifications", "Read", kJson, Access::signedIn, read);
}

}  // namespace quibs_service
