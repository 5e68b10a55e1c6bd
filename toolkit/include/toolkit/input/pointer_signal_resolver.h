// toolkit::PointerSignalResolver: picks one taker for a wheel event.
//
// A wheel event goes to every box under the pointer, deepest first. Boxes
// that would act on it (scroll views that can still move that way) register
// while it is dispatched; once every box has seen it, only the first to
// register (the innermost) is called. Boxes that merely observe it
// (Listener.onPointerSignal) still see every event.
#pragma once

#include <functional>

#include "toolkit/input/pointer_event.h"

namespace toolkit {

class PointerSignalResolver {
 public:
  using Callback = std::function<void(const PointerEvent&)>;

  // During the dispatch of a wheel event: asks to handle it. Ignored when
  // someone asked first.
  void registerHandler(Callback callback);
  // After the dispatch: calls the one registered (with `event`), if any.
  void resolve(const PointerEvent& event);
  bool hasHandler() const { return static_cast<bool>(first_); }

 private:
  Callback first_;
};

}  // namespace toolkit
