/*
 * Drives the profile editor screen against a fake transport, then checks what it sends and where
 * it navigates. Each test calls open(), which queues answers for User/Profile and Search/Tags and
 * routes to "/profile/edit". The test then acts through probe-key finders and inspects the newest
 * User/Patch request, the router's location and the session's user name. The fixture signs in and
 * sizes the window in its constructor, so open() must run before any finder helper. saved() yields
 * positional Params, so the indices the tests use follow the order of kAnnUnchanged.
 */
#include "profile/profile_edit_body.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/value/value.h"
#include "kit/probe_key.h"
#include "kit/user_avatar.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "support/fake_file_picker.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::Params;

// Ann's record: Likes hidden, two interests, two languages.
const std::string kAnn = R"({"success":true,"data":{
  "id":"u1","display_name":"Ann Lee","description":"Jazz at night","website":"ann.example",
  "activity_visibility":{"likes":false},
  "interests":[{"id":12,"title":"jazz"},{"id":"7","title":"night"}],
  "languages":["fr","en"]}})";

// Status 200 alone is not success: several cases reply 200 with success:false, and the screen must
// treat those as failures.
FakeReply ok(const std::string& body) { return FakeReply{200, body}; }

// The editor at "/profile/edit" of a router whose profile pages name
// themselves, signed in as ann.
class ProfileEditBodyTest : public testing::ScreenTest {
 protected:
  // Tall enough to show the whole form without scrolling.
  ProfileEditBodyTest() {
    // kAnn has no username field, so the user name the form starts with comes from this session.
    signIn();
    tester.setWindowSize({430, 1800});
  }

  // Answers are queued before openPath so the first build's requests find them. Search/Tags gets
  // an empty list so any search started at load resolves.
  void open(testing::FakeAnswer profile) {
    transport->answer("User/Profile", std::move(profile));
    transport->answer("Search/Tags", ok(R"({"success":true,"data":[]})"));
    // The router is kept so tests can read location, stack and route extra after a save.
    router =
        openPath({GoRoute{.path = "/profile/edit",
                          .builder = [](BuildContext&, const RouterState&) -> ViewRef { return ProfileEditBody{}; }},
                  GoRoute{.path = "/",
                          .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "home"}; }},
                  GoRoute{.path = "/:username",
                          .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                            // The profile route prints its path parameter, so the page reached
                            // shows which user name the editor navigated to.
                            return Text{.text = "profile of " + state.pathParameter("username")};
                          }}},
                 "/profile/edit");
    // Settling lets the profile request resolve before the test looks for the form or the failure
    // view.
    tester.pumpAndSettle();
  }

  // An empty id selects the element's plain key. A non-empty id such as "likes" or "12" picks one
  // row among many sharing the element name.
  bool exists(std::string_view element, std::string_view id = {}) const {
    return tester.exists(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
  }
  void tap(std::string_view element, std::string_view id = {}) {
    tester.tap(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
    // tap settles after each tap. TwoQuickTapsOnSaveSendOneRequest calls tester.tap directly so
    // nothing settles between its taps.
    tester.pumpAndSettle();
  }
  // The Save button's presence is how a loaded form is told apart from the failure view.
  bool showsForm() const { return exists("profile_edit.save"); }
  const testing::SentRequest& lastSave() const {
    // The search walks backwards so that after several saves the newest User/Patch is returned.
    for (auto it = transport->sent().rbegin(); it != transport->sent().rend(); ++it) {
      if (it->url.ends_with("User/Patch")) return *it;
    }
    // Throwing fails the test with a message instead of comparing against an empty request.
    throw std::runtime_error("no save was sent");
  }
  // Positions used by the tests: 0 display_name, 3 username, 4 activity_visibility, 5 interests, 6
  // languages.
  Params saved() const { return testing::paramsOf(lastSave()); }

  std::shared_ptr<Router> router;
};

// The profile as loaded, sent back unchanged: the session's name, the
// record's texts, the switches in their order, ids as strings, the
// languages in the record's order.
const Params kAnnUnchanged{
    {"display_name", "Ann Lee"},
    {"description", "Jazz at night"},
    {"website", "ann.example"},
    {"username", "ann"},
    {"activity_visibility", R"({"likes":false,"comments":true,"bookmarks":true,"shares":true,"stations":true})"},
    {"interests", R"(["12","7"])"},
    {"languages", R"(["fr","en"])"}};

// A load that is not the user's profile never opens the form, so nothing
// can be saved over the profile from it; Retry loads again.
struct FailedLoadCase {
  const char* name;
  testing::FakeAnswer reply;
  // Only the format cases override this with their own exception text.
  const char* message = "An error occurred. Please try again later.";
};
// Printing only the name keeps gtest's parameter output short and free of reply bodies.
void PrintTo(const FailedLoadCase& c, std::ostream* out) { *out << c.name; }

class ProfileEditFailedLoadTest : public ProfileEditBodyTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(ProfileEditFailedLoadTest, ShowsTheFailureAndNoSaveUntilARetryLoadsTheProfile) {
  open(GetParam().reply);
  EXPECT_TRUE(exists("profile_edit.failed"));
  EXPECT_TRUE(tester.exists(find::text(GetParam().message)));
  EXPECT_TRUE(tester.exists(find::text("Retry")));
  EXPECT_FALSE(showsForm());
  EXPECT_FALSE(exists("profile_edit.display_name"));

  // answerOnly makes kAnn the User/Profile answer for the Retry, so the second load succeeds.
  transport->answerOnly("User/Profile", ok(kAnn));
  transport->answer("User/Patch", ok(R"({"success":true})"));
  tester.tap(find::text("Retry"));
  tester.pumpAndSettle();
  // ASSERT, because tapping Save without the form would only test the finder.
  ASSERT_TRUE(showsForm());
  tap("profile_edit.save");
  EXPECT_EQ(transport->countSentTo("User/Patch"), 1u);
  // A retried load yields the same payload as a first good load, so nothing from the failed
  // attempt leaks into the save.
  EXPECT_EQ(saved(), kAnnUnchanged);
}

// Failures cover a 500, a socket error, a 200 refusal, a success whose data lacks an id, and
// fields of the wrong JSON type. The last two report their own FormatException text.
INSTANTIATE_TEST_SUITE_P(
    Loads, ProfileEditFailedLoadTest,
    ::testing::Values(FailedLoadCase{"service_error", FakeReply{500, R"({"success":false})"}},
                      FailedLoadCase{"connection_refused", engine::Error("refused", engine::Error::Kind::socket)},
                      FailedLoadCase{"refused", ok(R"({"success":false,"message":"not_found"})")},
                      FailedLoadCase{"empty_record", ok(R"({"success":true,"data":{}})")},
                      FailedLoadCase{"display_name_not_text",
                                     ok(R"({"success":true,"data":{"id":"u1","display_name":5}})"),
                                     "FormatException: the profile's display_name is not text"},
                      FailedLoadCase{"website_not_text", ok(R"({"success":true,"data":{"id":"u1","website":["a"]}})"),
                                     "FormatException: the profile's website is not text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileEditBodyTest, SavingSendsTheFormAndGoesToTheProfileNamedInTheForm) {
  open(ok(kAnn));
  ASSERT_TRUE(showsForm());
  // enterText replaces the field's whole text.
  tester.enterText(find::byKey(probeKey("profile_edit.display_name")), "Ann L.");
  tester.enterText(find::byKey(probeKey("profile_edit.username")), "annie");
  // Each tap flips one switch: likes goes false to true, stations goes true to false.
  tap("profile_edit.visibility", "likes");
  tap("profile_edit.visibility", "stations");
  // Tapping an interest or language that is already chosen removes it.
  tap("profile_edit.interest", "12");  // removed
  tap("profile_edit.language", "fr");  // removed
  // The language picker adds "de" after the remaining "en". Escape closes the picker before Save
  // is reached.
  tap("profile_edit.add_language");
  tap("content_languages.row", "de");
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  // The reply names the stored user, and that name decides the page navigated to.
  transport->answer("User/Patch", ok(R"({"success":true,"data":{"id":"u1","username":"annie"}})"));
  tap("profile_edit.save");

  // Starting from kAnnUnchanged keeps the untouched entries (description, website) checked too.
  Params expected = kAnnUnchanged;
  expected[0].second = "Ann L.";
  expected[3].second = "annie";
  expected[4].second = R"({"likes":true,"comments":true,"bookmarks":true,"shares":true,"stations":false})";
  expected[5].second = R"(["7"])";
  expected[6].second = R"(["en","de"])";
  EXPECT_EQ(saved(), expected);
  EXPECT_TRUE(testing::filesOf(lastSave()).empty()) << "no picture: no upload";
  // "/annie" comes from the reply's username, which here equals the typed one.
  EXPECT_EQ(router->location().toString(), "/annie");
  EXPECT_EQ(router->stack().size(), 1u) << "the editor is replaced, not stacked under the profile";
  ASSERT_TRUE(router->state().extra.isMap());
  // The editor hands refresh:true in the route's extra to the profile page it opens.
  EXPECT_TRUE(router->state().extra["refresh"] == engine::Value(true));
  EXPECT_TRUE(tester.exists(find::text("Profile updated successfully")));
  EXPECT_EQ(services->auth->userName(), "annie") << "the new name holds at once, in the shell too";
}

// The session and the token store take the name the service stored, as it
// answered it; the field's text only when the answer names none (then the
// session keeps its name).
struct StoredNameCase {
  const char* name;
  // typed is the field text. reply is the User/Patch body. location and sessionName are the
  // expected route and stored name.
  const char* typed;
  const char* reply;
  const char* location;
  const char* sessionName;
};
void PrintTo(const StoredNameCase& c, std::ostream* out) { *out << c.name; }

class ProfileEditStoredNameTest : public ProfileEditBodyTest, public ::testing::WithParamInterface<StoredNameCase> {};

TEST_P(ProfileEditStoredNameTest, TheSessionTakesTheNameTheServiceStored) {
  const StoredNameCase& c = GetParam();
  open(ok(kAnn));
  tester.enterText(find::byKey(probeKey("profile_edit.username")), c.typed);
  transport->answer("User/Patch", ok(c.reply));
  tap("profile_edit.save");
  // The trailing blank and the leading @ reach the service untouched; only the reply's name is
  // used afterwards.
  EXPECT_EQ(saved()[3].second, c.typed) << "the field is sent as typed";
  EXPECT_EQ(router->location().toString(), c.location);
  EXPECT_EQ(services->auth->userName(), c.sessionName);
  // The token store, keyed by AuthState::kUsername, holds the same name as the live session.
  EXPECT_EQ((*store)[AuthState::kUsername], c.sessionName) << "kept across restarts";
}

// "annie " is answered as "annie" and "@ann" as "ann", and the route follows the answer. With no
// data, or data without username, the route uses the typed text while the session keeps "ann".
INSTANTIATE_TEST_SUITE_P(
    Names, ProfileEditStoredNameTest,
    ::testing::Values(
        StoredNameCase{"trailing_blank", "annie ", R"({"success":true,"data":{"id":"u1","username":"annie"}})",
                       "/annie", "annie"},
        StoredNameCase{"leading_at", "@ann", R"({"success":true,"data":{"id":"u1","username":"ann"}})", "/ann", "ann"},
        StoredNameCase{"no_record", "annie", R"({"success":true})", "/annie", "ann"},
        StoredNameCase{"record_without_name", "annie", R"({"success":true,"data":{"id":"u1"}})", "/annie", "ann"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileEditBodyTest, ARefusedOrFailedSaveKeepsTheFormAndEnablesSaveAgain) {
  open(ok(kAnn));
  tester.enterText(find::byKey(probeKey("profile_edit.display_name")), "Ann L.");
  transport->answer("User/Patch", ok(R"({"success":false,"message":"invalid_username"})"));
  // The two queued answers are used in order: a 200 refusal for the first tap, a 500 for the
  // second.
  transport->answer("User/Patch", FakeReply{500, R"({"success":false})"});
  for (int attempt = 0; attempt < 2; ++attempt) {
    tap("profile_edit.save");
    EXPECT_EQ(router->location().toString(), "/profile/edit");
    EXPECT_FALSE(tester.exists(find::text("Profile updated successfully")));
  }
  EXPECT_EQ(transport->countSentTo("User/Patch"), 2u) << "Save was enabled again after the first";
  // The edited display name survived both failures and was sent again.
  EXPECT_EQ(saved()[0].second, "Ann L.");
}

TEST_F(ProfileEditBodyTest, TwoQuickTapsOnSaveSendOneRequest) {
  open(ok(kAnn));
  // NoAnswer leaves the first request pending, so Save stays busy while the second tap arrives.
  transport->answer("User/Patch", testing::NoAnswer{});
  tester.tap(find::byKey(probeKey("profile_edit.save")));
  tester.tap(find::byKey(probeKey("profile_edit.save")));
  // A single frame, without settling, is enough for any second request to have been sent.
  tester.pump();
  EXPECT_EQ(transport->countSentTo("User/Patch"), 1u);
}

TEST_F(ProfileEditBodyTest, AMissingVisibilityTurnsEverySwitchOnAndAnEmptyUserNameGoesHome) {
  // Only an id: visibility, interests and languages are all missing from the record.
  open(ok(R"({"success":true,"data":{"id":"u1"}})"));
  tester.enterText(find::byKey(probeKey("profile_edit.username")), "");
  transport->answer("User/Patch", ok(R"({"success":true})"));
  tap("profile_edit.save");
  const Params sent = saved();
  // A missing visibility record means every switch starts on.
  EXPECT_EQ(sent[4].second, R"({"likes":true,"comments":true,"bookmarks":true,"shares":true,"stations":true})");
  EXPECT_EQ(sent[5].second, "[]");
  EXPECT_EQ(sent[6].second, "[]");
  // The cleared field is sent as an empty string. Navigation then goes to "/" rather than to a
  // profile path.
  EXPECT_EQ(sent[3].second, "");
  EXPECT_EQ(router->location().path, "/");
}

// Tags found: one already chosen, one untitled, and enough to pass ten.
TEST_F(ProfileEditBodyTest, InterestsListEachTagOnceAndRefuseAnEleventh) {
  open(ok(kAnn));
  // The results repeat chosen tag 7, include untitled tag 1, and bring the choices past ten.
  transport->answerOnly("Search/Tags", ok(R"({"success":true,"data":[
      {"id":7,"title":"night"},{"id":1},{"id":2,"title":"b"},{"id":3,"title":"c"},{"id":4,"title":"d"},
      {"id":5,"title":"e"},{"id":6,"title":"f"},{"id":8,"title":"g"},{"id":9,"title":"h"},{"id":10,"title":"i"}]})"));
  tester.enterText(find::byKey(probeKey("profile_edit.tag_search")), "a");
  // 350 ms outlasts the search delay, which lies between 349 and 351 ms after the last letter (see
  // the next test).
  tester.pump(std::chrono::milliseconds(350));
  tester.pumpAndSettle();
  // Tag 7 is both chosen and found, yet shows as one row.
  EXPECT_EQ(tester.count(find::byKey(probeKey("profile_edit.interest", "7"))), 1u);
  // A tag without a title is labelled "Tag".
  EXPECT_TRUE(tester.exists(find::text("Tag")));
  // Two chosen from the record (12, 7) plus these eight make ten.
  for (const char* id : {"1", "2", "3", "4", "5", "6", "8", "9"}) tap("profile_edit.interest", id);  // ten now
  // This eleventh tap is refused.
  tap("profile_edit.interest", "10");
  // Removing 12 leaves nine, so the next tap on 10 is accepted.
  tap("profile_edit.interest", "12");  // one removed: room for another
  tap("profile_edit.interest", "10");
  transport->answer("User/Patch", ok(R"({"success":true})"));
  tap("profile_edit.save");
  // The order is record order first (7), then tap order, with 12 gone.
  EXPECT_EQ(saved()[5].second, R"(["7","1","2","3","4","5","6","8","9","10"])");
}

TEST_F(ProfileEditBodyTest, TypingQuicklySendsOneTagSearchAfterTheLastLetter) {
  open(ok(kAnn));
  // `before` counts searches already sent while loading, so only typing's searches are measured.
  const std::size_t before = transport->countSentTo("Search/Tags");
  for (const char* text : {"j", "ja", "jaz"}) {
    tester.enterText(find::byKey(probeKey("profile_edit.tag_search")), text);
    // Each letter restarts the delay: 100 ms between letters never lets a search fire.
    tester.pump(std::chrono::milliseconds(100));
  }
  // By now 349 ms have passed since "jaz" (100 + 249), and no search has gone.
  tester.pump(std::chrono::milliseconds(249));
  EXPECT_EQ(transport->countSentTo("Search/Tags"), before);
  // At 351 ms exactly one search has been sent.
  tester.pump(std::chrono::milliseconds(2));
  ASSERT_EQ(transport->countSentTo("Search/Tags"), before + 1);
  // The request carries only the final text.
  EXPECT_NE(transport->sent().back().url.find("q=jaz"), std::string::npos);
}

// The avatar through the system's image picker, answered by a fake.
class ProfileEditAvatarTest : public ProfileEditBodyTest {
 protected:
  // Taps the avatar with the picker answering `paths`, and gives the file
  // (read on a worker thread) a moment to arrive.
  void pick(std::vector<std::string> paths) {
    // An empty list answers like a cancelled picker.
    picker.paths = std::move(paths);
    tap("profile_edit.avatar");
    // Waits up to 300 ms for the worker-read bytes. In the no-picture cases this times out and the
    // test goes on.
    tester.runUntil([&] { return picture() != nullptr; }, std::chrono::milliseconds(300));
    tester.pumpAndSettle();
  }
  FileBytes picture() const { return tester.viewOf<UserAvatar>(find::byType<UserAvatar>()).picture; }
  // The address is derived from config for id "u1"; comparing it before and after shows whether a
  // save renewed it.
  std::string avatarUrl() const { return services->config->avatarUrlFor(engine::Value("u1")); }
  void save() {
    transport->answer("User/Patch", ok(R"({"success":true})"));
    tap("profile_edit.save");
  }

  testing::FakeFilePicker picker;
};

TEST_F(ProfileEditAvatarTest, APickedPictureShowsAndIsSavedAsAnUploadThatRenewsThePicturesAddress) {
  open(ok(kAnn));
  const std::string before = avatarUrl();
  pick({testing::samplePicture().string()});
  EXPECT_EQ(picker.picks, 1);
  ASSERT_NE(picture(), nullptr);
  const std::string bytes = testing::bytesOf(testing::samplePicture());
  // The avatar shows exactly the picked file's bytes.
  EXPECT_TRUE(std::string(picture()->begin(), picture()->end()) == bytes);

  save();
  // The text fields are still sent as loaded; the picture goes only as a file part.
  EXPECT_EQ(saved(), kAnnUnchanged);
  // A single part, field "avatar", named "avatar.jpg".
  EXPECT_EQ(testing::filesOf(lastSave()), (std::vector<testing::FilePart>{{"avatar", "avatar.jpg", bytes}}));
  // A save with an upload changes the avatar's address.
  EXPECT_NE(avatarUrl(), before);
}

// Given this answer of the picker, the avatar and the save stay as without
// a picture: a plain request, the picture's address unchanged.
struct NoPictureCase {
  const char* name;
  std::vector<std::string> paths;
};
void PrintTo(const NoPictureCase& c, std::ostream* out) { *out << c.name; }

class ProfileEditNoPictureTest : public ProfileEditAvatarTest, public ::testing::WithParamInterface<NoPictureCase> {};

TEST_P(ProfileEditNoPictureTest, LeavesTheAvatarAndTheSaveUnchanged) {
  open(ok(kAnn));
  const std::string before = avatarUrl();
  pick(GetParam().paths);
  EXPECT_EQ(picker.picks, 1);
  EXPECT_EQ(picture(), nullptr);
  save();
  EXPECT_EQ(saved(), kAnnUnchanged);
  EXPECT_TRUE(testing::filesOf(lastSave()).empty());
  EXPECT_EQ(avatarUrl(), before);
}

// Cancelled (no paths), a path to no file, and a directory all leave no picture.
INSTANTIATE_TEST_SUITE_P(Picks, ProfileEditNoPictureTest,
                         ::testing::Values(NoPictureCase{"cancelled", {}},
                                           NoPictureCase{"a_file_that_is_gone", {"/no/such/picture.jpg"}},
                                           NoPictureCase{"a_folder", {testing::buildPath(QUIBS_SOURCE_DIR)}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
