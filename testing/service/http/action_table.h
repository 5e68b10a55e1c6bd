// The module/action calls the service answers, with the request forms each
// accepts and whether it needs a signed-in user.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "http/call.h"
#include "service/context.h"

namespace quibs_service {

enum class Access {
  anyone,    // signed in or not; a bad access token still answers 401
  signedIn,  // without a user: {"success": false, "message": "unauthorized"}
  open,      // sign-in calls and pictures: the access token is not looked at
};

// Request forms, combined with |.
inline constexpr unsigned kQuery = 1;      // GET, parameters in the query
inline constexpr unsigned kJson = 2;       // POST, a JSON object of texts
inline constexpr unsigned kMultipart = 4;  // POST, a multipart form

using Handler = std::function<Reply(Call&, ServiceContext&)>;

struct Action {
  unsigned forms = kQuery;
  Access access = Access::anyone;
  Handler handler;
};

class ActionTable {
 public:
  void add(const std::string& module, const std::string& action, unsigned forms, Access access, Handler handler) {
    actions_[{module, action}] = Action{forms, access, std::move(handler)};
  }
  [[nodiscard]] const Action* find(const std::string& module, const std::string& action) const {
    auto it = actions_.find({module, action});
    return it == actions_.end() ? nullptr : &it->second;
  }
  [[nodiscard]] const std::map<std::pair<std::string, std::string>, Action>& all() const { return actions_; }

 private:
  std::map<std::pair<std::string, std::string>, Action> actions_;
};

}  // namespace quibs_service
