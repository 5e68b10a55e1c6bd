/*
 * Tests DeferredLibrary. It opens a shared library only when a symbol is first asked for, and it
 * ends the process with a one-line message when the library or the symbol cannot be found.
 */
#include "engine/platform/deferred_library.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A library of the system with cos and sqrt, and one that is nowhere.
#if defined(_WIN32)
constexpr const char* kMathLibrary = "msvcrt.dll";
constexpr const char* kMissingLibrary = "quibs-no-such-library.dll";
#else
// The missing names carry a made-up name so that no system has a library by them.
constexpr const char* kMathLibrary = "libm.so.6";
constexpr const char* kMissingLibrary = "libquibs-no-such-library.so.1";
#endif

TEST(DeferredLibraryTest, OpensOnFirstUseAndFindsFunctions) {
  DeferredLibrary library(kMathLibrary);
  EXPECT_FALSE(library.isOpen());
  EXPECT_STREQ(library.file(), kMathLibrary);
  // Asking for a function opens the library. Before this call, isOpen() is still false.
  auto cosine = library.function<double (*)(double)>("cos");
  EXPECT_TRUE(library.isOpen());
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  // Later look-ups use the open library: the same function comes back.
  EXPECT_EQ(library.function<double (*)(double)>("cos"), cosine);
  EXPECT_DOUBLE_EQ(library.function<double (*)(double)>("sqrt")(9.0), 3.0);
}

TEST(DeferredLibraryDeathTest, EndsTheProcessWithOneLineWhenSomethingIsMissing) {
  // The threadsafe style re-runs the test binary for each death, so each case starts in a fresh
  // process with no library open.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* file;
    const char* symbol;
    const char* message;
  };
  // The messages are regular expressions. The first needs the library's name after the prefix, and
  // the second needs the missing symbol's name after the file's.
  const Case cases[] = {
      {kMissingLibrary, "anything", "quibs_engine: cannot load .*quibs-no-such-library.*: "},
      {kMathLibrary, "quibs_no_such_function", "quibs_engine: cannot load .*: .*quibs_no_such_function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_DEATH(
        {
          DeferredLibrary library(c.file);
          (void)library.symbol(c.symbol);
        },
        c.message);
  }
}

}  // namespace
}  // namespace engine
