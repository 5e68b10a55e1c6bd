// Helpers over engine::Future: waiting on several at once, delays.
#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/timer.h"

namespace engine {

// Completes after `delay` on the current loop.
inline Future<void> delay(Duration delay) {
  Completer<void> done;
  Timer::start(delay, [done]() mutable { done.complete(); });
  return done.future();
}

// Completes with every value, in the order of `futures`, once all have
// completed; fails with the first error to arrive (the others are observed
// and dropped).
template <class T>
Future<std::vector<T>> waitAll(std::vector<Future<T>> futures) {
  struct Gather {
    Completer<std::vector<T>> out;
    std::vector<std::optional<T>> values;
    std::size_t left = 0;
  };
  auto gather = std::make_shared<Gather>();
  gather->values.resize(futures.size());
  gather->left = futures.size();
  if (futures.empty()) gather->out.complete({});
  for (std::size_t i = 0; i < futures.size(); ++i) {
    futures[i].onComplete([gather, i](const Future<T>& f) {
      if (gather->out.isCompleted()) return;
      if (auto error = f.error()) {
        gather->out.completeError(error);
        return;
      }
      gather->values[i].emplace(f.value());
      if (--gather->left > 0) return;
      std::vector<T> result;
      result.reserve(gather->values.size());
      for (auto& v : gather->values) result.push_back(std::move(*v));
      gather->out.complete(std::move(result));
    });
  }
  return gather->out.future();
}

// The same for futures without a value.
inline Future<void> waitAll(std::vector<Future<void>> futures) {
  struct Gather {
    Completer<void> out;
    std::size_t left = 0;
  };
  auto gather = std::make_shared<Gather>();
  gather->left = futures.size();
  if (futures.empty()) gather->out.complete();
  for (auto& future : futures) {
    future.onComplete([gather](const Future<void>& f) {
      if (gather->out.isCompleted()) return;
      if (auto error = f.error()) {
        gather->out.completeError(error);
        return;
      }
      if (--gather->left == 0) gather->out.complete();
    });
  }
  return gather->out.future();
}

// Several futures of different types: a tuple of their values; fails with
// the first error in argument order.
template <class... Ts>
Future<std::tuple<Ts...>> waitAll(Future<Ts>... futures) {
  co_return std::tuple<Ts...>{co_await futures...};
}

}  // namespace engine
