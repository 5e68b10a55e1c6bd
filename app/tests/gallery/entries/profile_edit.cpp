// The profile editor: the form filled from a record (Likes hidden, two
// interests beside the tags found, two languages), a load that failed and
// a record that cannot be read (its failure's text), which show no form;
// and the form with a picture just picked. The
// record's texts are in the picture's language; the avatar is the default
// until one is picked.
#include <chrono>
#include <string>

#include "engine/value/json.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "kit/user_avatar.h"
#include "patience.h"
#include "profile/profile_edit_body.h"
#include "support/fake_file_picker.h"
#include "support/screen_test.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using engine::Value;

struct Texts {
  const char* name;
  const char* description;
  const char* tags[4];
};

Texts textsIn(const std::string& language) {
  if (language == "ar") return {"ليلى أحمد", "أصوات المدينة في الليل", {"جاز", "ليل", "مطر", "قهوة"}};
  if (language == "ja") return {"佐藤 美咲", "夜の街の音を集めています", {"ジャズ", "夜", "雨", "喫茶店"}};
  return {"Ann Lee", "City sounds at night", {"jazz", "night", "rain", "coffee"}};
}

testing::FakeReply ok(const Value& data) {
  return testing::FakeReply{200, engine::toJson(Value::map({{"success", true}, {"data", data}}))};
}

ViewRef loadedForm(GalleryStage& stage) {
  stage.signIn();
  const Texts texts = textsIn(stage.variant().language);
  Value tags = Value::list();
  for (int i = 0; i < 4; ++i) tags.asList()->push_back(Value::map({{"id", i + 1}, {"title", texts.tags[i]}}));
  stage.transport->answer("User/Profile", ok(Value::map({{"id", "u1"},
                                                         {"display_name", texts.name},
                                                         {"description", texts.description},
                                                         {"website", "ann.example"},
                                                         {"activity_visibility", Value::map({{"likes", false}})},
                                                         {"interests", Value::list({tags[0], tags[1]})},
                                                         {"languages", Value::list({"en", "ja"})}})));
  stage.transport->answer("Search/Tags", ok(tags));
  return ProfileEditBody{};
}

// The avatar tapped and a picture chosen in the system's picker.
void pickPicture(GalleryStage& stage) {
  testing::FakeFilePicker picker;
  picker.paths = {testing::samplePicture().string()};
  stage.tester.tap(find::byKey(probeKey("profile_edit.avatar")));
  // The file is read on a worker thread; the circle shows it a frame later.
  const auto picked = [&] { return stage.tester.viewOf<UserAvatar>(find::byType<UserAvatar>()).picture != nullptr; };
  const auto until = std::chrono::steady_clock::now() + testing::kPatience;
  while (!picked() && std::chrono::steady_clock::now() < until) {
    stage.tester.runUntil([] { return false; }, std::chrono::milliseconds(10));
    stage.tester.pump();
  }
}

const GalleryRegistration kProfileEdit{{
    {.name = "profile_edit.loaded", .build = loadedForm},
    {.name = "profile_edit.picked", .build = loadedForm, .scales = GalleryScales::oneAndTwo, .act = pickPicture},
    {.name = "profile_edit.failed",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       stage.transport->answer("User/Profile", testing::FakeReply{500, R"({"success":false})"});
       return ProfileEditBody{};
     }},
    {.name = "profile_edit.unreadable",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       stage.transport->answer("User/Profile",
                               testing::FakeReply{200, R"({"success":true,"data":{"id":"u1","display_name":5}})"});
       return ProfileEditBody{};
     }},
}};

}  // namespace
}  // namespace quibs::gallery
