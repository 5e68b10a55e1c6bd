// The profile editor against the stand-in service: the demo user's profile
// loads into the form; a new display name, description, interest and
// language are saved and read back from the service; a picked picture is
// uploaded and served at the user's new picture address.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/net/http_client.h"
#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "kit/probe_key.h"
#include "kit/user_avatar.h"
#include "profile/profile_edit_body.h"
#include "services/rest/profile_api.h"
#include "services/settings/app_config.h"
#include "support/fake_file_picker.h"
#include "support/service_screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// Opens the profile editor on a small router whose second route stands in for the profile page, so
// a save's navigation can be seen as text.
class ProfileEditEndToEndTest : public testing::ServiceScreenTest {
 protected:
  ProfileEditEndToEndTest() { tester.setWindowSize({430, 1800}); }

  // The "/:username" route renders "profile of <name>", so after a save a test learns which
  // username the editor navigated to by finding that text.
  std::shared_ptr<Router> openEditor() {
    return openPath({GoRoute{.path = "/profile/edit",
                             .builder = [](BuildContext&, const RouterState&) -> ViewRef { return ProfileEditBody{}; }},
                     GoRoute{.path = "/:username",
                             .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                               return Text{.text = "profile of " + state.pathParameter("username")};
                             }}},
                    "/profile/edit");
  }
  bool exists(const Key& key) const { return tester.exists(find::byKey(key)); }
  // Pumps one frame after the tap so the next step sees what the tap built.
  void tap(const Key& key) {
    tester.tap(find::byKey(key));
    tester.pump();
  }
};

TEST_F(ProfileEditEndToEndTest, EditsTheTextsInterestsAndLanguagesOfTheDemoProfile) {
  // The service's seed names the demo account "Demo Listener"; this is checked before any edit so
  // the later read-back proves a change.
  signInAsDemo();
  const Value before = await(ProfileApi(api()).getProfile("demo"));
  ASSERT_EQ(engine::textOrEmpty(before["display_name"]), "Demo Listener");

  auto router = openEditor();
  // The save button is awaited as the sign that the profile has loaded into the form.
  ASSERT_TRUE(waitFor([&] { return exists(probeKey("profile_edit.save")); }));
  tester.enterText(find::byKey(probeKey("profile_edit.display_name")), "Demo L.");
  tester.enterText(find::byKey(probeKey("profile_edit.description")), "Listening late.");

  // A tag found by the picker's search, chosen.
  tester.enterText(find::byKey(probeKey("profile_edit.tag_search")), "morning");
  tester.pump(std::chrono::milliseconds(350));  // the search waits for typing to pause
  // The result row "morning" appears only after the debounced search has answered; tapping it adds
  // the tag as an interest.
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("morning")); }));
  tester.tap(find::text("morning"));
  tester.pump();

  // French added through the languages sheet.
  tap(probeKey("profile_edit.add_language"));
  tester.pumpAndSettle();
  // French is ticked in the sheet, Escape closes it, and the settled form must then show a French
  // language chip.
  tap(probeKey("content_languages.row", "fr"));
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  ASSERT_TRUE(exists(probeKey("profile_edit.language", "fr")));

  tap(probeKey("profile_edit.save"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("profile of demo")); }));
  // The route it lands on carries a refresh flag in its extra data.
  EXPECT_TRUE(engine::isTrue(router->state().extra["refresh"]));

  // The interests come back as records with a title, the languages as plain codes, so each list is
  // scanned with its own comparison.
  const Value after = await(ProfileApi(api()).getProfile("demo"));
  EXPECT_EQ(engine::textOrEmpty(after["display_name"]), "Demo L.");
  EXPECT_EQ(engine::textOrEmpty(after["description"]), "Listening late.");
  bool hasMorning = false;
  for (std::size_t i = 0; i < after["interests"].size(); ++i) {
    hasMorning |= engine::textOrEmpty(after["interests"][i]["title"]) == "morning";
  }
  EXPECT_TRUE(hasMorning) << after["interests"].toText();
  bool hasFrench = false;
  for (std::size_t i = 0; i < after["languages"].size(); ++i) hasFrench |= after["languages"][i] == Value("fr");
  EXPECT_TRUE(hasFrench) << after["languages"].toText();
}

// The service keeps the name trimmed and without its "@"; the session and
// the profile's address take that name, not the text typed.
TEST_F(ProfileEditEndToEndTest, ANewUserNameIsTheOneTheServiceStored) {
  signInAsDemo();
  auto router = openEditor();
  ASSERT_TRUE(waitFor([&] { return exists(probeKey("profile_edit.save")); }));
  // Typed with a leading "@" and a trailing space; the asserts below expect the stored "demo_two".
  tester.enterText(find::byKey(probeKey("profile_edit.username")), "@demo_two ");
  tap(probeKey("profile_edit.save"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("profile of demo_two")); }));
  // The session's user name follows the service's answer, not the text typed.
  EXPECT_EQ(services->auth->userName(), "demo_two");
  EXPECT_EQ(engine::textOrEmpty(await(ProfileApi(api()).getProfile("demo_two"))["username"]), "demo_two");
}

TEST_F(ProfileEditEndToEndTest, APickedAvatarIsUploadedAndShownAtTheUsersNewPictureAddress) {
  signInAsDemo();
  const Value id = await(ProfileApi(api()).getProfile("demo"))["id"];
  // The avatar address before the upload, kept to show the upload changes it.
  const std::string before = services->config->avatarUrlFor(id);
  testing::FakeFilePicker picker;
  // The picker hands back the sample picture's path when the avatar is tapped.
  picker.paths = {testing::samplePicture().string()};

  openEditor();
  ASSERT_TRUE(waitFor([&] { return exists(probeKey("profile_edit.save")); }));
  tap(probeKey("profile_edit.avatar"));
  // Saving waits until the avatar shows the picked picture.
  ASSERT_TRUE(waitFor([&] { return tester.viewOf<UserAvatar>(find::byType<UserAvatar>()).picture != nullptr; }));
  tap(probeKey("profile_edit.save"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("profile of demo")); }));

  const std::string after = services->config->avatarUrlFor(id);
  EXPECT_NE(after, before);
  // A plain client with no session fetches the new address; the served bytes must equal the sample
  // file's.
  engine::HttpClient client;
  engine::HttpRequest request;
  request.url = after;
  const engine::HttpReply picture = await(client.send(std::move(request)));
  EXPECT_EQ(picture.status, 200);
  EXPECT_TRUE(picture.body == testing::bytesOf(testing::samplePicture())) << picture.body.size() << " bytes";
  // The profile record now reports an avatar as set.
  EXPECT_TRUE(engine::isTrue(await(ProfileApi(api()).getProfile("demo"))["avatar"]));
}

}  // namespace
}  // namespace quibs
