// Reading a request into a Call: the query of a GET, the JSON object of a
// POST (every value must be text) or the fields and files of a multipart
// POST. A request in a form the action does not take, or a malformed one,
// gives a ready error reply instead.
#pragma once

#include <optional>

#include <httplib.h>

#include "http/action_table.h"
#include "service/options.h"

namespace quibs_service {

struct ReadResult {
  std::optional<Reply> error;  // set: answer this and stop
};

[[nodiscard]] ReadResult readRequest(const httplib::Request& request, unsigned allowedForms, const Options& options,
                                     Call& call);

}  // namespace quibs_service
