/*
 * Normalises user names for display. atUsername trims the value's text and replaces any run of
 * leading '@' with exactly one, and authorNameOf prefers display_name over username.
 */
#include "services/utils/username.h"

#include "engine/value/readers.h"
#include "services/utils/text.h"

namespace quibs {

std::string atUsername(const engine::Value& value) {
  const std::string text = trimWhitespace(engine::textOrEmpty(value));
  // For "@@ann", first is 2, which gives "@ann". A text made only of '@' has no such position and
  // gives empty.
  const auto first = text.find_first_not_of('@');
  if (first == std::string::npos) return "";
  return "@" + text.substr(first);
}

std::string authorNameOf(const engine::Value& user) {
  if (auto name = engine::optionalText(user["display_name"])) return *name;
  return engine::textOrEmpty(user["username"]);
}

}  // namespace quibs
