// Profiles: a user's page, activity, follow lists, follows and blocks, the
// listener's bookmarks and blocked users, and avatars.
#include <algorithm>

#include "media/sniff.h"
#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/moderation.h"
#include "store/queries.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// The name as the app's links write it may carry one leading "@".
Reply profile(Call& call, ServiceContext& context) {
  std::string name = trim(call.get("username"));
  // Only one leading "@" is removed, so "@@ann" looks up "@ann".
  if (name.starts_with('@')) name.erase(0, 1);
  User* user = context.store.userByName(name);
  if (user == nullptr) return notFound();
  return Reply::data(profileRecord(viewOf(call, context), *user));
}

// Pairs an activity entry with its timestamp so entries of different kinds can be sorted together
// before paging.
struct ActivityItem {
  int64_t at;
  Json record;
};

// What the user liked, commented on, shared and subscribed to, newest first;
// others see only the kinds the user shows.
Reply activity(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.get("user_id"));
  if (user == nullptr) return notFound();
  const std::string filter = call.get("filter");
  const bool own = user->id == call.userId;
  const auto& v = user->visibility;
  // A kind is included when the filter is empty or names it, and either the viewer is the
  // profile's owner or the owner's visibility setting shows that kind. An unknown filter value
  // matches no kind and gives an empty list.
  auto wanted = [&](const std::string& kind, bool shown) {
    return (filter.empty() || filter == kind) && (own || shown);
  };
  const View view = viewOf(call, context);
  DataStore& store = context.store;
  std::vector<ActivityItem> items;
  // Quibs that are gone, not approved or hidden from the viewer are dropped silently. A comment
  // entry also carries a preview of the comment's first 100 characters.
  auto addQuib = [&](const std::string& quibId, int64_t at, const std::string& action, const std::string& preview) {
    const Quib* quib = store.quib(quibId);
    if (quib == nullptr || quib->status != "approved" || !quibVisible(store, *quib, call.userId)) return;
    Json record = quibRecord(view, *quib);
    record["action"] = action;
    if (action == "comment") record["comment_preview"] = preview;
    items.push_back({at, std::move(record)});
  };
  // Relation entries are keyed by (user, quib) with the mark's time as value, so only keys whose
  // first member is this user become entries.
  auto addMarks = [&](const Relation& relation, const std::string& action) {
    for (const auto& [key, at] : relation) {
      if (key.first == user->id) addQuib(key.second, at, action, "");
    }
  };
  if (wanted("like", v.likes)) addMarks(store.data().likes, "like");
  if (wanted("share", v.shares)) addMarks(store.data().shares, "share");
  if (wanted("comment", v.comments)) {
    for (const auto& comment : store.data().comments) {
      if (!comment.deleted && comment.userId == user->id) {
        addQuib(comment.quibId, comment.createdAt, "comment", utf8Prefix(comment.text, 100));
      }
    }
  }
  if (wanted("station", v.stations)) {
    for (const auto& [key, at] : store.data().subscriptions) {
      // Subscriptions of other users give a null station, and deleted or invisible stations are
      // skipped the same way. A station entry's id is prefixed with "station-" to keep it apart
      // from quib ids.
      const Station* station = key.first == user->id ? store.station(key.second) : nullptr;
      if (station == nullptr || !stationVisible(*station, call.userId)) continue;
      items.push_back(
          {at, {{"id", "station-" + station->id}, {"action", "station"}, {"station", stationRow(view, *station)}}});
    }
  }
  // The stable sort puts the newest first. Equal times keep the order of addition: likes, then
  // shares, then comments, then stations.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.at > b.at; });
  Json list = Json::array();
  // offset and limit are clamped by call.number, with limit between 1 and 100 and a default of 20.
  for (const auto& item : window(items, call.number("offset", 0, 0, 1000000), call.number("limit", 20, 1, 100))) {
    list.push_back(item.record);
  }
  return Reply::data(list);
}

// Collects (time, target) for every mark made by from, newest first. The caller's own bookmarks
// and blocks are both read through it.
std::vector<std::pair<int64_t, std::string>> marksOf(const Relation& relation, const std::string& from) {
  std::vector<std::pair<int64_t, std::string>> out;
  for (const auto& [key, at] : relation) {
    if (key.first == from) out.emplace_back(at, key.second);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return out;
}

Reply bookmarks(Call& call, ServiceContext& context) {
  std::vector<const Quib*> list;
  for (const auto& [at, quibId] : marksOf(context.store.data().bookmarks, call.userId)) {
    const Quib* quib = context.store.quib(quibId);
    // Bookmarked quibs that have since been deleted, left unapproved or hidden are dropped before
    // paging, so every page is full except the last.
    if (quib != nullptr && quib->status == "approved" && quibVisible(context.store, *quib, call.userId)) {
      list.push_back(quib);
    }
  }
  const auto page = window(list, call.number("offset", 0, 0, 1000000), call.number("limit", 20, 1, 100));
  return Reply::data(quibList(viewOf(call, context), page));
}

Reply follows(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.get("user_id"));
  const std::string type = call.get("type");
  if (user == nullptr) return notFound();
  // type must be "followers" (users following this user) or "following" (users this user follows).
  if (type != "followers" && type != "following") return Reply::refuse("invalid_value");
  std::vector<std::pair<int64_t, std::string>> ids;
  for (const auto& [key, at] : context.store.data().follows) {
    if (type == "followers" && key.second == user->id) ids.emplace_back(at, key.first);
    if (type == "following" && key.first == user->id) ids.emplace_back(at, key.second);
  }
  std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  Json list = Json::array();
  const View view = viewOf(call, context);
  std::vector<const User*> users;
  for (const auto& [at, id] : ids) {
    // Ids with no user are dropped before the window is applied, so offsets count only existing
    // users.
    if (const User* other = context.store.user(id)) users.push_back(other);
  }
  for (const User* other : window(users, call.number("offset", 0, 0, 1000000), call.number("limit", 30, 1, 100))) {
    list.push_back(userRecord(view, *other));
  }
  return Reply::data(list);
}

Reply follow(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.get("user_id"));
  if (user == nullptr) return notFound();
  // Following oneself is refused, and a block in either direction is refused with "blocked" before
  // anything changes.
  if (user->id == call.userId) return Reply::refuse("invalid_value");
  if (blockedBetween(context.store, call.userId, user->id)) return Reply::refuse("blocked");
  auto& follows = context.store.data().follows;
  const bool following = toggle(follows, call.userId, user->id, call.now);
  context.store.markChanged();
  // Only a new follow notifies; unfollowing is silent. followers_count is read after the toggle,
  // so it already includes the change.
  if (following) notify(context.store, {user->id, "follow", call.userId, "", ""}, call.now);
  return Reply::ok({{"following", following}, {"followers_count", countTo(follows, user->id)}});
}

Reply block(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.get("user_id"));
  if (user == nullptr) return notFound();
  if (user->id == call.userId) return Reply::refuse("invalid_value");
  auto& data = context.store.data();
  const bool blocked = toggle(data.blocks, call.userId, user->id, call.now);
  // A new block removes follows in both directions. Unblocking does not restore them.
  if (blocked) {
    data.follows.erase({call.userId, user->id});
    data.follows.erase({user->id, call.userId});
  }
  context.store.markChanged();
  return Reply::ok({{"blocked", blocked}});
}

Reply blockedUsers(Call& call, ServiceContext& context) {
  Json list = Json::array();
  const View view = viewOf(call, context);
  for (const auto& [at, id] : marksOf(context.store.data().blocks, call.userId)) {
    if (const User* user = context.store.user(id)) list.push_back(userRecord(view, *user));
  }
  return Reply::data(list);
}

Reply avatar(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.get("user_id"));
  // A missing user and avatar "none" both give the same 404.
  if (user == nullptr || user->avatar == "none") return Reply::error("No avatar", 404);
  if (user->avatar == "generated") {
    // A generated avatar is drawn from the user's pictureSeed, so the same user always gets the
    // same picture.
    return Reply::bytes(context.media.pictureJpeg(MediaLibrary::Picture::avatar, user->pictureSeed), "image/jpeg");
  }
  auto bytes = context.media.readUpload(user->avatarFile);
  if (!bytes) return Reply::error("No avatar", 404);
  // The stored upload's media type comes from sniffing its bytes; when sniffing fails, the generic
  // octet-stream type is sent.
  auto kind = sniffImage(*bytes);
  return Reply::bytes(std::move(*bytes), kind ? kind->mediaType : "application/octet-stream");
}

}  // namespace

void addProfileRoutes(ActionTable& table) {
  table.add("User", "Profile", kQuery, Access::anyone, profile);
  table.add("User", "Activity", kQuery, Access::anyone, activity);
  table.add("User", "Bookmarks", kQuery, Access::signedIn, bookmarks);
  table.add("User", "Follows", kQuery, Access::anyone, follows);
  table.add("User", "Follow", kJson, Access::signedIn, follow);
  table.add("User", "Block", kJson, Access::signedIn, block);
  table.add("User", "Blocked", kQuery, Access::signedIn, blockedUsers);
  table.add("User", "Avatar", kQuery, Access::open, avatar);
}

}  // namespace quibs_service
