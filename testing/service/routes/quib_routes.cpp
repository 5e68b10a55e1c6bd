// Quibs: the feed, single quibs, related quibs, the placeholder cover and the
// listener's actions on a quib.
#include <algorithm>
#include <map>
#include <set>

#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/moderation.h"
#include "store/queries.h"

namespace quibs_service {

namespace {

bool hasTag(const Quib& quib, const std::string& tagId) {
  return std::find(quib.tagIds.begin(), quib.tagIds.end(), tagId) != quib.tagIds.end();
}

// The feed's list before paging: mode "subscriptions" keeps followed authors
// and subscribed stations, "recommendations" the others by likes; anything
// else (and signed-out listeners) is the mixed feed, newest first.
std::vector<const Quib*> feedList(const Call& call, DataStore& store) {
  const std::string tagId = call.get("tag_id");
  const std::string lang = call.get("lang");
  // A signed-out caller always gets the mixed feed, whatever mode is sent.
  const std::string mode = call.userId.empty() ? "mixed" : call.get("mode", "mixed");
  std::set<std::string> fromSubscriptions;
  // Quibs from subscribed, undeleted stations are collected only for the two modes that use them.
  if (mode == "subscriptions" || mode == "recommendations") {
    for (const auto& station : store.data().stations) {
      if (station.deleted || !related(store.data().subscriptions, call.userId, station.id)) continue;
      for (const Quib* quib : stationQuibs(store, station, call.userId)) fromSubscriptions.insert(quib->id);
    }
  }
  std::vector<const Quib*> out;
  for (const Quib* quib : visibleQuibs(store, call.userId)) {
    if (!tagId.empty() && !hasTag(*quib, tagId)) continue;
    if (!lang.empty() && quib->lang != lang) continue;
    // A quib counts as subscribed when the caller follows its author or it appears in a subscribed
    // station.
    const bool subscribed =
        related(store.data().follows, call.userId, quib->userId) || fromSubscriptions.count(quib->id) > 0;
    if (mode == "subscriptions" && !subscribed) continue;
    // Recommendations leave out the caller's own quibs as well as subscribed ones.
    if (mode == "recommendations" && (subscribed || quib->userId == call.userId)) continue;
    out.push_back(quib);
  }
  if (mode == "recommendations") {
    // Sorted by like count, most first. The stable sort keeps visibleQuibs order among quibs with
    // equal counts.
    std::stable_sort(out.begin(), out.end(), [&](const Quib* a, const Quib* b) {
      return countTo(store.data().likes, a->id) > countTo(store.data().likes, b->id);
    });
  }
  return out;
}

Reply feed(Call& call, ServiceContext& context) {
  const int64_t limit = call.number("limit", 15, 1, 100);
  const int64_t page = call.number("page", 1, 1, 1000000);
  const auto list = feedList(call, context.store);
  // total is the list size before paging. With limit 15, page 2 covers indices 15 to 29.
  return Reply::ok({
      {"data", quibList(viewOf(call, context), window(list, (page - 1) * limit, limit))},
      {"has_subscriptions", hasSubscriptions(context.store, call.userId)},
      {"page", page},
      {"total", static_cast<int64_t>(list.size())},
  });
}

// Quibs sharing the most tags with the given one (its author's next), newest first.
Reply recommendations(Call& call, ServiceContext& context) {
  Quib* base = context.store.quibByShortUrl(call.get("short_url"));
  if (base == nullptr || !quibVisible(context.store, *base, call.userId)) return notFound();
  std::vector<std::pair<int, const Quib*>> scored;
  for (const Quib* quib : visibleQuibs(context.store, call.userId)) {
    if (quib->id == base->id) continue;
    // Worked example: a quib by the same author that shares two tags scores 1+2+2=5, while one by
    // another author sharing one tag scores 2. A score of 0 is left out entirely.
    int score = quib->userId == base->userId ? 1 : 0;
    for (const auto& tagId : quib->tagIds) score += hasTag(*base, tagId) ? 2 : 0;
    if (score > 0) scored.emplace_back(score, quib);
  }
  // Higher scores come first; equal scores keep visibleQuibs order.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const Quib*> list;
  for (const auto& [score, quib] : scored) list.push_back(quib);
  return Reply::data(quibList(viewOf(call, context), window(list, 0, call.number("limit", 10, 1, 50))));
}

Reply listen(Call& call, ServiceContext& context) {
  Quib* quib = context.store.quibByShortUrl(call.get("short_url"));
  if (quib == nullptr || !quibVisible(context.store, *quib, call.userId)) return notFound();
  return Reply::data(quibRecord(viewOf(call, context), *quib));
}

Reply artwork(Call& call, ServiceContext& context) {
  User* user = context.store.user(call.get("user_id"));
  if (user == nullptr) return Reply::error("No such user", 404);
  // The placeholder cover depends only on the user's pictureSeed, not on any quib.
  return Reply::bytes(context.media.pictureJpeg(MediaLibrary::Picture::placeholder, user->pictureSeed), "image/jpeg");
}

// Like and Bookmark toggle the listener's mark; the reply carries the new
// mark and count under the action's own names.
Handler toggleAction(Relation Data::*relation, std::string flag, std::string count, std::string notification) {
  return [=](Call& call, ServiceContext& context) {
    Quib* quib = context.store.quib(call.get("quib_id"));
    if (quib == nullptr || quib->status != "approved" || !quibVisible(context.store, *quib, call.userId)) {
      return notFound();
    }
    Relation& marks = context.store.data().*relation;
    const bool on = toggle(marks, call.userId, quib->id, call.now);
    context.store.markChanged();
    if (on && !notification.empty()) {
      notify(context.store, {quib->userId, notification, call.userId, quib->id, ""}, call.now);
    }
    return Reply::ok({{flag, on}, {count, countTo(marks, quib->id)}});
  };
}

// Share: a signed-in listener's share toggles their mark, as a like does; a
// listener who is not signed in may share too, and each such share is
// counted on the quib without a mark.
Reply share(Call& call, ServiceContext& context) {
  Quib* quib = context.store.quib(call.get("quib_id"));
  if (quib == nullptr || quib->status != "approved" || !quibVisible(context.store, *quib, call.userId)) {
    return notFound();
  }
  bool shared = false;
  if (call.userId.empty()) {
    // An anonymous share only raises the counter and always replies shared=false. A signed-in
    // share toggles, so sharing twice removes the mark.
    ++quib->anonymousShares;
  } else {
    shared = toggle(context.store.data().shares, call.userId, quib->id, call.now);
  }
  context.store.markChanged();
  // The count reported is whatever shareCount derives from the quib and the data.
  return Reply::ok({{"shared", shared}, {"shares", shareCount(context.store.data(), *quib)}});
}

Reply played(Call& call, ServiceContext& context) {
  Quib* quib = context.store.quib(call.get("quib_id"));
  if (quib == nullptr || !quibVisible(context.store, *quib, call.userId)) return notFound();
  // Each call adds one play, with no check for repeat calls.
  ++quib->plays;
  context.store.markChanged();
  return Reply::ok({{"plays", quib->plays}});
}

Reply remove(Call& call, ServiceContext& context) {
  Quib* quib = context.store.quib(call.get("quib_id"));
  // Only the author may delete; anyone else gets not found. The quib is only flagged deleted, not
  // removed from the store.
  if (quib == nullptr || quib->userId != call.userId) return notFound();
  quib->deleted = true;
  context.store.markChanged();
  return Reply::ok();
}

}  // namespace

void addQuibRoutes(ActionTable& table) {
  table.add("Quibs", "Feed", kQuery, Access::anyone, feed);
  table.add("Quibs", "Recommendations", kQuery, Access::anyone, recommendations);
  table.add("Quibs", "Listen", kQuery, Access::anyone, listen);
  table.add("Quibs", "Artwork", kQuery, Access::open, artwork);
  // Like notifies the quib's author with "quib_like". Bookmark passes an empty notification, so it
  // never notifies.
  table.add("Quibs", "Like", kJson, Access::signedIn, toggleAction(&Data::likes, "liked", "likes", "quib_like"));
  table.add("Quibs", "Bookmark", kJson, Access::signedIn,
            toggleAction(&Data::bookmarks, "bookmarked", "bookmarks", ""));
  table.add("Quibs", "Share", kJson, Access::anyone, share);
  table.add("Quibs", "Played", kJson, Access::anyone, played);
  table.add("Quibs", "Delete", kJson, Access::signedIn, remove);
}

}  // namespace quibs_service
