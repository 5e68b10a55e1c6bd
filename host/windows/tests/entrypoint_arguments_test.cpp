#include "entrypoint_arguments.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace quibs_host {
namespace {

using Arguments = std::vector<std::string>;

TEST(WideToUtf8Test, ConvertsValidTextAndEmptiesTheRest) {
  const struct {
    const wchar_t* input;
    std::string expected;
  } cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"quibs", "quibs"},
      {L"\u00fcber \u65e5\u672c",
       "\xC3\xBC"
       "ber \xE6\x97\xA5\xE6\x9C\xAC"},
      // A surrogate pair is one code point.
      {L"\U0001F3B5", "\xF0\x9F\x8E\xB5"},
      // Unpaired surrogates are not UTF-16.
      {L"a\xD800z", ""},
      {L"\xDC00", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wideToUtf8(c.input), c.expected) << (c.input ? "" : "(null)");
  }
}

TEST(CollectEntrypointArgumentsTest, SplitsTheCommandLineAfterTheProgramName) {
  const struct {
    const wchar_t* commandLine;
    Arguments expected;
  } cases[] = {
      {L"quibs.exe", {}},
      {L"\"C:\\Program Files\\quibs\\quibs.exe\" a \"b c\"", {"a", "b c"}},
      // An empty quoted argument keeps its place.
      {L"quibs.exe \"\" x", {"", "x"}},
      {L"quibs.exe \u00e9t\u00e9 \u0645\u0631\u062d\u0628\u0627",
       {"\xC3\xA9t\xC3\xA9", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"}},
      // An argument that is not UTF-16 stands as an empty string.
      {L"quibs.exe a \xD800 b", {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(collectEntrypointArguments(c.commandLine), c.expected);
  }
}

TEST(CollectEntrypointArgumentsTest, ReadsTheProcessCommandLine) {
  // The test program's own command line: at least its name, left out.
  const Arguments own = collectEntrypointArguments();
  EXPECT_EQ(own, collectEntrypointArguments(::GetCommandLineW()));
}

}  // namespace
}  // namespace quibs_host
