/*
 * Adds a batch of generated users for tests, optionally linked by follows to one named user, all
 * under the store's lock, then marks the data changed and saves it.
 */
#include "control/crowd.h"

#include <functional>
#include <string>

namespace quibs_service {

namespace {

constexpr int64_t kMostUsers = 500;

std::string textMember(const nlohmann::json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Reply addCrowd(const nlohmann::json& body, ControlDeps& deps) {
  const auto count = body.find("count");
  // Checked before the store is locked; the bound keeps one call to at most 500 users.
  if (count == body.end() || !count->is_number_integer() || count->get<int64_t>() < 1 ||
      count->get<int64_t>() > kMostUsers) {
    return Reply::error("`count` must be a whole number from 1 to " + std::to_string(kMostUsers), 400);
  }
  auto lock = deps.context.store.lock();
  DataStore& store = deps.context.store;
  // Looked up by name each time: the list of users grows below.
  std::string followId, followerId;
  // Each pair holds a body key and the string its user's id goes to; an unknown name answers 400
  // before any user is added.
  for (const auto& [key, id] : {std::pair{"follow", &followId}, std::pair{"followed_by", &followerId}}) {
    const std::string name = textMember(body, key);
    if (name.empty()) continue;
    const User* user = store.userByName(name);
    if (user == nullptr) return Reply::error(std::string("No such user for `") + key + "`: " + name, 400);
    *id = user->id;
  }

  const int64_t now = deps.context.clock.now();
  const int64_t n = count->get<int64_t>();
  nlohmann::json made = nlohmann::json::array();
  Data& data = store.data();
  for (int64_t i = 0; i < n; ++i) {
    // The last one made is the newest, made now.
    const int64_t at = now - (n - 1 - i);
    User user;
    user.id = store.nextId("user", 101);
    user.username = "fan" + user.id;
    user.displayName = "Fan " + user.id;
    user.email = user.username + "@example.com";
    user.avatar = "generated";
    user.pictureSeed = std::hash<std::string>{}(user.username);
    user.languages = {"en"};
    user.createdAt = at;
    // A follow key is (follower, followed): here the new user follows `follow`, and on the next
    // line `followed_by` follows the new user.
    if (!followId.empty()) data.follows[{user.id, followId}] = at;
    if (!followerId.empty()) data.follows[{followerId, user.id}] = at;
    made.push_back({{"id", user.id}, {"username", user.username}});
    data.users.push_back(std::move(user));
  }
  store.markChanged();
  store.saveIfChanged(deps.statePath);
  return Reply::ok({{"users", made}});
}

}  // namespace quibs_service
