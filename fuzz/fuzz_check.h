// FUZZ_CHECK: a property of the code under test that must hold for every
// input. A violation prints what failed and aborts, which libFuzzer reports
// as a crash and keeps the input. Unlike assert, it stays on under NDEBUG.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                                    \
  do {                                                                                                 \
    if (!(condition)) {                                                                                \
      std::fprintf(stderr, "%s:%d: property failed: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
      std::abort();                                                                                    \
    }                                                                                                  \
  } while (false)
