/*
 * Tests openUrl on Linux with a fake xdg-open on PATH. It writes its first argument to the file
 * named by QUIBS_OPEN_LOG, so a test sees exactly what reached it and whether it reported success.
 */
#include "engine/platform/open_with_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scoped_env.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using quibs::testing::ScopedEnv;
using testing::TempFolder;

// A stand-in xdg-open on PATH that writes down the argument it got. The
// address uses a scheme no application handles, so GIO declines and the
// fallback runs.
class OpenWithSystemTest : public ::testing::Test {
 protected:
  OpenWithSystemTest() {
    // The script writes "$1" quoted, so the log holds the argument byte for byte. owner_all makes
    // the script executable.
    const auto script = folder.write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$QUIBS_OPEN_LOG\"\nexit 0\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }

  bool finish(const Future<bool>& opened) {
    // runUntil gives up after 30 seconds, and then the expectation fails.
    EXPECT_TRUE(loop.runUntil([&] { return opened.isCompleted(); }, 30s));
    return opened.value();
  }

  std::string logged() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  EventLoop loop{ClockKind::manual};
  TempFolder folder;
  std::filesystem::path log = folder.path() / "opened";
  // The script's folder comes first on PATH so that it is found before any system xdg-open.
  // /usr/bin and /bin stay on PATH for sh.
  ScopedEnv path{"PATH", (folder.path() / "bin").string() + ":/usr/bin:/bin"};
  ScopedEnv logEnv{"QUIBS_OPEN_LOG", log.string()};
};

TEST_F(OpenWithSystemTest, AddressReachesTheSystemAsOneArgumentUntouched) {
  // The address holds shell syntax. It must arrive as one argument with nothing run, so no "pwned"
  // file may appear in the working folder or the temp folder.
  const std::string url = "quibs-test-scheme:$(touch%20pwned);`id`&x=1|y";
  EXPECT_TRUE(finish(openUrl(url)));
  EXPECT_EQ(logged(), url);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
}

TEST_F(OpenWithSystemTest, FailingXdgOpenAnswersFalse) {
  // Rewriting the script to exit with status 3 makes the open report false.
  const auto script = folder.write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  EXPECT_FALSE(finish(openUrl("quibs-test-scheme:anything")));
}

}  // namespace
}  // namespace engine
