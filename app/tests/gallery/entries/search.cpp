// The search page: the popular searches over Discover (no query), a query's
// results in their four groups, a query that found nothing, the results
// refused for too many requests, and another word's results on their way. No pictures: the quibs' covers
// and the authors' avatars are the defaults.
#include <string>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "search/search_body.h"
#include "support/screen_test.h"
#include "toolkit/focus/keys.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

testing::FakeReply searchReply(const std::string& name) { return testing::replyFixture("search/" + name); }

const GalleryRegistration kSearch{{
    {.name = "search.discover",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Search/Suggest", searchReply("popular"));
       stage.transport->answer("Search/Suggestions", searchReply("discover"));
       return SearchBody{};
     }},
    {.name = "search.results",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Search/Suggest", searchReply("suggest_jazz"));
       stage.transport->answer("Search/All", searchReply("all_jazz"));
       return SearchBody{.query = "jazz"};
     }},
    {.name = "search.nothing_found",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Search/Suggest", searchReply("suggest_jazz"));
       stage.transport->answer("Search/All", searchReply("all_none"));
       return SearchBody{.query = "zzz"};
     }},
    {.name = "search.rate_limited",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Search/Suggest", searchReply("suggest_jazz"));
       stage.transport->answer("Search/All",
                               testing::FakeReply{200, R"({"success":false,"error":"Too many requests"})"});
       return SearchBody{.query = "jazz"};
     },
     .scales = GalleryScales::oneAndTwo},
    {.name = "search.pending",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Search/Suggest", searchReply("suggest_jazz"));
       stage.transport->answer("Search/All", searchReply("all_jazz"));
       stage.transport->answer("Search/All", testing::NoAnswer{});
       return SearchBody{.query = "jazz"};
     },
     // Another word submitted: its answer is still on its way.
     .act =
         [](GalleryStage& stage) {
           stage.tester.enterText(find::byKey(probeKey("search.field")), "rain");
           stage.tester.sendKey(Keys::enter);
         }},
}};

}  // namespace
}  // namespace quibs::gallery
