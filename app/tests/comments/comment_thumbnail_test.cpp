/*
 * Tests of the comment row: each builds one CommentThumbnail from a JSON comment record, shows it
 * alone on one route and checks what the tester finds there, from the name line, avatar, like
 * button and delete or report choice to the age, the text, the sizes and the reading direction.
 * The fixture's comment() merges each case's members over one base record, and showRow records
 * which row callback ran in actions. Parameterised suites derive from the fixture, one per
 * concern, each naming its cases for gtest. The free helpers commentAvatarInitial and
 * commentAvatarUrl are also called directly, so their results can be compared with what the row
 * shows.
 */
#include "comments/comment_thumbnail.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "signin/sign_in_screen.h"
#include "support/laid_out_direction.h"
#include "support/screen_test.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The ink the heart and the count take once the comment is liked; the like test compares both
// views' colours with it.
constexpr Color kLikedRed{0xFFFF3B57};

// Parses a JSON literal into a Value, so that test records can be written as JSON text.
Value record(const char* json) { return engine::parseJson(json); }

// A comment record with these members merged over a plain one.
Value comment(const char* members = "{}") {
  // The base record: its id c1 is the one every probe key below uses, its display name differs
  // from its username so that a handle shows, it has no likes and is not liked, and it was created
  // five minutes before the test clock.
  Value base = record(R"({"id": "c1", "text": "Nice one", "created_at": "2027-01-15T07:55:00Z",
                          "author": {"id": "u2", "username": "ann", "display_name": "Ann Lee"},
                          "stats": {"likes": 0}, "actions": {"liked": false}})");
  // The members must parse to a map, since asMap() is dereferenced without a check.
  const Value extra = record(members);
  // Each top-level member replaces the base's whole, so a nested object is not merged: {"stats":
  // null} drops the like count entirely rather than keeping it.
  for (const auto& [key, value] : *extra.asMap()) base.set(key, value);
  return base;
}

class CommentThumbnailTest : public testing::ScreenTest {
 protected:
  // Each callback appends its own name to actions, so a test sees which one ran and how many
  // times; the row is copied into the route's builder.
  void showRow(Value shown, bool isReply = false) {
    CommentThumbnail row{.comment = std::move(shown),
                         .onReply = [this] { actions.push_back("reply"); },
                         .onLike = [this] { actions.push_back("like"); },
                         .onDelete = [this] { actions.push_back("delete"); },
                         .isReply = isReply};
    openPath({GoRoute{.path = "/quib",
                      .builder = [row](BuildContext&, const RouterState&) -> ViewRef {
                        return Align{.alignment = Alignment::topCenter(), .child = row};
                      }}},
             "/quib");
  }
  // Matches a text view whose whole text equals the argument, not one that merely contains it.
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  // Icons are matched by code point alone, so any Icon view with that glyph counts, whatever its
  // colour or size.
  bool showsIcon(const IconData& glyph) const {
    return tester.exists(find::byPredicate("icon", [glyph](const Node& n) {
      const Icon* icon = n.view()->as<Icon>();
      return icon && icon->icon.codePoint == glyph.codePoint;
    }));
  }
  // Same match as showsIcon, but hands back the Icon view so its colour can be checked.
  const Icon& iconView(const IconData& glyph) const {
    return tester.viewOf<Icon>(find::byPredicate("icon", [glyph](const Node& n) {
      const Icon* icon = n.view()->as<Icon>();
      return icon && icon->icon.codePoint == glyph.codePoint;
    }));
  }
  // The light theme's secondary colour, from which the muted colours of the unliked count (55 %
  // opacity) and heart (70 %) are derived.
  Color ink() const { return lightTheme().colorScheme.secondary; }

  // Names of the row callbacks run so far, in order; each test starts with an empty list.
  std::vector<std::string> actions;
};

// Given this author, the name line shows this name and this handle.
struct NameCase {
  const char* name;
  const char* author;  // JSON, or null for no author
  // The text expected on the name line.
  std::string shown;
  // The expected handle, or nullopt when no text containing "@" may appear anywhere in the row.
  std::optional<std::string> handle;
  // The avatar's initial, checked both on screen and from commentAvatarInitial.
  std::string initial;
};

// Lets gtest print a failing case by its name.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class CommentNameTest : public CommentThumbnailTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CommentNameTest, ShowsTheNameOnceAndTheHandleWhenItDiffers) {
  // With no author JSON the member is erased rather than set to null, so the row and
  // commentAvatarInitial see no author at all.
  Value shown = comment();
  if (GetParam().author) {
    shown.set("author", record(GetParam().author));
  } else {
    shown.asMap()->erase("author");
  }
  showRow(shown);
  EXPECT_TRUE(shows(GetParam().shown)) << GetParam().shown;
  if (GetParam().handle) {
    EXPECT_TRUE(shows(*GetParam().handle));
  } else {
    EXPECT_FALSE(tester.exists(find::textContaining("@")));
  }
  EXPECT_TRUE(shows(GetParam().initial)) << "the avatar's initial";
  EXPECT_EQ(commentAvatarInitial(shown["author"]), GetParam().initial);
}

// The display name shows only when it is not empty or blank and differs from the username; the
// handle drops every leading "@" and adds one ("@@cleo" shows as "@cleo"); a display name shows
// untrimmed, yet its initial is its first letter in upper case ("  émile  " gives "É"); the
// initial is a whole grapheme cluster, not one code point; with no name at all the row reads
// "Anonymous" with "?".
INSTANTIATE_TEST_SUITE_P(
    Authors, CommentNameTest,
    ::testing::Values(
        NameCase{"both", R"({"username": "ann", "display_name": "Ann Lee"})", "Ann Lee", "@ann", "A"},
        NameCase{"user_name_only", R"({"username": "bob"})", "bob", std::nullopt, "B"},
        NameCase{"empty_display_name", R"({"username": "bob", "display_name": ""})", "bob", std::nullopt, "B"},
        NameCase{"blank_display_name", R"({"username": "bob", "display_name": "   "})", "bob", std::nullopt, "B"},
        NameCase{"same_text", R"({"username": "ann", "display_name": "ann"})", "ann", std::nullopt, "A"},
        NameCase{"handle_with_at_signs", R"({"username": "@@cleo", "display_name": "Cleo"})", "Cleo", "@cleo", "C"},
        NameCase{"display_name_only", R"({"display_name": "  émile  "})", "  émile  ", std::nullopt, "É"},
        NameCase{"a_whole_grapheme", R"({"display_name": "👩‍👩‍👧 family"})", "👩‍👩‍👧 family",
                 std::nullopt, "👩‍👩‍👧"},
        NameCase{"empty_author", R"({})", "Anonymous", std::nullopt, "?"},
        NameCase{"no_author", nullptr, "Anonymous", std::nullopt, "?"}),
    [](const auto& info) { return std::string(info.param.name); });

// Given the author's `avatar` and id, the picture is loaded from here, or
// the initial shows. Only the service's web addresses are ever loaded.
struct AvatarCase {
  const char* name;
  // The avatar member as the record holds it: text, or a boolean flag.
  Value avatar;
  // The author's id, text or number; null leaves the member out.
  Value id;
  // The address the picture loads from, or nullopt when only the initial shows.
  std::optional<std::string> url;
};

void PrintTo(const AvatarCase& c, std::ostream* out) { *out << c.name; }

class CommentAvatarTest : public CommentThumbnailTest, public ::testing::WithParamInterface<AvatarCase> {};

// The address is checked twice: from commentAvatarUrl with the configured service base, then in
// the row, which must hold exactly one network Image at that location, or no Image at all.
TEST_P(CommentAvatarTest, LoadsOnlyWebAddresses) {
  Value author = Value::map({{"username", "ann"}, {"avatar", GetParam().avatar}});
  // Set only when the case gives one, so that a missing id is an absent member, not a null one.
  if (!GetParam().id.isNull()) author.set("id", GetParam().id);
  EXPECT_EQ(commentAvatarUrl(*services->config, author), GetParam().url);

  Value shown = comment();
  shown.set("author", author);
  showRow(shown);
  const auto images = tester.findAll(find::byType<Image>());
  if (GetParam().url) {
    ASSERT_EQ(images.size(), 1u);
    const engine::ImageSource& source = images[0]->view()->as<Image>()->source;
    EXPECT_EQ(source.kind(), engine::ImageSource::Kind::network);
    EXPECT_EQ(source.location(), *GetParam().url);
  } else {
    EXPECT_TRUE(images.empty());
  }
  EXPECT_TRUE(shows("A")) << "the initial: alone, or while the picture loads";
}

// An http or https address, in any case, loads unchanged; text with no scheme is a path joined to
// the service base after a slash, with blanks percent-encoded, and stays under that base even when
// it starts with a slash or climbs with "../"; any other scheme, a scheme with no host after "//",
// a bare scheme, a drive letter or a malformed percent escape gives no picture. Boolean true asks
// the service's avatar request for the id, text or number, and needs a non-empty id; false or
// blank text gives none; the text "true" is a path, not a flag.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CommentAvatarTest,
    ::testing::Values(
        AvatarCase{"https", "https://cdn.example/a/u2.jpg", nullptr, "https://cdn.example/a/u2.jpg"},
        AvatarCase{"http", "http://cdn.example/a/u2.jpg", nullptr, "http://cdn.example/a/u2.jpg"},
        AvatarCase{"upper_case_scheme", "HTTPS://cdn.example/u2.jpg", nullptr, "HTTPS://cdn.example/u2.jpg"},
        AvatarCase{"relative_path", "media/avatars/u2.jpg", nullptr, "https://api.test/media/avatars/u2.jpg"},
        AvatarCase{"path_with_a_blank", "media/my face.jpg", nullptr, "https://api.test/media/my%20face.jpg"},
        AvatarCase{"absolute_file_path_stays_on_the_service", "/etc/passwd", nullptr, "https://api.test//etc/passwd"},
        AvatarCase{"climbing_path_stays_on_the_service", "../../etc/passwd", nullptr,
                   "https://api.test/../../etc/passwd"},
        AvatarCase{"file_url", "file:///etc/passwd", "u2", std::nullopt},
        AvatarCase{"file_url_upper_case", "FILE:///etc/passwd", "u2", std::nullopt},
        AvatarCase{"file_url_with_host", "file://localhost/etc/passwd", nullptr, std::nullopt},
        AvatarCase{"data_url", "data:image/png;base64,iVBORw0KGgo=", nullptr, std::nullopt},
        AvatarCase{"javascript", "javascript:alert(1)", nullptr, std::nullopt},
        AvatarCase{"drive_letter", "C:\\Windows\\win.ini", nullptr, std::nullopt},
        AvatarCase{"other_scheme", "ftp://cdn.example/u2.jpg", nullptr, std::nullopt},
        AvatarCase{"scheme_without_host", "https:/etc/passwd", nullptr, std::nullopt},
        AvatarCase{"scheme_alone", "https://", nullptr, std::nullopt},
        AvatarCase{"malformed_escape", "media/%zz.jpg", nullptr, std::nullopt},
        AvatarCase{"flag_with_id", true, "u2", "https://api.test/User/Avatar?user_id=u2"},
        AvatarCase{"flag_with_numeric_id", true, 42, "https://api.test/User/Avatar?user_id=42"},
        AvatarCase{"flag_without_id", true, nullptr, std::nullopt},
        AvatarCase{"flag_with_empty_id", true, "", std::nullopt}, AvatarCase{"no_picture", false, "u2", std::nullopt},
        AvatarCase{"blank_text", "   ", "u2", std::nullopt},
        AvatarCase{"text_true_is_no_flag", "true", "u2", "https://api.test/true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Given this like count and state, the button shows this.
struct LikeCase {
  const char* name;
  // JSON merged over the base record.
  const char* members;
  // The expected count text, or nullopt when the button shows no number.
  std::optional<std::string> count;
  bool liked;
};

void PrintTo(const LikeCase& c, std::ostream* out) { *out << c.name; }

class CommentLikeTest : public CommentThumbnailTest, public ::testing::WithParamInterface<LikeCase> {};

// The count, when there is one, must be the only Text inside the like button; its laid-out width
// is compared with the width its text measures, so the number is never cut off.
TEST_P(CommentLikeTest, ShowsTheHeartAndTheCount) {
  showRow(comment(GetParam().members));
  const auto like = find::byKey(probeKey("comment.like", "c1"));
  const auto texts = tester.findAll(find::byType<Text>().within(like));
  if (GetParam().count) {
    ASSERT_EQ(texts.size(), 1u);
    const Text& count = *texts[0]->view()->as<Text>();
    EXPECT_EQ(count.text, *GetParam().count);
    EXPECT_EQ(count.style.color, GetParam().liked ? kLikedRed : ink().withOpacity(0.55));
    Node* countNode = texts[0];
    const Size needed = measureText(*countNode, count.text, count.style).size;
    // The count's node is found again by identity, to read the rectangle it was laid out in.
    EXPECT_GE(tester.rectOf(find::byPredicate("count", [countNode](const Node& n) { return &n == countNode; })).width(),
              needed.width)
        << "never cut short";
  } else {
    EXPECT_TRUE(texts.empty());
  }
  const IconData& glyph = GetParam().liked ? AppIcons::favorite : AppIcons::favorite_border;
  EXPECT_EQ(iconView(glyph).color, GetParam().liked ? kLikedRed : ink().withOpacity(0.7));
  // One tap must call onLike once and change nothing else; the row leaves the liked state to its
  // owner.
  tester.tap(like);
  EXPECT_EQ(actions, std::vector<std::string>{"like"}) << "the sheet toggles; the row only tells";
}

// Only a positive number shows, in full with no shortening (12345 reads "12345"); zero, a negative
// number, the text "7" or null stats show none. Liked means "actions.liked" is boolean true; the
// text "true" is not.
INSTANTIATE_TEST_SUITE_P(
    Counts, CommentLikeTest,
    ::testing::Values(LikeCase{"zero", R"({"stats": {"likes": 0}})", std::nullopt, false},
                      LikeCase{"one", R"({"stats": {"likes": 1}})", "1", false},
                      LikeCase{"never_shortened", R"({"stats": {"likes": 12345}})", "12345", false},
                      LikeCase{"liked", R"({"stats": {"likes": 3}, "actions": {"liked": true}})", "3", true},
                      LikeCase{"liked_as_text_is_not_liked", R"({"stats": {"likes": 3}, "actions": {"liked": "true"}})",
                               "3", false},
                      LikeCase{"negative", R"({"stats": {"likes": -2}})", std::nullopt, false},
                      LikeCase{"count_as_text", R"({"stats": {"likes": "7"}})", std::nullopt, false},
                      LikeCase{"no_stats", R"({"stats": null})", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Given the owner flag, the row offers delete or report.
struct OwnerCase {
  const char* name;
  const char* members;
  // Whether the row must treat the comment as the user's own.
  bool own;
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class CommentOwnerTest : public CommentThumbnailTest, public ::testing::WithParamInterface<OwnerCase> {};

// Delete and report exclude each other, each with its own icon, and the single Tooltip names the
// one shown; only delete is handed to a callback, while report is handled by the row itself, as
// the next two tests show.
TEST_P(CommentOwnerTest, OffersDeleteOnOwnCommentsAndReportOnOthers) {
  showRow(comment(GetParam().members));
  EXPECT_EQ(tester.exists(find::byKey(probeKey("comment.delete", "c1"))), GetParam().own);
  EXPECT_EQ(tester.exists(find::byKey(probeKey("comment.report", "c1"))), !GetParam().own);
  EXPECT_EQ(showsIcon(AppIcons::delete_outline), GetParam().own);
  EXPECT_EQ(showsIcon(AppIcons::outlined_flag), !GetParam().own);
  EXPECT_EQ(tester.viewOf<Tooltip>(find::byType<Tooltip>()).message, GetParam().own ? "Delete" : "Report");
  if (GetParam().own) {
    tester.tap(find::byKey(probeKey("comment.delete", "c1")));
    EXPECT_EQ(actions, std::vector<std::string>{"delete"});
  }
}

// Only boolean true for "is_owner" makes the comment one's own; a missing member or the text
// "true" count as someone else's.
INSTANTIATE_TEST_SUITE_P(Flags, CommentOwnerTest,
                         ::testing::Values(OwnerCase{"own", R"({"is_owner": true})", true},
                                           OwnerCase{"others", R"({"is_owner": false})", false},
                                           OwnerCase{"missing", R"({})", false},
                                           OwnerCase{"text_true", R"({"is_owner": "true"})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommentThumbnailTest, ReportingSignedOutAsksToSignInFirst) {
  showRow(comment());
  tester.tap(find::byKey(probeKey("comment.report", "c1")));
  // Lets the navigation that the tap starts finish before the screen is inspected.
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  // Signed out, no report request may be sent before signing in.
  EXPECT_EQ(transport->countSentTo("Reports/Create"), 0u);
}

TEST_F(CommentThumbnailTest, ReportingSignedInOpensTheReportForm) {
  // Signs in before the row is built, so the report tap finds the user signed in.
  signIn();
  showRow(comment());
  tester.tap(find::byKey(probeKey("comment.report", "c1")));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::byType<SignInScreen>()));
  EXPECT_TRUE(shows("Submit report"));
}

// Given this creation time (the clock stands at 2027-01-15 08:00 UTC), the
// age reads this.
struct AgeCase {
  const char* name;
  // The value set for "created_at"; null sets the member to null rather than erasing it.
  Value createdAt;
  // The expected age text, or nullopt when no age and no dot show.
  std::optional<std::string> age;
};

void PrintTo(const AgeCase& c, std::ostream* out) { *out << c.name; }

class CommentAgeTest : public CommentThumbnailTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(CommentAgeTest, ShowsTheAgeAfterADot) {
  Value shown = comment();
  shown.set("created_at", GetParam().createdAt);
  showRow(shown);
  if (GetParam().age) {
    // The age shares one text with the dot and blank before it.
    EXPECT_TRUE(shows("· " + *GetParam().age));
  } else {
    EXPECT_FALSE(tester.exists(find::textContaining("·")));
  }
}

// Under a minute, or a time in the future, reads "now"; whole minutes read as "Nm" and whole days
// as "Nd"; text that is no time, or null, shows nothing.
INSTANTIATE_TEST_SUITE_P(Times, CommentAgeTest,
                         ::testing::Values(AgeCase{"seconds_ago", "2027-01-15T07:59:40Z", "now"},
                                           AgeCase{"in_the_future", "2027-01-15T09:00:00Z", "now"},
                                           AgeCase{"minutes_ago", "2027-01-15T07:55:00Z", "5m"},
                                           AgeCase{"days_ago", "2027-01-12T08:00:00Z", "3d"},
                                           AgeCase{"unreadable", "yesterday", std::nullopt},
                                           AgeCase{"missing", nullptr, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommentThumbnailTest, TheTextShowsInFullAndReplyRunsTheAction) {
  // Far longer than a row, so that any line limit or truncation would show.
  const std::string longText(600, 'x');
  Value shown = comment();
  shown.set("text", longText + " end");
  showRow(shown);
  const Text& text = tester.viewOf<Text>(find::text(longText + " end"));
  EXPECT_FALSE(text.maxLines.has_value()) << "in full";
  EXPECT_EQ(text.style.fontSize, 14);
  EXPECT_EQ(text.style.height, 1.32);
  // The reply button is found by its probe key; tapping it must run only onReply, and its label
  // must read "Reply".
  tester.tap(find::byKey(probeKey("comment.reply", "c1")));
  EXPECT_EQ(actions, std::vector<std::string>{"reply"});
  EXPECT_TRUE(shows("Reply"));
}

// Given a top-level comment or an answer, the row has this avatar and this
// room above and below.
struct SizeCase {
  const char* name;
  bool isReply;
  // Side of the square avatar.
  double avatar;
  // Room between the row's top edge and the avatar's.
  double vertical;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class CommentSizeTest : public CommentThumbnailTest, public ::testing::WithParamInterface<SizeCase> {};

// Besides the case's sizes, the name starts 12 after the avatar in both kinds of row, and the like
// button ends at the row's right edge without starting before the name.
TEST_P(CommentSizeTest, AnAnswerIsMoreCompact) {
  showRow(comment(), GetParam().isReply);
  const Rect row = tester.rectOf(find::byKey(probeKey("comment.row", "c1")));
  const Rect avatar = tester.rectOf(find::byKey(probeKey("comment.avatar", "c1")));
  const Rect name = tester.rectOf(find::text("Ann Lee"));
  EXPECT_EQ(avatar.size(), (Size{GetParam().avatar, GetParam().avatar}));
  EXPECT_DOUBLE_EQ(avatar.top - row.top, GetParam().vertical);
  EXPECT_DOUBLE_EQ(name.left - avatar.right, 12);
  const Rect like = tester.rectOf(find::byKey(probeKey("comment.like", "c1")));
  EXPECT_DOUBLE_EQ(like.right, row.right) << "the like button at the end";
  EXPECT_GE(like.left - name.left, 0);
}

// A top-level comment has a 36 avatar with 8 above it; an answer has 30 with 6.
INSTANTIATE_TEST_SUITE_P(Rows, CommentSizeTest,
                         ::testing::Values(SizeCase{"top_level", false, 36, 8}, SizeCase{"answer", true, 30, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommentThumbnailTest, RightToLeftTheAvatarIsAtTheRight) {
  // Set before the row is built, so the layout runs right to left and mirrors the row.
  language = "ar";
  showRow(comment());
  const Rect row = tester.rectOf(find::byKey(probeKey("comment.row", "c1")));
  const Rect avatar = tester.rectOf(find::byKey(probeKey("comment.avatar", "c1")));
  const Rect like = tester.rectOf(find::byKey(probeKey("comment.like", "c1")));
  EXPECT_DOUBLE_EQ(avatar.right, row.right);
  EXPECT_DOUBLE_EQ(like.left, row.left);
}

// The comment and the names are the user's: each reads in the direction of
// its own first letter, whatever the interface's ("This is my song." keeps
// its full stop at the right in Arabic).
struct DirectionCase {
  const char* name;
  const char* language;
  std::string text;
  engine::TextDirection expected;
};

void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }

class CommentDirectionTest : public CommentThumbnailTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(CommentDirectionTest, TheUsersTextTakesItsOwnDirection) {
  const DirectionCase& c = GetParam();
  // The interface language is set before the row is built; the name and handle, in Latin letters,
  // must read left to right whatever it is.
  language = c.language;
  Value shown = comment();
  shown.set("text", c.text);
  shown.set("author", record(R"({"id": "u2", "username": "ann", "display_name": "Ann Lee"})"));
  showRow(shown);
  EXPECT_EQ(testing::laidOutDirection(tester, find::text(c.text)), c.expected);
  EXPECT_EQ(testing::laidOutDirection(tester, find::text("Ann Lee")), engine::TextDirection::ltr);
  EXPECT_EQ(testing::laidOutDirection(tester, find::text("@ann")), engine::TextDirection::ltr);
}

// A text with no letter in it takes the interface's direction, right to left in Arabic.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommentDirectionTest,
    ::testing::Values(DirectionCase{"english_in_arabic", "ar", "This is my song.", engine::TextDirection::ltr},
                      DirectionCase{"arabic_in_english", "en", "هذه أغنيتي.", engine::TextDirection::rtl},
                      DirectionCase{"arabic_in_arabic", "ar", "هذه أغنيتي.", engine::TextDirection::rtl},
                      DirectionCase{"no_letter_in_arabic", "ar", "12:30 \xF0\x9F\x8E\x89", engine::TextDirection::rtl}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
