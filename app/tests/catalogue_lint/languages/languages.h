// The languages of the catalogue lint, one source each
// (languages/<code>.cpp); languages() in language.h lists them all.
#pragma once

#include "catalogue_lint/language.h"

namespace quibs::catalogue_lint {

Language arabic();
Language chinese();
Language french();
Language german();
Language hindi();
Language italian();
Language japanese();
Language korean();
Language polish();
Language portuguese();
Language russian();
Language spanish();
Language turkish();
Language ukrainian();

}  // namespace quibs::catalogue_lint
