// Test access to S: empties S::current(), so tests sharing one process start
// from the state before the first load.
#pragma once

namespace quibs {

class STestApi {
 public:
  static void reset();
};

}  // namespace quibs
