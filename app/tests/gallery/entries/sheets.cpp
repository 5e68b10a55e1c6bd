// Sheets: the blocked-accounts sheet loading, with three records (one
// without a display name, one without an id) and empty; the devices sheet
// with four rows (this device, one listed twice, one without details) and
// its failed load.
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "profile/blocked_sheet.h"
#include "profile/sessions_sheet.h"

namespace quibs::gallery {
namespace {

toolkit::ViewRef blockedSheetWith(GalleryStage& stage, testing::FakeAnswer reply) {
  stage.signIn();
  stage.transport->answer("User/Blocked", std::move(reply));
  return modalFrame(blockedSheet());
}

toolkit::ViewRef sessionsSheetWith(GalleryStage& stage, testing::FakeAnswer reply) {
  stage.signIn();
  stage.transport->answer("User/Sessions", std::move(reply));
  return modalFrame(sessionsSheet());
}

const GalleryRegistration kSheets{{
    {.name = "blocked_sheet.loading",
     .build = [](GalleryStage& stage) { return blockedSheetWith(stage, testing::NoAnswer{}); }},
    {.name = "blocked_sheet.loaded",
     .build =
         [](GalleryStage& stage) { return blockedSheetWith(stage, testing::replyFixture("blocked/three_users")); }},
    {.name = "blocked_sheet.empty",
     .build = [](GalleryStage& stage) { return blockedSheetWith(stage, testing::replyFixture("blocked/none")); }},
    {.name = "sessions_sheet.loaded",
     .build = [](GalleryStage& stage) { return sessionsSheetWith(stage, testing::replyFixture("sessions/four")); }},
    {.name = "sessions_sheet.failed",
     .build =
         [](GalleryStage& stage) {
           return sessionsSheetWith(stage, testing::FakeReply{200, R"({"success":false})"});
         }},
}};

}  // namespace
}  // namespace quibs::gallery
