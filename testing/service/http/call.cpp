/*
 * Reads a numeric parameter: the trimmed text is parsed, a miss gives the fallback, and the
 * result, fallback included, is clamped.
 */
#include "http/call.h"

#include <algorithm>

#include "util/text.h"

namespace quibs_service {

int64_t Call::number(const std::string& key, int64_t fallback, int64_t low, int64_t high) const {
  auto value = parseInt(trim(get(key)));
  return std::clamp(value.value_or(fallback), low, high);
}

}  // namespace quibs_service
