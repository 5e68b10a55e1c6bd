// Date-time texts as the records carry them: "YYYY-MM-DD HH:MM:SS" in the
// machine's local time, without a zone (the app reads them as local time).
#pragma once

#include <cstdint>
#include <string>

namespace quibs_service {

[[nodiscard]] std::string localDateTime(int64_t epochSeconds);

}  // namespace quibs_service
