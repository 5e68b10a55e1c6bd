// A crowd of extra users for tests that need more people than the seeded
// thirty (follow lists that page, long search results): POST
// /__control/users. See docs/service.md.
#pragma once

#include <nlohmann/json.hpp>

#include "control/control_routes.h"
#include "http/call.h"

namespace quibs_service {

// Body: `count` (1 … 500), optionally `follow` (a user name the new users
// all follow) and `followed_by` (a user name that follows them all). Adds
// users "fan<id>" ("Fan <id>", a generated picture, e-mail
// fan<id>@example.com), each following and followed as asked, one second
// apart in the order made (the last one now). Answers `users`:
// [{id, username}] in that order.
Reply addCrowd(const nlohmann::json& body, ControlDeps& deps);

}  // namespace quibs_service
