/*
 * The first handler registered wins; resolve calls it once and clears the slot for the next
 * signal.
 */
#include "toolkit/input/pointer_signal_resolver.h"

namespace toolkit {

void PointerSignalResolver::registerHandler(Callback callback) {
  if (!first_) first_ = std::move(callback);
}

void PointerSignalResolver::resolve(const PointerEvent& event) {
  Callback winner = std::move(first_);
  first_ = nullptr;
  if (winner) winner(event);
}

}  // namespace toolkit
