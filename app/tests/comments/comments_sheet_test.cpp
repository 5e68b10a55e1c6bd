/*
 * Tests the comments sheet through a fake transport and a screen tester. Each test opens the sheet
 * on a routed page, or through showCommentsModal, after scripting answers for Comments/Feed, Add,
 * Like and Delete. It then drives taps, typing, drags and keys, and checks the rows, the count
 * label, the reply banner, alerts and the requests sent. The fixture helpers find rows by probe
 * keys, order them by their on-screen top edge, read the record a CommentThumbnail holds, and
 * decode the JSON body of the newest request to a path. Parameterized suites tabulate load
 * replies, send and delete failures, field lengths, like answers and window sizes.
 */
#include "comments/comments_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comments/comment_thumbnail.h"
#include "comments/comments_opener.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/utils/date_time.h"
#include "services/utils/text.h"
#include "signin/sign_in_screen.h"
#include "support/screen_test.h"
#include "support/tab_walk.h"
#include "toolkit/animation/animated_opacity.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/layout/align.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_value.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;
using testing::FakeReply;
using testing::replyFixture;

const std::string kEmptyTitle = "No comments yet";
const std::string kSendFailed = "Failed to send comment. Please try again";
const std::string kFailed = "An error occurred. Please try again later.";
// A 200 reply whose body reports success; kRefused below also has status 200, so failure must be
// read from the body's success flag, not only from the status.
const FakeReply kOk{200, R"({"success":true})"};
const FakeReply kRefused{200, R"({"success":false,"message":"unauthorized"})"};
// A socket-level error with no reply at all, used as the unreachable case in load, send, like and
// delete suites.
const engine::Error kUnreachable("refused", engine::Error::Kind::socket);

// The banner text is built from the direction-isolated name, so expectations wrap names the same
// way, including the empty name of an authorless comment.
std::string nameOf(const std::string& name) { return isolateDirection(name); }

class CommentsSheetTest : public testing::ScreenTest {
 protected:
  // The sheet at the bottom of a routed page, answering the thread with `feed`.
  void open(testing::FakeAnswer feed) {
    // Registered before the router is built so the sheet's first feed request already finds its
    // answer.
    transport->answer("Comments/Feed", std::move(feed));
    // The second route, /away, lets a test navigate off the page and unmount the sheet while
    // requests are still pending.
    router = openPath(
        {GoRoute{.path = "/quib",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                   // Aligned to the bottom so the sheet takes only the height it asks for; the
                   // height checks of the empty, failed and long states rely on this.
                   return Align{.alignment = Alignment::bottomCenter(), .child = CommentsSheet{.quibId = "q1"}};
                 }},
         GoRoute{.path = "/away",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "away"}; }}},
        "/quib");
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsRow(const std::string& id) const { return tester.exists(find::byKey(probeKey("comment.row", id))); }
  Finder key(const std::string& element, const std::string& id) const { return find::byKey(probeKey(element, id)); }
  // The comment rows shown, top to bottom.
  std::vector<std::string> rowIds() const {
    // Pairs of top edge and id, so sorting orders rows by their vertical position on screen rather
    // than by tree order.
    std::vector<std::pair<double, std::string>> rows;
    for (Node* node : tester.findAll(find::byPredicate(
             "comment row", [](const Node& n) { return n.view()->key().describe().starts_with("'comment.row#"); }))) {
      // A row key describes itself as the prefix, the id and a closing quote.
      const std::string described = node->view()->key().describe();
      // Drops the 13-character prefix and the closing quote: for "'comment.row#c1'" (16
      // characters) this takes substr(13, 2), giving "c1".
      const std::string id = described.substr(13, described.size() - 14);
      rows.emplace_back(tester.rectOf(key("comment.row", id)).top, id);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> ids;
    for (auto& row : rows) ids.push_back(row.second);
    return ids;
  }
  // Yields an empty string when no count label exists, which the tests use to mean no label in the
  // loading, empty and failed states.
  std::string count() const {
    const auto found = tester.findAll(find::byKey(probeKey("comments.count")));
    return found.empty() ? "" : found[0]->view()->as<Text>()->text;
  }
  // The record a row shows (the sheet's own map).
  Value recordOf(const std::string& id) const {
    // Scans every thumbnail for a matching id; returns a null Value when none has it, so callers
    // reading fields from it get nothing rather than a crash.
    for (Node* node : tester.findAll(find::byType<CommentThumbnail>())) {
      const Value& comment = node->view()->as<CommentThumbnail>()->comment;
      if (engine::textOrEmpty(comment["id"]) == id) return comment;
    }
    return {};
  }
  std::string likesShown(const std::string& id) const {
    // Takes the first Text inside the like control; an empty result means no number is shown, as
    // for a comment at zero likes.
    const auto texts = tester.findAll(find::byType<Text>().within(key("comment.like", id)));
    return texts.empty() ? "" : texts[0]->view()->as<Text>()->text;
  }

  Finder field() const { return find::byKey(probeKey("comments.field")); }
  // Reads the controller's live text, so trimming or cutting by the field itself is visible here.
  const std::string& fieldText() const { return tester.viewOf<TextField>(field()).controller->text(); }
  void type(const std::string& text) {
    tester.enterText(field(), text);
    // The pump lets the send button's enabled state, its opacity and the length counter follow the
    // new text.
    tester.pump();
  }
  bool canSend() const { return tester.viewOf<TextButton>(find::byKey(probeKey("comments.send"))).enabled(); }
  void send() {
    tester.tap(find::byKey(probeKey("comments.send")));
    tester.pump();
  }
  void tapIn(const std::string& element, const std::string& id) {
    tester.tap(key(element, id));
    tester.pump();
  }
  // The parameters of the last request to `path`.
  Value lastSent(const std::string& path) const {
    // Walks the sent requests newest first, so a repeated request to the same path reports its
    // latest parameters.
    for (auto it = transport->sent().rbegin(); it != transport->sent().rend(); ++it) {
      // The query string is cut off before matching the path suffix; the body is parsed as JSON
      // parameters.
      if (it->url.substr(0, it->url.find('?')).ends_with(path)) return engine::parseJson(it->body);
    }
    // Non-fatal: the test goes on with a null Value, and later field checks on it fail on their
    // own.
    ADD_FAILURE() << "nothing sent to " << path;
    return {};
  }
  bool fieldFocused() const { return tester.viewOf<TextField>(field()).focusNode->hasFocus(); }
  void deleteConfirmed(const std::string& id) {
    tapIn("comment.delete", id);
    // Settling lets the confirmation dialog appear before its Delete button is tapped; the second
    // settle lets the request and the row removal finish.
    tester.pumpAndSettle();
    tester.tap(find::text("Delete"));
    tester.pumpAndSettle();
  }

  // Kept from open so a test can navigate away with go and unmount the sheet.
  std::shared_ptr<Router> router;
};

// Given this reply to the thread's request, the sheet shows this.
struct LoadCase {
  const char* name;
  testing::FakeAnswer reply;
  std::vector<std::string> rows;
  // The expected count label text; an empty string means no label is shown.
  std::string count;
  // The failed state (with its retry) instead of the empty one.
  bool failed = false;
};

// Gives gtest a readable name for each case in failure messages.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class CommentsLoadTest : public CommentsSheetTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CommentsLoadTest, ShowsTheThreadOrTheEmptyOrFailedState) {
  open(GetParam().reply);
  EXPECT_EQ(rowIds(), GetParam().rows);
  EXPECT_EQ(count(), GetParam().count);
  EXPECT_TRUE(shows("Comments"));
  const bool failed = GetParam().failed;
  // The empty state is expected only when no rows came back and the load did not fail; a failed
  // load shows its own state instead.
  const bool empty = GetParam().rows.empty() && !failed;
  EXPECT_EQ(shows(kEmptyTitle), empty);
  EXPECT_EQ(shows("Be the first to share your thoughts"), empty);
  EXPECT_EQ(shows("Couldn’t load"), failed);
  EXPECT_EQ(shows(kFailed), failed);
  EXPECT_EQ(shows("Retry"), failed);
  // Once the reply is handled, the spinner must be gone in every case, whether rows, empty or
  // failed.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("comments.loading"))));
  if (empty || failed) {
    // Empty and failed sheets must shrink to their content, below 60% of the compact window's
    // height.
    EXPECT_LT(tester.sizeOf(find::byType<CommentsSheet>()).height, testing::kCompactWindow.height * 0.6)
        << "as small as its content";
  }
  EXPECT_EQ(transport->countSentTo("Comments/Feed"), 1u);
  // The first request carries the sheet's quibId as a query parameter.
  EXPECT_NE(transport->sent()[0].url.find("quib_id=q1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CommentsLoadTest,
    ::testing::Values(
        // Answers follow their comment; a comment without `replies` and one without an author still show.
        LoadCase{"thread", replyFixture("comments/thread"), {"c1", "c2", "c3", "c4", "c5"}, "5"},
        LoadCase{"empty", replyFixture("comments/empty"), {}, ""},
        LoadCase{"data_not_a_list", replyFixture("comments/data_not_a_list"), {}, ""},
        LoadCase{"service_error", FakeReply{500, R"({"success":false,"error":"boom"})"}, {}, "", true},
        LoadCase{"unreachable", kUnreachable, {}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads once against the unreachable error, then makes the retried request go unanswered so the
// spinner can be seen.
TEST_F(CommentsSheetTest, RetryAfterAFailedLoadAsksAgainWithTheSpinner) {
  open(kUnreachable);
  transport->answerOnly("Comments/Feed", testing::NoAnswer{});
  tester.tap(find::text("Retry"));
  tester.pump();
  // Exactly one new feed request per Retry tap; the Retry button disappears while it runs.
  EXPECT_EQ(transport->countSentTo("Comments/Feed"), 2u);
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("comments.loading"))));
  EXPECT_FALSE(shows("Retry"));
}

TEST_F(CommentsSheetTest, ShowsASpinnerUntilTheThreadArrives) {
  // The feed is never answered, so the sheet stays in its loading state with no empty title and no
  // count.
  open(testing::NoAnswer{});
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("comments.loading"))));
  EXPECT_FALSE(shows(kEmptyTitle));
  EXPECT_EQ(count(), "");
}

TEST_F(CommentsSheetTest, ALongThreadFillsAtMostMostOfTheWindow) {
  std::string many = R"({"success":true,"data":[)";
  // Builds forty comments m0 to m39; the conditional comma separates items without a leading one.
  for (int i = 0; i < 40; ++i) {
    many += (i ? "," : "") + std::string(R"({"id":"m)") + std::to_string(i) + R"(","text":"Comment )" +
            std::to_string(i) + R"("})";
  }
  open(FakeReply{200, many + "]}"});
  const double height = tester.sizeOf(find::byType<CommentsSheet>()).height;
  // A long thread is capped at 85% of the window height but grows past 80% of it.
  EXPECT_LE(height, testing::kCompactWindow.height * 0.85);
  EXPECT_GT(height, testing::kCompactWindow.height * 0.8) << "a long thread fills it";
  EXPECT_EQ(count(), "40");
}

// Given this reading direction, answers down to depth 4 are indented by the
// rule block and deeper ones line up under their parent.
class CommentsDepthTest : public CommentsSheetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommentsDepthTest, DeepAnswersLineUpUnderDepthFour) {
  // Set before open so the sheet is built in that language's reading direction.
  language = GetParam();
  open(replyFixture("comments/deep"));
  // In right-to-left, the negated right edge makes starts grow in reading direction, so one set of
  // checks serves both languages.
  const bool rtl = language == "ar";
  std::vector<double> starts;
  // starts[k] holds the avatar position of comment d(k+1), so indexes 0 to 6 cover seven nesting
  // levels.
  for (int i = 1; i <= 7; ++i) {
    const Rect avatar = tester.rectOf(key("comment.avatar", "d" + std::to_string(i)));
    starts.push_back(rtl ? -avatar.right : avatar.left);
  }
  // The expected offset per level is the sum of these three widths, 29.5 in all.
  const double step = 14 + 1.5 + 14;
  // Each of the first four steps indents by exactly one step; from index 5 on the position stops
  // moving.
  for (int depth = 1; depth <= 4; ++depth) EXPECT_DOUBLE_EQ(starts[depth] - starts[depth - 1], step) << depth;
  EXPECT_DOUBLE_EQ(starts[5], starts[4]) << "depth 5 under depth 4";
  EXPECT_DOUBLE_EQ(starts[6], starts[4]) << "depth 6 too";
  EXPECT_EQ(count(), "7");
}

INSTANTIATE_TEST_SUITE_P(Directions, CommentsDepthTest, ::testing::Values("en", "ar"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CommentsSheetTest, ANewCommentGoesOnTopWithItsMissingPartsFilledIn) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  EXPECT_FALSE(canSend());
  // Leading blanks, trailing blanks and the newline must be trimmed before sending.
  type("  Hello there \n");
  EXPECT_TRUE(canSend());
  send();
  const Value sent = lastSent("Comments/Add");
  EXPECT_EQ(sent["quib_id"].asString(), "q1");
  EXPECT_EQ(sent["text"].asString(), "Hello there") << "trimmed";
  // A top-level comment sends no reply_to key at all, not a null one.
  EXPECT_FALSE(sent.has("reply_to"));
  // The new comment, c9 from the bare reply, is placed before every existing row.
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"c9", "c1", "c2", "c3", "c4", "c5"}));
  EXPECT_EQ(count(), "6");
  // The bare reply carries no created_at, so the sheet stamps the comment with the current time
  // and labels it now.
  EXPECT_TRUE(tester.exists(find::text("· now").within(key("comment.row", "c9")))) << "no created_at: made now";
  const Value added = recordOf("c9");
  // The sheet fills the missing parts itself: zero likes, not liked, not replied, no reply target,
  // no replies, and a parseable creation time.
  EXPECT_EQ(engine::intOr(added["stats"]["likes"], -1), 0);
  EXPECT_TRUE(engine::isFalse(added["actions"]["liked"]));
  EXPECT_TRUE(engine::isFalse(added["actions"]["replied"]));
  EXPECT_TRUE(added["reply_to"].isNull());
  EXPECT_EQ(added["replies"].size(), 0u);
  EXPECT_TRUE(parseDateTime(engine::textOrEmpty(added["created_at"])).has_value());
  // After a successful send the field is cleared, loses focus and the send button is disabled
  // again.
  EXPECT_EQ(fieldText(), "");
  EXPECT_FALSE(fieldFocused());
  EXPECT_FALSE(canSend());
}

TEST_F(CommentsSheetTest, AnAnswerGoesAfterTheAnswersOfItsComment) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  // Reply on c2 opens the banner with its author and text and moves focus into the field.
  tapIn("comment.reply", "c2");
  EXPECT_TRUE(shows("Replying to " + nameOf("Me Myself")));
  EXPECT_TRUE(shows("Agreed, the second half is the best part."));
  EXPECT_TRUE(fieldFocused()) << "Reply moves the focus into the field";
  type("Thanks!");
  send();
  EXPECT_EQ(lastSent("Comments/Add")["reply_to"].asString(), "c2");
  // The answer is placed after c3, the existing answer of c2, and before the next top-level
  // comment c4.
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"c1", "c2", "c3", "c9", "c4", "c5"}));
  EXPECT_TRUE(tester.exists(key("comment.row", "c9").within(key("comments.answers", "c2"))));
  EXPECT_EQ(recordOf("c9")["reply_to"].asString(), "c2");
  // Answering marks the answered comment as replied, and the banner goes away after the send.
  EXPECT_TRUE(engine::isTrue(recordOf("c2")["actions"]["replied"]));
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("comments.reply_banner"))));
  EXPECT_EQ(count(), "6");
}

TEST_F(CommentsSheetTest, ACommentWithoutRepliesCanBeAnswered) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  // c4 has no answers container until its first answer is added.
  EXPECT_FALSE(tester.exists(key("comments.answers", "c4")));
  tapIn("comment.reply", "c4");
  type("Agreed");
  send();
  EXPECT_TRUE(tester.exists(key("comment.row", "c9").within(key("comments.answers", "c4"))));
}

TEST_F(CommentsSheetTest, TheBannerNamesTheAnsweredAuthorAndCloses) {
  open(replyFixture("comments/thread"));
  tapIn("comment.reply", "c3");  // no display name: the user name
  EXPECT_TRUE(shows("Replying to " + nameOf("bob")));
  // A second Reply replaces the target rather than adding one; a comment without an author is
  // named by the isolated empty string.
  tapIn("comment.reply", "c5");  // no author at all; a later Reply replaces the target
  EXPECT_TRUE(shows("Replying to " + nameOf("")));
  EXPECT_FALSE(shows("Replying to " + nameOf("bob")));
  // Closing the banner clears the target, so the next send is a top-level comment placed on top.
  tester.tap(find::byKey(probeKey("comments.reply_close")));
  tester.pump();
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("comments.reply_banner"))));
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  type("Top level again");
  send();
  EXPECT_FALSE(lastSent("Comments/Add").has("reply_to"));
  EXPECT_EQ(rowIds().front(), "c9");
}

TEST_F(CommentsSheetTest, AnAnswerFindsItsCommentInARefreshedThread) {
  open(replyFixture("comments/thread"));
  tapIn("comment.reply", "c2");
  // Pull to refresh: the thread arrives anew, as new records.
  const Value before = recordOf("c2");
  // Dragging the first row down by 400 pulls to refresh, sending a second feed request.
  tester.drag(key("comment.row", "c1"), {0, 400});
  tester.pumpAndSettle();
  EXPECT_EQ(transport->countSentTo("Comments/Feed"), 2u);
  // The refreshed thread holds new records, so the reply target has to be found again by its id,
  // not by the record kept before the refresh.
  EXPECT_FALSE(recordOf("c2") == before) << "new records";
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  type("After the refresh");
  send();
  EXPECT_TRUE(tester.exists(key("comment.row", "c9").within(key("comments.answers", "c2"))));
  EXPECT_TRUE(engine::isTrue(recordOf("c2")["actions"]["replied"]));
}

TEST_F(CommentsSheetTest, TheOldThreadStaysWhileARefreshRuns) {
  open(replyFixture("comments/thread"));
  // The refresh request goes unanswered, so the state while it runs can be checked.
  transport->answerOnly("Comments/Feed", testing::NoAnswer{});
  tester.drag(key("comment.row", "c1"), {0, 400});
  // Pumps up to twenty frames of 50 ms each until the refresh request has been sent.
  for (int frame = 0; frame < 20 && transport->countSentTo("Comments/Feed") < 2; ++frame) {
    tester.pump(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(transport->countSentTo("Comments/Feed"), 2u);
  // A refresh does not show the spinner, and the old rows stay visible.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("comments.loading"))));
  EXPECT_TRUE(showsRow("c1"));
}

TEST_F(CommentsSheetTest, AnAnswerToACommentDeletedWithItsParentGoesOnTop) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Delete", kOk);
  // The target c3 is an answer of c2, so deleting c2 removes both rows.
  tapIn("comment.reply", "c3");
  deleteConfirmed("c2");  // c3 answers c2: both go
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"c1", "c4", "c5"}));
  // The banner stays because only deleting the target itself clears it; the send still carries c3
  // as reply_to.
  EXPECT_TRUE(shows("Replying to " + nameOf("bob"))) << "only the deleted comment itself clears the target";
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  type("Too late");
  send();
  EXPECT_EQ(lastSent("Comments/Add")["reply_to"].asString(), "c3");
  // With its comment gone, the answer has no place in the thread and goes on top.
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"c9", "c1", "c4", "c5"}));
}

// Given this answer to a send, the sheet says it failed and keeps the text
// and the target.
struct SendFailureCase {
  const char* name;
  testing::FakeAnswer reply;
};

void PrintTo(const SendFailureCase& c, std::ostream* out) { *out << c.name; }

class CommentsSendFailureTest : public CommentsSheetTest, public ::testing::WithParamInterface<SendFailureCase> {};

// For each failure, the alert shows, the text and the reply target stay, and the count is
// unchanged.
TEST_P(CommentsSendFailureTest, AFailedSendKeepsEverything) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Add", GetParam().reply);
  tapIn("comment.reply", "c1");
  type("Keep me");
  send();
  EXPECT_TRUE(shows(kSendFailed));
  EXPECT_EQ(fieldText(), "Keep me");
  EXPECT_TRUE(shows("Replying to " + nameOf("Ann Lee")));
  EXPECT_EQ(count(), "5");
  // The alert disappears by itself within three seconds.
  tester.pump(std::chrono::seconds(3));  // the alert goes by itself
  EXPECT_FALSE(shows(kSendFailed));
}

INSTANTIATE_TEST_SUITE_P(Answers, CommentsSendFailureTest,
                         ::testing::Values(SendFailureCase{"refused_signed_out", kRefused},
                                           SendFailureCase{"too_long_for_the_service",
                                                           replyFixture("comments/refused_invalid_value")},
                                           SendFailureCase{"no_data", replyFixture("comments/added_without_data")},
                                           SendFailureCase{"service_error", FakeReply{500, R"({"error":"boom"})"}},
                                           SendFailureCase{"unreachable", kUnreachable}),
                         [](const auto& info) { return std::string(info.param.name); });

// The field keeps its text and focus when the look changes, typing goes on
// where it was, and in the lite look it has a tint of its own.
TEST_F(CommentsSheetTest, TheFieldKeepsItsTextAndFocusWhenTheLookChanges) {
  open(replyFixture("comments/empty"));
  // Matches the field's flat surface by its 22 radius; it exists only in the lite look.
  const Finder flatField = find::byPredicate("the field's flat surface", [](const Node& n) {
    const GlassSurface* surface = n.view()->as<GlassSurface>();
    return surface && surface->flat && surface->flat->borderRadius == BorderRadius::circular(22);
  });
  type("kept");
  ASSERT_TRUE(fieldFocused());
  std::string expected = "kept";
  // Switches lite on, off and on again; each round checks the surface, the kept text and focus,
  // then types "!", so the text grows to "kept!", "kept!!" and "kept!!!".
  for (const bool lite : {true, false, true}) {
    const std::string look = lite ? "lite" : "glass";
    services->glass->lite.set(lite);
    tester.pump();
    ASSERT_EQ(tester.exists(flatField), lite) << look;
    if (lite) {
      // In the lite look the flat surface is filled with the theme's secondary colour at 8%
      // opacity.
      EXPECT_EQ(tester.viewOf<GlassSurface>(flatField).flat->fill,
                lightTheme().colorScheme.secondary.withOpacity(0.08));
    }
    EXPECT_EQ(fieldText(), expected) << look;
    EXPECT_TRUE(fieldFocused()) << look;
    // A committed text input goes to the field only if it still holds the input connection after
    // the look change.
    tester.sendTextInput({.kind = engine::TextInputKind::commit, .text = "!"});
    tester.pump();
    expected += "!";
    EXPECT_EQ(fieldText(), expected) << look << ": typing goes on in the field";
  }
}

TEST_F(CommentsSheetTest, TheFieldReachedWithTabShowsItsRing) {
  open(replyFixture("comments/empty"));
  // Presses Tab at most eight times until the field takes focus, so a broken focus order fails
  // instead of looping.
  for (int press = 0; press < 8 && !fieldFocused(); ++press) {
    tester.sendKey(Keys::tab);
    tester.pump();
  }
  ASSERT_TRUE(fieldFocused());
  // An empty string from focusRingProblem means the focused field draws a ring.
  EXPECT_EQ(testing::focusRingProblem(tester), "");
}

TEST_F(CommentsSheetTest, BlanksAloneSendNothing) {
  open(replyFixture("comments/empty"));
  // Spaces, a newline and an ideographic space all count as blanks, so the text is empty once
  // trimmed.
  type(" \n\u3000 ");
  EXPECT_FALSE(canSend());
  // The disabled send button is drawn at 40% opacity and at full opacity once there is something
  // to send.
  EXPECT_DOUBLE_EQ(tester.viewOf<AnimatedOpacity>(find::byType<AnimatedOpacity>()).opacity, 0.4);
  // Neither the shortcut nor a tap on the button sends blank text.
  tester.sendKey(Keys::enter, Modifiers::control);
  send();
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Comments/Add"), 0u);
  type("x");
  EXPECT_TRUE(canSend());
  EXPECT_DOUBLE_EQ(tester.viewOf<AnimatedOpacity>(find::byType<AnimatedOpacity>()).opacity, 1.0);
}

TEST_F(CommentsSheetTest, CtrlEnterSendsAndEnterBreaksTheLine) {
  open(replyFixture("comments/empty"));
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  tester.tap(field());
  tester.pump();
  tester.sendKey('a', 0, "a");
  // A plain Enter inserts a line break instead of sending.
  tester.sendKey(Keys::enter);
  tester.sendKey('b', 0, "b");
  EXPECT_EQ(fieldText(), "a\nb");
  EXPECT_EQ(transport->countSentTo("Comments/Add"), 0u);
  // Ctrl+Enter sends, and the inner line break is kept in the sent text.
  tester.sendKey(Keys::enter, Modifiers::control);
  tester.pump();
  EXPECT_EQ(lastSent("Comments/Add")["text"].asString(), "a\nb");
  // The new comment replaces the empty state as the only row.
  EXPECT_EQ(rowIds(), std::vector<std::string>{"c9"});
  EXPECT_FALSE(shows(kEmptyTitle));
}

// Given this many characters typed, the field keeps this many and shows the
// counter or not.
struct LengthCase {
  const char* name;
  std::size_t typed;
  std::size_t kept;
  bool counter;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class CommentsLengthTest : public CommentsSheetTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CommentsLengthTest, TheFieldTakesAsMuchAsTheServiceDoes) {
  open(replyFixture("comments/empty"));
  transport->answer("Comments/Add", replyFixture("comments/added_bare"));
  std::string text;
  // Alternates "a" and "é", so the byte length exceeds the character count and the limit has to be
  // counted in characters.
  for (std::size_t i = 0; i < GetParam().typed; ++i) text += i % 2 ? "é" : "a";  // two-byte characters too
  type(text);
  EXPECT_EQ(characterCount(fieldText()), GetParam().kept);
  // The counter reads kept/1000 and shows from 900 characters on; 899 shows none.
  EXPECT_EQ(tester.exists(find::text(std::to_string(GetParam().kept) + "/1000")), GetParam().counter);
  send();
  // Text past 1000 characters is cut in the field, so the sent text is cut too: 1200 typed, 1000
  // sent.
  EXPECT_EQ(characterCount(lastSent("Comments/Add")["text"].asString()), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CommentsLengthTest,
                         ::testing::Values(LengthCase{"short", 120, 120, false},
                                           LengthCase{"well_below", 899, 899, false},
                                           LengthCase{"near_the_end", 900, 900, true},
                                           LengthCase{"at_the_end", 1000, 1000, true},
                                           LengthCase{"past_the_end_is_cut", 1200, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Given this comment and this answer to its like, the count shows this at
// once and this after the answer.
struct LikeCase {
  const char* name;
  testing::FakeAnswer feed;
  std::string id;
  testing::FakeAnswer answer;
  // The like count shown right after the tap and after the answer; an empty string means no number
  // is shown.
  std::string atOnce;
  std::string after;
  // Whether the answer is a failure that shows the alert and takes the toggle back.
  bool failed;
};

void PrintTo(const LikeCase& c, std::ostream* out) { *out << c.name; }

class CommentsLikeTest : public CommentsSheetTest, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(CommentsLikeTest, ALikeShowsAtOnce) {
  open(GetParam().feed);
  // The like goes unanswered, so only the optimistic state right after the tap is checked.
  transport->answer("Comments/Like", testing::NoAnswer{});
  const bool likedBefore = engine::isTrue(recordOf(GetParam().id)["actions"]["liked"]);
  tapIn("comment.like", GetParam().id);
  EXPECT_EQ(likesShown(GetParam().id), GetParam().atOnce);
  // The tap flips the record's liked flag before any answer arrives.
  EXPECT_NE(engine::isTrue(recordOf(GetParam().id)["actions"]["liked"]), likedBefore);
  const Value sent = lastSent("Comments/Like");
  EXPECT_EQ(sent["quib_id"].asString(), "q1");
  EXPECT_EQ(sent["comment_id"].asString(), GetParam().id);
}

TEST_P(CommentsLikeTest, AFailedLikeIsTakenBack) {
  open(GetParam().feed);
  transport->answer("Comments/Like", GetParam().answer);
  const bool likedBefore = engine::isTrue(recordOf(GetParam().id)["actions"]["liked"]);
  tapIn("comment.like", GetParam().id);
  // A second pump lets the answer be handled before the count is read.
  tester.pump();
  EXPECT_EQ(likesShown(GetParam().id), GetParam().after);
  EXPECT_EQ(shows(kFailed), GetParam().failed);
  // On failure the liked flag returns to its value before the tap; on success it stays flipped.
  EXPECT_EQ(engine::isTrue(recordOf(GetParam().id)["actions"]["liked"]),
            GetParam().failed ? likedBefore : !likedBefore);
}

// A comment already liked at zero likes, so unliking must not show a negative count.
const FakeReply kLikedAtZero{200, R"({"success":true,"data":[{"id":"z1","text":"Odd one","stats":{"likes":0},
  "actions":{"liked":true}}]})"};
// A comment without stats or actions, which the sheet must treat as zero likes and not liked.
const FakeReply kNoStats{200, R"({"success":true,"data":[{"id":"n1","text":"Bare"}]})"};

INSTANTIATE_TEST_SUITE_P(
    Answers, CommentsLikeTest,
    ::testing::Values(LikeCase{"zero_to_one", replyFixture("comments/thread"), "c2", kOk, "1", "1", false},
                      LikeCase{"unlike", replyFixture("comments/thread"), "c1", kOk, "2", "2", false},
                      LikeCase{"unliking_at_zero_stays_at_zero", kLikedAtZero, "z1", kOk, "", "", false},
                      LikeCase{"no_stats_or_actions", kNoStats, "n1", kOk, "1", "1", false},
                      LikeCase{"refused_restores", replyFixture("comments/thread"), "c2", kRefused, "1", "", true},
                      LikeCase{"failed_restores", replyFixture("comments/thread"), "c1", kUnreachable, "2", "3", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two quick taps on one action send one request; another comment's like is
// an action of its own.
TEST_F(CommentsSheetTest, TwoQuickTapsSendOneRequest) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Like", testing::NoAnswer{});
  transport->answer("Comments/Add", testing::NoAnswer{});
  // Both taps on c2 land before a pump, so the second one finds the like already in flight and
  // sends nothing.
  tester.tap(key("comment.like", "c2"));
  tester.tap(key("comment.like", "c2"));
  tester.tap(key("comment.like", "c1"));
  tester.pump();
  // A like on another comment is a separate action and sends its own request.
  EXPECT_EQ(transport->countSentTo("Comments/Like"), 2u) << "c2 once, c1 once";
  EXPECT_EQ(likesShown("c2"), "1") << "one toggle";
  type("Once");
  tester.tap(find::byKey(probeKey("comments.send")));
  // The second send tap while the first is pending does not send again.
  tester.tap(find::byKey(probeKey("comments.send")));
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Comments/Add"), 1u);
}

TEST_F(CommentsSheetTest, DeletingAsksFirstAndRemovesTheAnswersToo) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Delete", kOk);
  tapIn("comment.delete", "c2");
  tester.pumpAndSettle();
  EXPECT_TRUE(shows("Delete this comment? This can't be undone."));
  // Cancel in the confirmation sends no request and keeps the row.
  tester.tap(find::text("Cancel"));
  tester.pumpAndSettle();
  EXPECT_EQ(transport->countSentTo("Comments/Delete"), 0u);
  EXPECT_TRUE(showsRow("c2"));

  deleteConfirmed("c2");
  EXPECT_EQ(lastSent("Comments/Delete")["comment_id"].asString(), "c2");
  // Deleting c2 also removes its answer c3, and the count drops from 5 to 3.
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"c1", "c4", "c5"}));
  EXPECT_EQ(count(), "3");
  // c2 was the only answer of c1, so c1's answers container goes with it.
  EXPECT_FALSE(tester.exists(key("comments.answers", "c1"))) << "its last answer went";
}

TEST_F(CommentsSheetTest, DeletingTheAnsweredCommentClearsTheBanner) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Delete", kOk);
  tapIn("comment.reply", "c2");
  deleteConfirmed("c2");
  // Deleting the comment being answered clears the reply target and its banner.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("comments.reply_banner"))));
}

TEST_F(CommentsSheetTest, DeletingTheLastCommentShowsTheEmptyState) {
  // An owned single comment, so a delete control is shown for it.
  open(FakeReply{200, R"({"success":true,"data":[{"id":"o1","text":"Mine","is_owner":true}]})"});
  transport->answer("Comments/Delete", kOk);
  deleteConfirmed("o1");
  EXPECT_TRUE(shows(kEmptyTitle));
}

// Given this answer to a delete, the comment stays and the sheet says so.
class CommentsDeleteFailureTest : public CommentsSheetTest,
                                  public ::testing::WithParamInterface<testing::FakeAnswer> {};

TEST_P(CommentsDeleteFailureTest, AFailedDeleteKeepsTheComment) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Delete", GetParam());
  deleteConfirmed("c2");
  EXPECT_TRUE(shows(kFailed));
  // All five rows stay after a refused or failed delete, and the alert shows.
  EXPECT_EQ(rowIds().size(), 5u);
}

// No name generator, so gtest names these cases by index.
INSTANTIATE_TEST_SUITE_P(Answers, CommentsDeleteFailureTest,
                         ::testing::Values(testing::FakeAnswer(kRefused), testing::FakeAnswer(kUnreachable)));

TEST_F(CommentsSheetTest, SignedOutTheThreadShowsAndReportingAsksToSignIn) {
  open(replyFixture("comments/thread"));
  EXPECT_EQ(rowIds().size(), 5u);
  // Reporting needs a signed-in user: it opens the sign-in screen and sends no report.
  tapIn("comment.report", "c1");
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  EXPECT_EQ(transport->countSentTo("Reports/Create"), 0u);
}

TEST_F(CommentsSheetTest, AnswersAfterTheSheetClosedChangeNothing) {
  open(replyFixture("comments/thread"));
  transport->answer("Comments/Like", testing::NoAnswer{});
  transport->answer("Comments/Add", testing::NoAnswer{});
  // Like and send both stay pending when the sheet is closed.
  tapIn("comment.like", "c2");
  type("Late");
  send();
  router->go("/away");
  tester.pumpAndSettle();
  // Advancing the loop by 31 seconds makes both requests run out of time; their failures must not
  // show an alert on the page left behind.
  loop.advance(std::chrono::seconds(31));  // both requests run out of time
  tester.pump();
  EXPECT_TRUE(shows("away"));
  EXPECT_FALSE(shows(kFailed));
  EXPECT_FALSE(shows(kSendFailed));
}

// Given this window, showCommentsModal opens the sheet in this form.
struct ModalCase {
  const char* name;
  Size window;
  bool dialog;
};

void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }

class CommentsModalTest : public CommentsSheetTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(CommentsModalTest, OpensAsTheAppsModalAndLoadsEachTime) {
  // The window size decides whether showCommentsModal opens a dialog or a bottom sheet.
  tester.setWindowSize(GetParam().window);
  transport->answer("Comments/Feed", replyFixture("comments/thread"));
  openPath({GoRoute{.path = "/quib",
                    .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "player"}; }}},
           "/quib");
  const ModalState& modal = *services->modal;
  // Opens the modal twice to check that each opening loads the thread anew and that closing lowers
  // the modal flag.
  for (int opening = 1; opening <= 2; ++opening) {
    // The context is taken from the page's text, and the quib id given here is sent as a query
    // parameter.
    engine::unawaited(showCommentsModal(tester.findOne(find::text("player")), "q7"));
    tester.pumpAndSettle();
    EXPECT_TRUE(modal.isModalVisible()) << "raised while the sheet is open";
    EXPECT_TRUE(showsRow("c1"));
    EXPECT_EQ(transport->countSentTo("Comments/Feed"), static_cast<std::size_t>(opening));
    EXPECT_NE(transport->sent().back().url.find("quib_id=q7"), std::string::npos);
    EXPECT_EQ(tester.exists(find::byType<Dialog>()), GetParam().dialog);
    EXPECT_EQ(tester.exists(find::byType<BottomSheet>()), !GetParam().dialog);
    // In both forms the sheet's height stays within 85% of the window.
    EXPECT_LE(tester.sizeOf(find::byType<CommentsSheet>()).height, GetParam().window.height * 0.85);
    // Escape closes the sheet, which must then be gone from the tree.
    tester.sendKey(Keys::escape);
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.exists(find::byType<CommentsSheet>()));
    EXPECT_FALSE(modal.isModalVisible()) << "lowered once it has closed";
  }
}

TEST_P(CommentsModalTest, PullingTheThreadDownRefreshesIt) {
  tester.setWindowSize(GetParam().window);
  transport->answer("Comments/Feed", replyFixture("comments/thread"));
  openPath({GoRoute{.path = "/quib",
                    .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "player"}; }}},
           "/quib");
  engine::unawaited(showCommentsModal(tester.findOne(find::text("player")), "q7"));
  tester.pumpAndSettle();
  // A 300 drag on the first row inside the modal refreshes the thread without closing it.
  tester.drag(key("comment.row", "c1"), {0, 300});
  tester.pumpAndSettle();
  EXPECT_EQ(transport->countSentTo("Comments/Feed"), 2u);
  EXPECT_TRUE(showsRow("c1")) << "the sheet stays open";
}

INSTANTIATE_TEST_SUITE_P(Windows, CommentsModalTest,
                         ::testing::Values(ModalCase{"compact_sheet", testing::kCompactWindow, false},
                                           ModalCase{"wide_dialog", testing::kWideWindow, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
