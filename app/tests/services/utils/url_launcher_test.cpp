// launchUrl: only an address that parses reaches the system (here: the
// test's opener), and the answer comes back as it is.
#include "services/utils/url_launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/event_loop.h"

namespace quibs {
namespace {

class UrlLauncherTest : public ::testing::Test {
 protected:
  bool launch(const std::string& url) {
    // The opener records each address it is handed and answers with the fixture's answer field.
    auto done = launchUrl(url, [this](std::string address) {
      opened.push_back(std::move(address));
      return engine::Future<bool>::ready(answer);
    });
    // The opener answers at once, so one idle run is enough to complete the launch.
    loop.runUntilIdle();
    EXPECT_TRUE(done.isCompleted());
    return done.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  std::vector<std::string> opened;
  bool answer = true;
};

TEST_F(UrlLauncherTest, OnlyAddressesThatParseAreHandedOn) {
  struct Case {
    const char* url;
    bool launchable;
  };
  // Accepted: a scheme that starts with a letter, may contain "+", "." and "-", and is followed by
  // ":" and more. Rejected: no scheme, an empty scheme or nothing after it, a digit or "-" first,
  // and a space or control character anywhere.
  const Case cases[] = {
      {"https://quibs.example/terms", true},
      {"https://t.me/quibs_signin_bot?start=login", true},
      {"mailto:help@quibs.example", true},
      {"x-app+1.2-beta:open", true},
      {"", false},
      {"quibs.example/terms", false},
      {"://quibs.example", false},
      {"1http://quibs.example", false},
      {"https:", false},
      {"ht tp://quibs.example", false},
      {"https://quibs.example/a b", false},
      {"https://quibs.example/\n", false},
      {"https://quibs.example/\x7f", false},
      {"-x:y", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(isLaunchableUrl(c.url), c.launchable) << c.url;
    EXPECT_EQ(launch(c.url), c.launchable) << c.url;
    // An address that does not parse never reaches the opener, and launching it reports false.
    EXPECT_EQ(opened.size(), c.launchable ? 1u : 0u) << c.url;
    if (c.launchable) {
      EXPECT_EQ(opened[0], c.url);
    }
  }
}

TEST_F(UrlLauncherTest, TheSystemsAnswerComesBack) {
  // The opener's false comes back as launch's result, so a parsed address can still fail to open.
  answer = false;
  EXPECT_FALSE(launch("https://quibs.example/privacy"));
  answer = true;
  EXPECT_TRUE(launch("https://quibs.example/privacy"));
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace quibs
