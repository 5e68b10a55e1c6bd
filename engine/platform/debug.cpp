/*
 * Writes one line to stderr, holding a mutex so concurrent lines don't interleave.
 */
#include "engine/debug.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

void debugPrint(std::string_view line) {
  static std::mutex mutex;
  // The newline is added before locking, so one fwrite sends the whole line.
  std::string text(line);
  text.push_back('\n');
  std::lock_guard lock(mutex);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace engine
