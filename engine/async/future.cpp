/*
 * Sends an exception nobody observed to the current event loop, or prints it when no loop is
 * running.
 */
#include "engine/async/future.h"

#include "engine/debug.h"
#include "engine/error.h"

namespace engine::detail {

void reportUnobservedError(const std::exception_ptr& error) {
  if (auto* loop = EventLoop::currentOrNull()) {
    loop->reportUncaught(error);
    return;
  }
  debugPrint("Unhandled exception: " + describeException(error));
}

}  // namespace engine::detail
