// Sheets: the blocked-accounts sheet loading, with three records (one
// without a display name, one without an id) and empty.
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "profile/blocked_sheet.h"

namespace quibs::gallery {
namespace {

toolkit::ViewRef blockedSheetWith(GalleryStage& stage, testing::FakeAnswer reply) {
  stage.signIn();
  stage.transport->answer("User/Blocked", std::move(reply));
  return modalFrame(blockedSheet());
}

const GalleryRegistration kSheets{{
    {.name = "blocked_sheet.loading",
     .build = [](GalleryStage& stage) { return blockedSheetWith(stage, testing::NoAnswer{}); }},
    {.name = "blocked_sheet.loaded",
     .build =
         [](GalleryStage& stage) { return blockedSheetWith(stage, testing::replyFixture("blocked/three_users")); }},
    {.name = "blocked_sheet.empty",
     .build = [](GalleryStage& stage) { return blockedSheetWith(stage, testing::replyFixture("blocked/none")); }},
}};

}  // namespace
}  // namespace quibs::gallery
