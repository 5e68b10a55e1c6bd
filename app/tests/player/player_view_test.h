// The set-up of the player page's view tests: the screen test kit (the
// fake service, English messages, the app's theme, the app-wide providers)
// with the shared player over a back end that plays nothing (items report
// ready at once, 30 s long), fresh playback settings kept in a preferences
// file of the test's own, and the glass look.
//
//   class ControlsTest : public testing::PlayerViewTest {};
//   TEST_F(ControlsTest, ...) {
//     loadQueue(3, 1);
//     showOnPage(Controls{.player = &player(), .scale = 1});
//     tester.tap(find::byKey(probeKey("player.next")));
//   }
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/store/preferences.h"
#include "services/audio/audio_service.h"
#include "services/settings/playback_settings_controller.h"
#include "support/screen_test.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"

namespace quibs::testing {

inline constexpr engine::Duration kItemLength = std::chrono::seconds(30);

// Views that show `glyph` (any size or colour).
inline toolkit::Finder findIcon(const toolkit::IconData& glyph) {
  return toolkit::find::byPredicate("icon " + std::to_string(glyph.codePoint), [glyph](const toolkit::Node& node) {
    const auto* shown = node.view() ? node.view()->as<toolkit::Icon>() : nullptr;
    return shown && shown->icon == glyph;
  });
}

class PlayerViewTest : public ScreenTest {
 protected:
  PlayerViewTest() {
    auto owned = std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, kItemLength);
    backend = owned.get();
    services->audio = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(std::move(owned)));
    preferences = engine::Preferences::open(preferencesFile);  // the services' settings store
  }
  ~PlayerViewTest() override {
    // The views let go of the player before it goes.
    tester.pumpView(toolkit::SizedBox{});
    // Writes of the settings still on their way end first (a later write
    // carries every earlier one), so nothing waits on them at the end.
    auto written = preferences->remove("unused");
    EXPECT_TRUE(tester.runUntil([&] {
      tester.runUntilIdle();
      return written.isCompleted();
    }));
    loop.runUntilIdle();
    std::filesystem::remove(preferencesFile);
  }

  engine::AudioPlayer& player() { return services->audio->player(); }

  // Shows `view` on a page of the routed app (so alerts and sheets have
  // the app's navigator and overlay), at the top of the page, `width` wide.
  void showOnPage(toolkit::ViewRef view, double width = 390) {
    using namespace toolkit;
    openPath({GoRoute{.path = "/quib",
                      .builder = [view, width](BuildContext&, const RouterState&) -> ViewRef {
                        return Align{.alignment = Alignment::topCenter(),
                                     .child = SizedBox{.width = width, .child = view}};
                      }}},
             "/quib");
  }

  // Loads `count` items (ids 1, 2, …) at `index` and lets them report
  // ready; plays when asked.
  void loadQueue(int count, int index = 0, bool playing = false) {
    std::vector<engine::AudioSource> sources;
    for (int i = 1; i <= count; ++i) {
      sources.push_back({.uri = "https://cdn.test/" + std::to_string(i) + ".m4a",
                         .tag = engine::MediaItem{.id = std::to_string(i), .title = "Quib " + std::to_string(i)}});
    }
    auto loaded = player().load(std::move(sources), {.initialIndex = index});
    loop.runUntilIdle();
    ASSERT_TRUE(loaded.isCompleted());
    if (playing) {
      auto played = player().play();
      loop.runUntilIdle();
    }
    tester.pump();
  }

  engine::ManualAudioBackend* backend = nullptr;
  std::filesystem::path preferencesFile = std::filesystem::temp_directory_path() /
                                          ("quibs_player_views_" + std::to_string(std::random_device{}()) + ".json");
};

}  // namespace quibs::testing
