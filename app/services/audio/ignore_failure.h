// For player calls whose failure the caller deliberately ignores (a play
// started without waiting): the failure is observed, so it is not reported
// as an unhandled error either.
#pragma once

#include "engine/async/future.h"

namespace quibs {

template <class T>
void ignoreFailure(const engine::Future<T>& future) {
  future.onComplete([](const engine::Future<T>&) {});
}

}  // namespace quibs
