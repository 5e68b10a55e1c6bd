// Cardinal plural categories of the fifteen interface languages.
//
// Whole counts follow the CLDR cardinal rules of each language. A count with
// a fraction is `other`, except in fr and pt, where it is `one` when it
// rounds (halves away from zero) to 0 or 1, and in hi, where it is `one` when
// it rounds to 0. A real without a fraction (2.0) counts as the whole number.
// Signs are ignored, as CLDR reads the absolute value.
#pragma once

#include <string_view>

#include "engine/value/value.h"

namespace quibs::intl {

enum class PluralCategory { zero, one, two, few, many, other };

// The category of `count` under the rule of the language that `localeName`
// verifies to ("pt_BR" → pt, "en_US" → en). A locale whose language has no
// rule here counts every number as `other`. Throws engine::Error when `count`
// is not a number.
[[nodiscard]] PluralCategory pluralCategory(std::string_view localeName, const engine::Value& count);

}  // namespace quibs::intl
