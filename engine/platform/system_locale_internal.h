// The OS's own answer behind engine::systemLocale(); one per OS.
#pragma once

#include "engine/platform/system_locale.h"

namespace engine {

SystemLocale readSystemLocale();

}  // namespace engine
