// The catalogue lint's report: a line for each broken rule or check and a
// closing count, and the program's handling of its arguments.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/language.h"

namespace quibs::catalogue_lint {

// The line that reports `p`: the language's code, the key (with the
// arguments or part of a message function's text), the text in double
// quotes, the rule's or check's name in brackets and what is wrong. A text
// keeps to its line: a line break is written \n, a quote \", other control
// characters \xHH. A problem of the catalogue as a whole has "-" for a key.
//   de feed "Feed " [only the ordinary space, one at a time] a space at an end
std::string problemLine(const Problem& p);

// Runs every check of each of `languages`, writes a line for each problem
// and a closing count to `out`; returns the number of problems.
std::size_t report(const std::vector<const Language*>& languages, std::ostream& out);

// The program: `args` are language codes to restrict the run to (all
// languages when there are none). Returns the exit status: 0 when nothing is
// wrong, 1 when a rule or check is broken, 2 on bad usage (an unknown code
// or option), which is explained on `err`.
int lintMain(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace quibs::catalogue_lint
