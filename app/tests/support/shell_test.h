// The set-up of the router's and the shell's tests: the screen test kit with
// the app's route table (appRoutes), where a plain page stands in for every
// screen ("page <location>", found by probeKey("page", <route path>)), so
// the routes, guards and the shell are the app's own whatever screens
// exist yet. The shared player plays nothing (a back end that reports
// items ready at once); the glass look, playback settings, the unread count
// and the update offer start as at launch (each test has services of its
// own) and the glass look is put back afterwards.
//
//   class ShellTest : public testing::ShellTest {};
//   TEST_F(ShellTest, ...) {
//     open("/station/7");
//     tester.tap(find::byKey(probeKey("shell.back")));
//     EXPECT_EQ(location(), "/stations");
//   }
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_player.h"
#include "kit/probe_key.h"
#include "notifications/notification_badge.h"
#include "root/router.h"
#include "services/audio/audio_service.h"
#include "services/settings/playback_settings_controller.h"
#include "support/screen_test.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "update/update_controller.h"

namespace quibs::testing {

// A plain page for every page of the table: "page " and its location.
inline RouteStandIns plainPages() {
  RouteStandIns pages;
  for (const std::string& path : appPagePaths()) {
    pages[path] = [path](toolkit::BuildContext&, const toolkit::RouterState& state) -> toolkit::ViewRef {
      return toolkit::Text{.text = "page " + state.uri.toString(), .key = probeKey("page", path)};
    };
  }
  return pages;
}

class ShellTest : public ScreenTest {
 protected:
  ShellTest() { usePlayer(TestPlayer::manual); }
  ~ShellTest() override {
    // The views let go of the player before it goes.
    tester.pumpView(toolkit::SizedBox{});
    loop.runUntilIdle();
  }

  // The routed app at `path`, with plain pages for the screens (or the
  // app's own screens where `standIns` says nothing).
  void open(std::string path, RouteStandIns standIns = plainPages()) {
    router = openPath(appRoutes(standIns), std::move(path));
    settle();
  }
  // Replaces the location, handing `extra` to the route.
  void go(const std::string& path, engine::Value extra = {}) {
    router->go(path, std::move(extra));
    settle();
  }
  void settle() {
    loop.runUntilIdle();
    tester.pump();
    tester.pump();
  }
  void tapKey(const toolkit::Key& key) {
    tester.tap(toolkit::find::byKey(key));
    settle();
  }

  std::string location() const { return router->location().toString(); }
  bool shows(const std::string& text) const { return tester.exists(toolkit::find::text(text)); }
  bool has(const toolkit::Key& key) const { return tester.exists(toolkit::find::byKey(key)); }
  // The page of the route with this path is shown.
  bool showsPage(const std::string& routePath) const { return has(probeKey("page", routePath)); }

  std::shared_ptr<toolkit::Router> router;
};

}  // namespace quibs::testing
