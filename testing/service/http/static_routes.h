// Files served outside the module/action calls: the default covers, quib
// audio and covers, the update installer and a small index at "/".
#pragma once

#include <httplib.h>

#include "http/action_table.h"

namespace quibs_service {

void addStaticRoutes(httplib::Server& server, ServiceContext& context, const ActionTable& table);

}  // namespace quibs_service
