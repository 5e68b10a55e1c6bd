// The settings page in the shell, signed out and signed in (with an update
// on offer and notifications switched off), its theme and speed sheets, the
// account deletion's question, and the feedback sheet (fresh, filled in,
// sending).
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/ui_kit_test.h"
#include "root/router.h"
#include "settings/feedback_sheet.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/text_input/text_field.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// The app's shell at "/settings".
ViewRef settingsInShell() {
  auto router = std::make_shared<Router>(
      RouterConfig{.routes = appRoutes(), .initialLocation = "/settings", .navigatorKey = rootNavigatorKey()});
  return GlassTheme{.data = quibsGlassTheme(),
                    .child = QuietPlayer{.child = [router] { return RouterView{.router = router}; }}};
}

ViewRef signedInSettings(GalleryStage& stage) {
  stage.signIn();
  stage.transport->answer("User/PushSettings", testing::FakeReply{200, R"({"success":true,"enabled":false})"});
  stage.services->updates->available.set(
      AppUpdate{.version = "1.2.0", .channel = "direct", .url = "https://downloads.test/quibs-1.2.0.exe"});
  return settingsInShell();
}

// What a tap on the row `element` opens, the list scrolled to its end
// first (the security rows lie below the window's end).
auto tapping(std::string element) {
  return [element](GalleryStage& stage) {
    stage.tester.drag(find::byKey(probeKey("settings.list")), Offset{0, -2000});
    stage.tester.pumpAndSettle();
    stage.tester.tap(find::byKey(probeKey(element)));
  };
}

// The feedback sheet over the page, with diagnostics fixed for the picture
// (the running system's would differ from machine to machine).
void openFeedback(GalleryStage& stage) {
  const ReportDiagnostics diagnostics{
      .appVersion = "1.0.1 (174)", .osVersion = "Windows 11 Pro 23H2", .locale = "en", .route = "/settings"};
  engine::unawaited(showAppModal(stage.tester.findOne(find::byKey(probeKey("settings.list"))), [=](BuildContext&) {
    return feedbackSheet(engine::Future<ReportDiagnostics>::ready(diagnostics));
  }));
  for (int i = 0; i < 8; ++i) stage.tester.pump(std::chrono::milliseconds(100));
}

void fillFeedback(GalleryStage& stage) {
  openFeedback(stage);
  stage.tester.tap(find::byKey(probeKey("feedback.kind", "idea")));
  stage.tester.pump();
  stage.tester.enterText(find::byType<TextField>(),
                         "A sleep timer would be lovely: stop playing after 30 minutes.\nThanks for the app!");
  stage.tester.pump();
}

void sendFeedback(GalleryStage& stage) {
  stage.transport->answer("Feedback/Create", testing::NoAnswer{});
  fillFeedback(stage);
  stage.tester.tap(find::byKey(probeKey("feedback.send")));
  stage.tester.pump();
}

const GalleryRegistration kSettings{{
    {.name = "settings.signed_out",
     .build = [](GalleryStage&) { return settingsInShell(); },
     .settle = kLongSettle,
     .moreSizes = {{1000, 720}}},
    {.name = "settings.signed_in",
     .build = signedInSettings,
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle,
     .moreSizes = {{1000, 720}}},
    {.name = "settings.theme_sheet",
     .build = [](GalleryStage&) { return settingsInShell(); },
     .settle = kLongSettle,
     .act = tapping("settings.theme")},
    {.name = "settings.speed_sheet",
     .build = [](GalleryStage&) { return settingsInShell(); },
     .settle = kLongSettle,
     .act = tapping("settings.speed")},
    {.name = "settings.delete_confirm",
     .build = signedInSettings,
     .settle = kLongSettle,
     .act = tapping("settings.delete_account")},
    {.name = "settings.feedback_sheet",
     .build = [](GalleryStage&) { return settingsInShell(); },
     .settle = kLongSettle,
     .act = openFeedback},
    {.name = "settings.feedback_filled",
     .build = [](GalleryStage&) { return settingsInShell(); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle,
     .act = fillFeedback},
    {.name = "settings.feedback_sending",
     .build = [](GalleryStage&) { return settingsInShell(); },
     .settle = kLongSettle,
     .act = sendFeedback},
}};

}  // namespace
}  // namespace quibs::gallery
