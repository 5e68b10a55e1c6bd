// The unread count and the banner for newly arrived notifications, against
// the scripted service and the app's routed shell.
#include "notifications/notification_badge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "notifications/in_app_notification.h"
#include "services/l10n/s_test_api.h"
#include "services/utils/text.h"
#include "support/shell_test.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using testing::FakeAnswer;
using testing::replyFixture;
using toolkit::find::byKey;
using toolkit::find::text;

constexpr const char* kFeed = "Notifications/Feed";

class NotificationBadgeTest : public testing::ShellTest {
 protected:
  NotificationBadge& badge() { return *services->notifications; }
  int count() { return badge().unreadCount.value(); }
  std::size_t polls() const { return transport->countSentTo(kFeed); }
  void script(FakeAnswer reply) { transport->answerOnly(kFeed, std::move(reply)); }
  void script(const std::string& fixture) { script(replyFixture("notifications/" + fixture)); }

  // The app on screen, the badge following the session, as at launch.
  void launch() {
    open("/feed");
    badge().init();
    settle();
  }
  void signInAndSettle() {
    signIn();
    settle();
  }
  void signOut() {
    auto done = services->auth->logout();
    loop.runUntilIdle();
    done.value();
    settle();
  }
  // Lets one poll period pass.
  void nextTick() {
    tester.pump(NotificationBadge::kPollInterval);
    settle();
  }

  std::size_t banners() const { return tester.count(byKey(probeKey("notification_banner.card"))); }
  bool bannerSays(const std::string& title, const std::string& body) const {
    const auto card = byKey(probeKey("notification_banner.card"));
    return tester.exists(text(isolateDirection(title)).within(card)) && tester.exists(text(body).within(card));
  }
};

TEST_F(NotificationBadgeTest, SigningInWithThreeUnreadShowsTheDotWithoutABanner) {
  script("three_unread");
  launch();
  EXPECT_EQ(polls(), 0u) << "nobody signed in";
  signInAndSettle();
  EXPECT_EQ(polls(), 1u) << "sign-in polls at once";
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(banners(), 0u) << "what was there at sign-in is never announced";
  nextTick();
  EXPECT_EQ(polls(), 2u) << "and again every 25 seconds";
  EXPECT_EQ(banners(), 0u);
}

TEST_F(NotificationBadgeTest, LaunchingSignedInPollsAtOnce) {
  script("three_unread");
  signIn();
  launch();
  EXPECT_EQ(polls(), 1u);
  EXPECT_EQ(count(), 3);
  badge().init();
  settle();
  EXPECT_EQ(polls(), 1u) << "init runs once a run";
}

// After a sign-in with three unread, the next poll answers this.
struct NextPollCase {
  const char* name;
  FakeAnswer reply;
  int count;
  // The banner's title and body; none: no banner.
  std::optional<std::pair<std::string, std::string>> banner;
};

void PrintTo(const NextPollCase& c, std::ostream* out) { *out << c.name; }

class NotificationBadgeNextPollTest : public NotificationBadgeTest,
                                      public ::testing::WithParamInterface<NextPollCase> {};

TEST_P(NotificationBadgeNextPollTest, CountsAndAnnouncesOnlyANewUnreadNewest) {
  const NextPollCase& c = GetParam();
  script("three_unread");
  launch();
  signInAndSettle();
  script(c.reply);
  nextTick();
  EXPECT_EQ(count(), c.count);
  if (c.banner) {
    EXPECT_EQ(banners(), 1u);
    EXPECT_TRUE(bannerSays(c.banner->first, c.banner->second));
  } else {
    EXPECT_EQ(banners(), 0u);
  }
  EXPECT_EQ(prompts, 0) << "polls never ask about the connection";

  // The same answer again announces nothing more.
  tester.pump(5s);  // the first banner, if any, is gone
  settle();
  nextTick();
  EXPECT_EQ(banners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NotificationBadgeNextPollTest,
    ::testing::Values(
        NextPollCase{"one_new_unread", replyFixture("notifications/one_new_unread"), 4,
                     std::pair<std::string, std::string>{"@bob", "Commented on your quib — «Evening»"}},
        NextPollCase{"one_new_already_read", replyFixture("notifications/one_new_read"), 3, std::nullopt},
        NextPollCase{"two_new_one_banner_for_the_newest", replyFixture("notifications/two_new_unread"), 5,
                     std::pair<std::string, std::string>{"Cleo", "Started following you"}},
        NextPollCase{"nothing_new", replyFixture("notifications/three_unread"), 3, std::nullopt},
        NextPollCase{"newest_without_id", replyFixture("notifications/newest_without_id"), 4, std::nullopt},
        NextPollCase{"refused_changes_nothing", replyFixture("notifications/refused"), 3, std::nullopt},
        NextPollCase{"no_connection_changes_nothing", engine::Error("Connection refused", engine::Error::Kind::socket),
                     3, std::nullopt},
        NextPollCase{"not_json_changes_nothing", testing::FakeReply{502, "Bad gateway", "text/plain"}, 3, std::nullopt},
        NextPollCase{"emptied_list", replyFixture("notifications/empty"), 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationBadgeTest, AnEmptyFirstListSeedsAndTheFirstArrivalIsAnnounced) {
  script("empty");
  launch();
  signInAndSettle();
  EXPECT_EQ(count(), 0);
  script("one_unread");
  nextTick();
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(banners(), 1u);
  EXPECT_TRUE(bannerSays("First light", "Your quib is now live"));
}

TEST_F(NotificationBadgeTest, AFailedFirstPollDoesNotSeed) {
  script("refused");
  launch();
  signInAndSettle();
  script("three_unread");
  nextTick();
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(banners(), 0u) << "the first answered poll seeds";
}

TEST_F(NotificationBadgeTest, SigningOutStopsAndZeroesAndTheNextSignInSeedsAgain) {
  script("three_unread");
  launch();
  signInAndSettle();
  ASSERT_EQ(count(), 3);
  signOut();
  EXPECT_EQ(count(), 0);
  const std::size_t sent = polls();
  nextTick();
  nextTick();
  EXPECT_EQ(polls(), sent) << "no polls while signed out";

  script("one_new_unread");
  signInAndSettle();
  EXPECT_EQ(polls(), sent + 1);
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(banners(), 0u) << "the first poll after sign-in seeds again";
}

TEST_F(NotificationBadgeTest, APollAnsweredAfterSignOutIsDropped) {
  script("three_unread");
  launch();
  signInAndSettle();
  script(testing::LateReply{2s, replyFixture("notifications/one_new_unread")});
  nextTick();
  signOut();
  tester.pump(2s);
  settle();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(banners(), 0u);
}

TEST_F(NotificationBadgeTest, PausedItKeepsCountAndSeedAndAnnouncesOnResume) {
  script("three_unread");
  launch();
  signInAndSettle();
  badge().stop();
  const std::size_t sent = polls();
  nextTick();
  EXPECT_EQ(polls(), sent) << "stopped: no ticks";
  EXPECT_EQ(count(), 3) << "the count stays";

  script("one_new_unread");
  badge().start();
  settle();
  EXPECT_EQ(polls(), sent + 1) << "start polls at once";
  EXPECT_EQ(banners(), 1u) << "what arrived while paused is announced";
  nextTick();
  EXPECT_EQ(polls(), sent + 2) << "and the timer runs again";
}

TEST_F(NotificationBadgeTest, StartWhileAPollRunsIsSkipped) {
  script("three_unread");
  launch();
  signInAndSettle();
  script(testing::LateReply{3s, replyFixture("notifications/one_new_unread")});
  badge().start();
  badge().start();
  badge().start();
  settle();
  const std::size_t sent = polls();
  tester.pump(3s);
  settle();
  EXPECT_EQ(sent, 2u) << "one poll runs at a time";
  EXPECT_EQ(banners(), 1u);
}

TEST_F(NotificationBadgeTest, StartSignedOutDoesNothing) {
  script("three_unread");
  launch();
  badge().start();
  nextTick();
  EXPECT_EQ(polls(), 0u);
}

TEST_F(NotificationBadgeTest, ClearZeroesTheCountUntilTheNextPoll) {
  script("three_unread");
  launch();
  signInAndSettle();
  badge().clear();
  EXPECT_EQ(count(), 0);
  nextTick();
  EXPECT_EQ(count(), 3);
}

TEST_F(NotificationBadgeTest, TappingTheBannerOpensTheListAndSlidesItAway) {
  script("three_unread");
  launch();
  signInAndSettle();
  script("one_new_unread");
  nextTick();
  tester.pump(kBannerSlide);
  ASSERT_EQ(banners(), 1u);
  tester.tap(byKey(probeKey("notification_banner.card")));
  settle();
  EXPECT_EQ(location(), "/notifications");
  EXPECT_TRUE(showsPage("/notifications"));
  EXPECT_EQ(count(), 4) << "the banner does not change the count";
  tester.pump(kBannerSlide);
  settle();
  EXPECT_EQ(banners(), 0u);
}

TEST_F(NotificationBadgeTest, WithoutLoadedTextsTheArrivalIsNotAnnouncedLater) {
  script("three_unread");
  launch();
  signInAndSettle();
  STestApi::reset();
  script("one_new_unread");
  nextTick();
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(banners(), 0u);
  (void)S::load(intl::Locale("en"));
  nextTick();
  EXPECT_EQ(banners(), 0u);
}

TEST_F(NotificationBadgeTest, WithoutTheAppOnScreenOnlyTheCountFollows) {
  script("three_unread");
  badge().init();
  signIn();
  script("one_new_unread");
  loop.advance(NotificationBadge::kPollInterval);
  EXPECT_EQ(count(), 4);
  EXPECT_TRUE(uncaught.empty());
}

}  // namespace
}  // namespace quibs
