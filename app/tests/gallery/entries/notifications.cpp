// The notifications page: a list of every picture a row can show (a quib's
// cover, the default cover, a sender without an avatar, the bell of a notice
// from the service), unread rows first and tinted, long texts cut to their
// lines; and the page without notifications. Names and titles are in the
// picture's language.
#include <string>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "notifications/notifications_body.h"
#include "support/screen_test.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

struct Names {
  const char* sender;
  const char* quib;
  const char* longQuib;
};

Names namesIn(const std::string& language) {
  if (language == "ar") return {"ليلى حسن", "صباح الميناء", "حكايات طويلة جداً من السوق القديم في آخر الليل"};
  if (language == "ja") return {"佐藤 花子", "港の朝", "夜更けの古い市場から届いたとても長い物語の数々"};
  return {"Ann Lee", "Harbour morning", "Very long stories from the old market late at night, told slowly"};
}

testing::FakeReply listReply(const Names& names) {
  const std::string sender =
      R"({"id":"u7","username":"ann","display_name":")" + std::string(names.sender) + R"(","avatar":false})";
  const std::string quib =
      R"({"title":")" + std::string(names.quib) + R"(","short_url":"q1","artwork_url":"covers/q1.png"})";
  const std::string longQuib =
      R"({"title":")" + std::string(names.longQuib) + R"(","short_url":"q2","artwork_url":""})";
  return testing::FakeReply{
      200,
      R"({"success":true,"unread":2,"data":[)"
      R"({"id":"n6","type":"comment","is_read":false,"created_at":"2027-01-15 07:58:00","source":)" +
          sender + R"(,"quib":)" + longQuib +
          R"(},)"
          R"({"id":"n5","type":"publish","is_read":false,"created_at":"2027-01-15 06:00:00","quib":)" +
          quib +
          R"(},)"
          R"({"id":"n4","type":"follow","is_read":true,"created_at":"2027-01-14 08:00:00","source":{"id":"u8","username":"bob"}},)"
          R"({"id":"n3","type":"reject","extra":"quality","is_read":true,"created_at":"2027-01-10 08:00:00","quib":)" +
          longQuib +
          R"(},)"
          R"({"id":"n2","type":"report_resolved","is_read":true,"created_at":"2026-11-01 08:00:00"},)"
          R"({"id":"n1","type":"like","is_read":true,"created_at":"2026-10-01 08:00:00","source":)" +
          sender + R"(,"quib":)" + quib +
          R"(})"
          R"(]})"};
}

const GalleryRegistration kNotifications{{
    {.name = "notifications.list",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       stage.transport->answer("Notifications/Feed", listReply(namesIn(stage.variant().language)));
       serveImageTable(stage,
                       {{"https://api.test/covers/q1.png", diagonalCover(Color(0xFF2E86DE), Color(0xFF0B1D3A))}});
       return NotificationsBody{};
     },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "notifications.empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       stage.transport->answer("Notifications/Feed", testing::replyFixture("notifications/empty"));
       return NotificationsBody{};
     }},
}};

}  // namespace
}  // namespace quibs::gallery
