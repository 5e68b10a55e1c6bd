/*
 * Tests the player's author row: a pill (a ProfileLink) with the author's name, follower count and
 * avatar, a follow button, and an AI chip. Each test builds a quib record as a Value map and shows
 * it on a routed page with showRow. It then reads the pill's fields, taps, and checks both what
 * the fake transport sent and what ended up in the record. The checks read the record back through
 * the same Value the test built, so any write the row makes shows up there even though the test
 * holds it const.
 */
#include "player/author_row.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/buttons/profile_link.h"
#include "kit/chips.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player_view_test.h"
#include "services/settings/app_config.h"
#include "signin/sign_in_screen.h"
#include "support/screen_test.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;
using testing::FakeReply;

// Sets user and ai_generated only when the argument is not null, so passing Value() leaves the key
// absent rather than null. The "no_author" case and the "absent" AI flag case depend on this.
Value quibBy(Value user, Value aiGenerated = Value()) {
  Value quib = Value::map({{"id", 5}, {"title", "Harbour"}});
  if (!user.isNull()) quib.set("user", user);
  if (!aiGenerated.isNull()) quib.set("ai_generated", aiGenerated);
  return quib;
}

// The default author. Its id u7 must appear in the follow request body, and its followers_count 12
// and followed false are the values a failed reply must leave untouched.
Value ann() {
  return Value::map({{"id", "u7"},
                     {"username", "bea"},
                     {"display_name", "Bea Lind"},
                     {"avatar", true},
                     {"followers_count", 12},
                     {"followed", false}});
}

class AuthorRowTest : public testing::ScreenTest {
 protected:
  // The row on a page of the routed app, with the profile route it opens.
  std::shared_ptr<Router> showRow(Value quib) {
    // The row sits at the top centre in a 390-wide box, the bound that the shrink test measures
    // against. The "/:username" route renders the parameter, and the tap test reads the router
    // location it leads to.
    return openPath(
        {GoRoute{.path = "/quib",
                 .builder = [quib](BuildContext&, const RouterState&) -> ViewRef {
                   return Align{.alignment = Alignment::topCenter(),
                                .child = SizedBox{.width = 390, .child = AuthorRow{.post = quib}}};
                 }},
         GoRoute{.path = "/",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "home"}; }},
         GoRoute{.path = "/:username",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   return Text{.text = "profile of " + state.pathParameter("username")};
                 }}},
        "/quib");
  }
  // Returns the ProfileLink view as it was built, so the checks see exactly the values the row
  // passed to the pill.
  const ProfileLink& link() const { return tester.viewOf<ProfileLink>(find::byKey(probeKey("player.author"))); }
  // Matches either icon, so the button is found whether it shows the follow state (person_add_alt)
  // or the followed state (how_to_reg).
  Finder followButton() const {
    return find::byPredicate("follow button", [](const Node& node) {
      const auto* icon = node.view() ? node.view()->as<Icon>() : nullptr;
      return icon && (icon->icon == AppIcons::person_add_alt || icon->icon == AppIcons::how_to_reg);
    });
  }
  // A single pump is enough for a canned reply to be applied, as the follow tests check right
  // after it. Tests that navigate call pumpAndSettle afterwards.
  void pressFollow() {
    tester.tap(followButton());
    tester.pump();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
};

// Given this author in the record, the pill shows this.
struct ShownCase {
  const char* name;
  Value user;
  std::string shownName;
  // The follower count the pill is expected to show.
  int count;
  // The expected avatar URL; nullopt means the pill gets no URL.
  std::optional<std::string> avatar;
};

// Makes gtest print only the case name instead of the raw struct bytes.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class AuthorRowShownTest : public AuthorRowTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(AuthorRowShownTest, ShowsTheAuthorAsTheRecordHasIt) {
  const ShownCase& c = GetParam();
  showRow(quibBy(c.user));
  EXPECT_EQ(link().name, c.shownName);
  EXPECT_EQ(link().followersCount, c.count);
  EXPECT_EQ(link().avatarUrl, c.avatar);
  // quibBy is called without a flag, so no AI chip may appear.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("player.ai"))));
}

// An empty display_name is shown as it is, while a null one falls back to the username. A follower
// count given as text or as a real number gives 0. Only a boolean true avatar flag together with
// an id yields a URL built from that id.
INSTANTIATE_TEST_SUITE_P(
    Records, AuthorRowShownTest,
    ::testing::Values(ShownCase{"display_name", ann(), "Bea Lind", 12, "https://api.test/User/Avatar?user_id=u7"},
                      ShownCase{"empty_display_name_shown_as_it_is",
                                Value::map({{"username", "bea"}, {"display_name", ""}, {"followers_count", 3}}), "", 3,
                                std::nullopt},
                      ShownCase{"null_display_name_gives_the_user_name",
                                Value::map({{"username", "bea"}, {"display_name", nullptr}}), "bea", 0, std::nullopt},
                      ShownCase{"no_author", Value(), "", 0, std::nullopt},
                      ShownCase{"count_as_text_is_not_a_whole_number",
                                Value::map({{"username", "bea"}, {"followers_count", "12"}}), "bea", 0, std::nullopt},
                      ShownCase{"count_as_real_is_not_a_whole_number",
                                Value::map({{"username", "bea"}, {"followers_count", 12.5}}), "bea", 0, std::nullopt},
                      ShownCase{"avatar_flag_as_text",
                                Value::map({{"id", "u7"}, {"username", "bea"}, {"avatar", "true"}}), "bea", 0,
                                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the follow button shows: hidden only on the viewer's own quib.
TEST_F(AuthorRowTest, HidesTheFollowButtonOnTheViewersOwnQuibOnly) {
  struct Case {
    const char* name;
    bool signedIn;
    Value username;
    bool hidden;
  };
  // The name comparison is exact and case-sensitive: "Ann" does not hide the button, and a missing
  // username never hides it.
  const Case cases[] = {
      {"signed out, any quib", false, "ann", false},
      {"own quib", true, "ann", true},
      {"someone else's", true, "bea", false},
      {"no user name", true, Value(), false},
      {"user name of another case", true, "Ann", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh services with empty token storage for each case, so a sign-in from an earlier case
    // does not carry over.
    services = makeServices(
        transport, std::make_unique<testing::FakeTokenStorage>(std::make_shared<std::map<std::string, std::string>>()));
    if (c.signedIn) signIn();  // as "ann"
    Value user = Value::map({{"id", "u1"}});
    if (!c.username.isNull()) user.set("username", c.username);
    showRow(quibBy(user));
    EXPECT_EQ(link().hideFollow, c.hidden);
    EXPECT_EQ(tester.exists(followButton()), !c.hidden);
  }
}

// Signed out, a press only routes to sign-in: no request is sent and the record's followed stays
// false.
TEST_F(AuthorRowTest, SignedOutTheFollowButtonOpensTheSignInScreenOnly) {
  const Value quib = quibBy(ann());
  showRow(quib);
  pressFollow();
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  EXPECT_EQ(transport->sent().size(), 0u);
  EXPECT_EQ(quib["user"]["followed"], Value(false));
}

// The row is not rebuilt with new data here, so hiding the button after one pump shows that the
// row follows the sign-in state itself.
TEST_F(AuthorRowTest, SigningInHidesTheButtonOnTheOwnQuibAtOnce) {
  showRow(quibBy(Value::map({{"id", "u1"}, {"username", "ann"}})));
  EXPECT_TRUE(tester.exists(followButton()));
  signIn();
  tester.pump();
  EXPECT_FALSE(tester.exists(followButton()));
}

// Given this reply to the follow request, the record and the button end so.
struct FollowCase {
  const char* name;
  // Either a FakeReply or an engine::Error, which stands for a failed connection.
  testing::FakeAnswer reply;
  bool followed;
  // The follower count expected in the record afterwards, compared deeply so that a text "13" must
  // have become the integer 13.
  Value count;
};

void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.name; }

class AuthorRowFollowTest : public AuthorRowTest, public ::testing::WithParamInterface<FollowCase> {};

// The answer is registered before the row is shown, so the first press gets it.
TEST_P(AuthorRowFollowTest, WritesTheRepliedStateIntoTheSharedRecord) {
  const FollowCase& c = GetParam();
  signIn();
  const Value quib = quibBy(ann());
  transport->answer("User/Follow", c.reply);
  showRow(quib);
  pressFollow();
  ASSERT_EQ(transport->countSentTo("User/Follow"), 1u);
  const std::string& body = transport->sent().back().body;
  // The body must carry the author's id, not the viewer's.
  EXPECT_NE(body.find("\"user_id\":\"u7\""), std::string::npos) << body;
  EXPECT_EQ(quib["user"]["followed"], Value(c.followed));
  EXPECT_TRUE(deepEquals(quib["user"]["followers_count"], c.count)) << quib["user"]["followers_count"].toText();
  EXPECT_EQ(link().following, c.followed);
  // The pill shows the same count as the record, taken as an integer.
  EXPECT_EQ(link().followersCount, c.count.asInt());
  EXPECT_TRUE(tester.exists(testing::findIcon(c.followed ? AppIcons::how_to_reg : AppIcons::person_add_alt)));
}

// Only a following that is exactly true counts as followed: "yes" gives false. A count in text is
// read as a number, while "many" or no count keeps 12. A 500 reply, a non-JSON body or a socket
// error leaves the record as it was.
INSTANTIATE_TEST_SUITE_P(
    Replies, AuthorRowFollowTest,
    ::testing::Values(
        FollowCase{"followed_count_as_text",
                   FakeReply{200, R"({"success":true,"following":true,"followers_count":"13"})"}, true, Value(13)},
        FollowCase{"followed_count_as_number",
                   FakeReply{200, R"({"success":true,"following":true,"followers_count":13})"}, true, Value(13)},
        FollowCase{"count_not_a_whole_number_kept",
                   FakeReply{200, R"({"success":true,"following":true,"followers_count":"many"})"}, true, Value(12)},
        FollowCase{"count_missing_kept", FakeReply{200, R"({"success":true,"following":true})"}, true, Value(12)},
        FollowCase{"following_not_exactly_true", FakeReply{200, R"({"success":true,"following":"yes"})"}, false,
                   Value(12)},
        FollowCase{"unfollowed", FakeReply{200, R"({"success":true,"following":false,"followers_count":11})"}, false,
                   Value(11)},
        FollowCase{"service_error_changes_nothing", FakeReply{500, R"({"success":false,"error":"boom"})"}, false,
                   Value(12)},
        FollowCase{"not_json_changes_nothing", FakeReply{200, "oops"}, false, Value(12)},
        FollowCase{"connection_failure_changes_nothing", engine::Error("refused", engine::Error::Kind::socket), false,
                   Value(12)}),
    [](const auto& info) { return std::string(info.param.name); });

// The two queued answers are used in order, so the second press brings following back to false and
// the count back to 12.
TEST_F(AuthorRowTest, FollowingTogglesBackAndForth) {
  signIn();
  const Value quib = quibBy(ann());
  transport->answer("User/Follow", FakeReply{200, R"({"success":true,"following":true,"followers_count":13})"});
  transport->answer("User/Follow", FakeReply{200, R"({"success":true,"following":false,"followers_count":12})"});
  showRow(quib);
  pressFollow();
  EXPECT_TRUE(link().following);
  pressFollow();
  EXPECT_FALSE(link().following);
  EXPECT_EQ(link().followersCount, 12);
  EXPECT_EQ(transport->countSentTo("User/Follow"), 2u);
}

// NoAnswer keeps the first request pending, and a second press while it is pending must not send
// another.
TEST_F(AuthorRowTest, TwoQuickPressesSendOneRequest) {
  signIn();
  transport->answer("User/Follow", testing::NoAnswer{});
  showRow(quibBy(ann()));
  pressFollow();
  pressFollow();
  EXPECT_EQ(transport->countSentTo("User/Follow"), 1u);
}

// An id that is missing, empty or null all block the follow: the pill stays not following and
// nothing is sent across all three.
TEST_F(AuthorRowTest, AnAuthorWithoutIdCannotBeFollowed) {
  signIn();
  for (const Value& user : {Value::map({{"username", "bea"}}), Value::map({{"id", ""}, {"username", "bea"}}),
                            Value::map({{"id", nullptr}, {"username", "bea"}})}) {
    showRow(quibBy(user));
    pressFollow();
    EXPECT_FALSE(link().following);
  }
  EXPECT_EQ(transport->countSentTo("User/Follow"), 0u);
}

TEST_F(AuthorRowTest, AReplyAfterTheRowLeftChangesNothing) {
  signIn();
  const Value quib = quibBy(ann());
  transport->answer("User/Follow", testing::NoAnswer{});
  showRow(quib);
  pressFollow();
  // Replacing the page with an empty box removes the row before the pending request ends.
  tester.pumpView(SizedBox{});
  loop.advance(std::chrono::seconds(31));  // the request runs out of time
  tester.pump();
  // The late outcome must not write into the record once the row is gone.
  EXPECT_EQ(quib["user"]["followed"], Value(false));
  EXPECT_EQ(quib["user"]["followers_count"], Value(12));
}

TEST_F(AuthorRowTest, ATapOnThePillOpensTheAuthorsProfile) {
  struct Case {
    Value user;
    std::string name;
    std::string location;
  };
  // An author with no username sends the tap to "/".
  const Case cases[] = {{ann(), "Bea Lind", "/bea"}, {Value::map({{"display_name", "No Name"}}), "No Name", "/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    auto router = showRow(quibBy(c.user));
    tester.tap(find::text(c.name));
    tester.pumpAndSettle();
    EXPECT_EQ(router->location().path, c.location);
  }
}

TEST_F(AuthorRowTest, ShowsTheAiChipOnlyForAQuibMarkedExactlyTrue) {
  struct Case {
    const char* name;
    Value flag;
    bool chip;
  };
  // Only a boolean true shows the chip: the text "true", the number 1, an absent flag and false
  // all hide it.
  const Case cases[] = {{"true", true, true},
                        {"text", "true", false},
                        {"one", 1, false},
                        {"absent", Value(), false},
                        {"false", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showRow(quibBy(ann(), c.flag));
    EXPECT_EQ(tester.exists(find::byKey(probeKey("player.ai"))), c.chip);
    // The chip's label, state, icon and position are checked only where it is expected to show.
    if (!c.chip) continue;
    const AppChip& chip = tester.viewOf<AppChip>(find::byKey(probeKey("player.ai")));
    EXPECT_EQ(chip.label, "AI");
    EXPECT_FALSE(chip.selected);
    EXPECT_EQ(chip.leadingIcon, AppIcons::auto_awesome);
    // The pill and the chip side by side, 8 apart.
    EXPECT_NEAR(tester.rectOf(find::byKey(probeKey("player.ai"))).left -
                    tester.rectOf(find::byKey(probeKey("player.author"))).right,
                8, 1e-6);
  }
}

// Tapping the chip opens an explanation sheet that "Got it" closes, and none of this sends a
// request.
TEST_F(AuthorRowTest, TheAiChipOpensItsExplanationUntilGotIt) {
  showRow(quibBy(ann(), true));
  tester.tap(find::byKey(probeKey("player.ai")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.aiInfo"))));
  EXPECT_TRUE(
      shows("This badge means the author marked the quib as created or significantly processed with generative "
            "AI. It can apply to the voice, music, artwork, or another part of the material."));
  EXPECT_TRUE(shows("Got it"));
  // The sheet is as tall as what it says, not the most a sheet may take.
  const Rect sheet = tester.rectOf(find::byKey(probeKey("player.aiInfo")));
  const Rect button = tester.rectOf(find::byKey(probeKey("player.aiInfo.close")));
  // 16 below the close button and under 400 tall means the sheet is sized to its content.
  EXPECT_NEAR(sheet.bottom - button.bottom, 16, 1e-6);
  EXPECT_LT(sheet.height(), 400);
  tester.tap(find::text("Got it"));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("player.aiInfo"))));
  // Opening and closing the explanation sends no request.
  EXPECT_EQ(transport->sent().size(), 0u);
}

TEST_F(AuthorRowTest, APillTooWideShrinksBesideTheAiChip) {
  Value user = ann();
  user.set("display_name", std::string(80, 'W'));
  showRow(quibBy(user, true));
  const Rect chip = tester.rectOf(find::byKey(probeKey("player.ai")));
  // With an 80-character name the chip must still end inside the 390 box. Given a 430-wide screen,
  // the centred box runs from 20 to 410, and the chip staying over 30 wide means the pill shrank
  // rather than the chip.
  EXPECT_LE(chip.right, 390 + (430 - 390) / 2.0 + 1e-6);
  EXPECT_GT(chip.width(), 30);
}

}  // namespace
}  // namespace quibs
