// debugPrint for the fuzz targets: discards the line. Malformed input is the
// fuzzers' normal case, and the engine reports some of it as debug lines.
#include "engine/debug.h"

namespace engine {

void debugPrint(std::string_view) {}

}  // namespace engine
