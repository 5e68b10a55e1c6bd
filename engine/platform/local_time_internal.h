// The C library's local-time calls, which each OS spells its own way
// (engine/platform/<os>/local_time.cpp). Internal.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// mktime: seconds since the epoch of local calendar fields (tm_isdst -1
// lets the library decide).
std::int64_t secondsOfLocalFields(std::tm& fields);
// localtime: the local calendar fields of seconds since the epoch.
std::tm localFieldsOfSeconds(std::int64_t seconds);

}  // namespace engine
