// The report sheet (as it opens, filled in, sending, and the alert after it
// went) and the follow-list sheet (loading, a full page, nobody, a failed
// load), each opened the way the app opens it, over a page, in the glass
// look and in the lite one.
#include <chrono>
#include <string>
#include <utility>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "profile/follow_list_sheet.h"
#include "report/report_sheet.h"
#include "services/l10n/s.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// Long enough for the sheets to slide in and their lists to arrive.
constexpr engine::Duration kSettle = std::chrono::milliseconds(1200);

// A profile page under the app's root navigator: what the sheets open over.
ViewRef profilePage(bool lite = false) {
  ViewRef page = Builder{.builder = [](BuildContext& context) -> ViewRef {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return ColoredBox{
        .color = Theme::of(context).scaffoldBackgroundColor,
        .child =
            Padding{.padding = EdgeInsets::all(24),
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                    .spacing = 8,
                                    .children = {Text{.text = "Mira Okafor",
                                                      .style = {.color = scheme.secondary,
                                                                .fontSize = 26,
                                                                .fontWeight = FontWeight::w700}},
                                                 Text{.text = "@mira · 1.2K followers · 310 following",
                                                      .style = {.color = scheme.onSurfaceVariant, .fontSize = 15}}}},
                    .key = probeKey("gallery.page")}};
  }};
  return appNavigator(std::move(page), lite);
}

BuildContext& pageContext(GalleryStage& stage) { return stage.tester.findOne(find::byKey(probeKey("gallery.page"))); }

// Frames for the sheet to slide in (spinners keep frames coming).
void slideIn(GalleryStage& stage) {
  for (int i = 0; i < 8; ++i) stage.tester.pump(std::chrono::milliseconds(100));
}

// --- the report sheet ------------------------------------------------------------

void openReport(GalleryStage& stage) {
  engine::unawaited(showReportSheet(pageContext(stage), "q1", "quib"));
  slideIn(stage);
}

// Chooses a reason and writes a comment of two lines.
void fillReport(GalleryStage& stage) {
  openReport(stage);
  stage.tester.tap(find::byKey(probeKey("report.reason", "copyright")));
  stage.tester.pump();
  stage.tester.enterText(find::byType<TextField>(),
                         "This is my song, uploaded without asking.\nThe original is on my page.");
  stage.tester.pump();
}

void sendReport(GalleryStage& stage) {
  fillReport(stage);
  stage.tester.tap(find::byKey(probeKey("report.send")));
  stage.tester.pump();
}

ViewRef signedInPage(GalleryStage& stage, bool lite = false) {
  stage.signIn();
  return profilePage(lite);
}

// --- the follow-list sheet -------------------------------------------------------

// Thirty users, a full page: names short and long, some without a display
// name, one in Arabic and one in Japanese.
testing::FakeReply thirtyUsers() {
  static const char* const kNames[] = {"Ann Lee",   "",           "Bartholomew Featherstonehaugh-Worthington the Third",
                                       "ليلى حداد", "山田 花子",  "Kofi",
                                       "",          "Zoë Moreau", "Olu Adeyemi",
                                       "Priya N."};
  std::string data;
  for (int n = 0; n < 30; ++n) {
    if (!data.empty()) data += ',';
    const std::string name = kNames[n % 10];
    data += R"({"id":"u)" + std::to_string(n) + R"(","username":"listener_)" + std::to_string(n) +
            R"(","display_name":")" + name + R"(","avatar":false})";
  }
  return testing::FakeReply{200, R"({"success":true,"data":[)" + data + "]}"};
}

ViewRef followsWith(GalleryStage& stage, testing::FakeAnswer reply, bool lite = false) {
  stage.transport->answer("User/Follows", std::move(reply));
  return profilePage(lite);
}

void openFollows(GalleryStage& stage) {
  BuildContext& page = pageContext(stage);
  engine::unawaited(showFollowListSheet(page, S::of(page).followers_title(), "followers", "42"));
  slideIn(stage);
}

const GalleryRegistration kReportFollow{{
    {.name = "report_follow.report_empty",
     .build = [](GalleryStage& stage) { return signedInPage(stage); },
     .settle = kSettle,
     .act = openReport},
    {.name = "report_follow.report_filled",
     .build = [](GalleryStage& stage) { return signedInPage(stage); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kSettle,
     .act = fillReport},
    {.name = "report_follow.report_filled_lite",
     .build = [](GalleryStage& stage) { return signedInPage(stage, /*lite=*/true); },
     .settle = kSettle,
     .act = fillReport},
    {.name = "report_follow.report_sending",
     .build =
         [](GalleryStage& stage) {
           stage.transport->answer("Reports/Create", testing::NoAnswer{});
           return signedInPage(stage);
         },
     .settle = kSettle,
     .act = sendReport},
    {.name = "report_follow.report_sent",
     .build =
         [](GalleryStage& stage) {
           stage.transport->answer("Reports/Create", testing::FakeReply{200, R"({"success":true})"});
           return signedInPage(stage);
         },
     .settle = kSettle,
     .act = sendReport},
    {.name = "report_follow.follows_loading",
     .build = [](GalleryStage& stage) { return followsWith(stage, testing::NoAnswer{}); },
     .settle = kSettle,
     .act = openFollows},
    {.name = "report_follow.follows_loaded",
     .build = [](GalleryStage& stage) { return followsWith(stage, thirtyUsers()); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kSettle,
     .act = openFollows},
    {.name = "report_follow.follows_loaded_lite",
     .build = [](GalleryStage& stage) { return followsWith(stage, thirtyUsers(), /*lite=*/true); },
     .settle = kSettle,
     .act = openFollows},
    {.name = "report_follow.follows_empty",
     .build =
         [](GalleryStage& stage) {
           return followsWith(stage, testing::FakeReply{200, R"({"success":true,"data":[]})"});
         },
     .settle = kSettle,
     .act = openFollows},
    // A failed load shows the failed state with its retry (the offline
    // prompt, refused here, came first).
    {.name = "report_follow.follows_failed",
     .build =
         [](GalleryStage& stage) {
           return followsWith(stage, engine::Error("Connection refused", engine::Error::Kind::socket));
         },
     .settle = kSettle,
     .act = openFollows},
}};

}  // namespace
}  // namespace quibs::gallery
