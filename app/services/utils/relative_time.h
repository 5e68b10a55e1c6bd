// The age of a record's timestamp as a short text ("now", "5m", "3w" in
// English), in the interface language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/l10n/s.h"

namespace quibs {

// Empty for no timestamp or one that is not a date-time. A time in the
// future, or less than a minute ago, is "now"; then whole minutes, hours,
// days, weeks (under 365 days) and years, each truncated, never rounded up.
// "Now" is the UI loop's wall clock.
std::string relativeTime(const S& s, const std::optional<std::string_view>& timestamp);
// The same in the language of the view's localization scope.
std::string relativeTime(toolkit::BuildContext& context, const std::optional<std::string_view>& timestamp);

}  // namespace quibs
