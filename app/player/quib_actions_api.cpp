/*
 * Sends a quib action as a POST to the Quibs controller through the held ApiHandler.
 */
#include "player/quib_actions_api.h"

#include "services/utils/text.h"

namespace quibs {

engine::Future<engine::Value> QuibActionsApi::action(std::string quibId, std::string actionName) const {
  return api_.request(capitalize(actionName), "Quibs",
                      {.params = engine::Value::map({{"quib_id", quibId}}), .isPost = true});
}

}  // namespace quibs
