// Future<T>::timeout, kept apart from future.h because it needs Timer and
// Error. Included at the end of future.h; do not include directly.
#pragma once

#include "engine/async/future.h"
#include "engine/async/timer.h"
#include "engine/error.h"

namespace engine {

template <class T>
Future<T> Future<T>::timeout(Duration limit) const {
  Completer<T> out;
  Timer timer = Timer::start(limit, [out]() mutable {
    if (!out.isCompleted()) out.completeError(Error("Future not completed", Error::Kind::timeout));
  });
  onComplete([out, timer](const Future<T>& done) mutable {
    timer.cancel();
    if (out.isCompleted()) return;
    if (auto error = done.error()) {
      out.completeError(error);
    } else if constexpr (std::is_void_v<T>) {
      out.complete();
    } else {
      out.complete(done.value());
    }
  });
  return out.future();
}

}  // namespace engine
