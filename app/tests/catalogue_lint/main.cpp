// catalogue_lint: checks every catalogue text against its language's writing
// rules and prints each broken rule (report.h has the format).
#include <iostream>
#include <string_view>
#include <vector>

#include "catalogue_lint/report.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return quibs::catalogue_lint::lintMain(args, std::cout, std::cerr);
}
