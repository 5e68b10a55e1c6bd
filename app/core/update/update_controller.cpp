/*
 * Holds the one controller, made on the first call with new because the constructor is private.
 */
#include "core/update/update_controller.h"

namespace quibs {

const std::shared_ptr<UpdateController>& UpdateController::instance() {
  static const std::shared_ptr<UpdateController> controller(new UpdateController());
  return controller;
}

}  // namespace quibs
