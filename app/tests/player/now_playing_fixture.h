// The set-up of the mini player's and the now-playing sheet's tests: the
// screen test kit (English, the app's theme, the app-wide providers) with
// the shared player over a back end that plays nothing (items report ready
// at once, 30 s long), fresh playback settings and the glass look, and a
// routed app whose page "/page" has the mini player at its bottom, as the
// shell places it ("/feed" is a plain page). Network pictures come from
// `images` (nothing is served unless a test says so).
//
//   class MiniPlayerTest : public testing::NowPlayingTest {};
//   TEST_F(MiniPlayerTest, ...) {
//     play({quib(1), quib(2)});
//     openPage();
//     tester.tap(find::byKey(probeKey("mini_player.next")));
//   }
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/value/value.h"
#include "player/mini_player.h"
#include "services/audio/audio_service.h"
#include "services/audio/play_quibs_in_mini_player.h"
#include "services/settings/playback_settings_controller.h"
#include "support/fake_images.h"
#include "support/screen_test.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"

namespace quibs::testing {

inline constexpr engine::Duration kItemLength = std::chrono::seconds(30);

class NowPlayingTest : public ScreenTest {
 protected:
  NowPlayingTest() {
    auto owned = std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, kItemLength);
    backend = owned.get();
    services->audio = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(std::move(owned)));
  }
  ~NowPlayingTest() override {
    // The views let go of the player before it goes.
    tester.pumpView(toolkit::SizedBox{});
    loop.runUntilIdle();
  }

  engine::AudioPlayer& player() { return services->audio->player(); }

  struct QuibFields {
    std::optional<std::string> title;
    // user.display_name; no user at all when absent.
    std::optional<std::string> author;
    std::optional<std::string> artwork;
  };
  // A playable quib record: "Quib <id>" by "Author <id>" unless told.
  static engine::Value quib(int id, std::optional<QuibFields> fields = std::nullopt) {
    const std::string n = std::to_string(id);
    const QuibFields f = fields.value_or(QuibFields{.title = "Quib " + n, .author = "Author " + n});
    auto record = engine::Value::map({{"id", id}, {"file_url", "https://cdn.test/" + n + ".m4a"}});
    if (f.title) record.set("title", *f.title);
    if (f.author) record.set("user", engine::Value::map({{"username", "user" + n}, {"display_name", *f.author}}));
    if (f.artwork) record.set("artwork_url", *f.artwork);
    return record;
  }
  static std::vector<engine::Value> quibs(int count) {
    std::vector<engine::Value> list;
    for (int id = 1; id <= count; ++id) list.push_back(quib(id));
    return list;
  }

  // Starts `records` in the shared player as the app does (published as the
  // now-playing list), from the record at `start`; pauses when asked.
  void play(std::vector<engine::Value> records, int start = 0, bool playing = true) {
    const engine::Value from = records.at(static_cast<std::size_t>(start));
    auto done = playQuibsInMiniPlayer(*services->audio, services->playback, *services->config,
                                      engine::Brightness::light, std::move(records), from);
    loop.runUntilIdle();
    ASSERT_TRUE(done.isCompleted());
    if (!playing) {
      auto paused = player().pause();
      loop.runUntilIdle();
    }
    tester.pump();
  }

  // Positions reported by the back end, as playing would.
  void reportPosition(engine::Duration position) {
    backend->sendPosition(position);
    loop.runUntilIdle();
    tester.pump();
  }

  // The routed app on "/page": a page with the mini player at its bottom.
  std::shared_ptr<toolkit::Router> openPage() {
    return openPath(
        {toolkit::GoRoute{.path = "/page",
                          .builder = [](toolkit::BuildContext&, const toolkit::RouterState&) -> toolkit::ViewRef {
                            return toolkit::Column{
                                .children = {toolkit::Expanded{.child = toolkit::Text{.text = "Page"}}, MiniPlayer{}}};
                          }},
         toolkit::GoRoute{.path = "/feed",
                          .builder = [](toolkit::BuildContext&, const toolkit::RouterState&) -> toolkit::ViewRef {
                            return toolkit::Text{.text = "Feed page"};
                          }}},
        "/page");
  }

  engine::ManualAudioBackend* backend = nullptr;
  // Pictures come from this table (none served: every fetch fails).
  FakeImages images{tester};
};

}  // namespace quibs::testing
