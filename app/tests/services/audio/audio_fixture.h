// A fresh AudioService over a player whose back end plays nothing (items
// report ready at once unless told otherwise), on a manual-clock loop, and
// playback settings of the test's own (defaults until changed).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/audio/manual_audio_backend.h"
#include "services/audio/audio_service.h"
#include "services/settings/app_config.h"
#include "services/settings/playback_settings_controller.h"
#include "support/preferences_source.h"
#include "support/temp_dir.h"

namespace quibs::testing {

class AudioServiceFixture : public ::testing::Test {
 protected:
  explicit AudioServiceFixture(
      engine::ManualAudioBackend::AutoReady autoReady = engine::ManualAudioBackend::AutoReady::yes) {
    auto owned = std::make_unique<engine::ManualAudioBackend>(autoReady, std::chrono::seconds(30));
    backend = owned.get();
    audio = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(std::move(owned)));
  }
  ~AudioServiceFixture() override { loop.runUntilIdle(); }

  engine::AudioPlayer& player() { return audio->player(); }

  // The configured addresses, for the quibs' sources.
  const AppConfig config;

  // Quib records with ids and audio addresses.
  static engine::Value quib(const engine::Value& id) {
    return engine::Value::map({{"id", id}, {"file_url", "https://cdn.example/" + engine::Value(id).toText() + ".m4a"}});
  }
  static std::vector<engine::Value> quibs(std::initializer_list<int> ids) {
    std::vector<engine::Value> list;
    for (int id : ids) list.push_back(quib(id));
    return list;
  }
  // The uris the back end was asked to open, in order.
  std::vector<std::string> openedUris() const {
    std::vector<std::string> uris;
    for (const auto& opened : backend->opened()) uris.push_back(opened.uri);
    return uris;
  }

  template <class T>
  void settle(const engine::Future<T>& future) {
    loop.runUntilIdle();
    ASSERT_TRUE(future.isCompleted());
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  engine::ManualAudioBackend* backend = nullptr;
  // The service under test, on the manual back end.
  std::shared_ptr<AudioService> audio;
  const TempDir settingsDir{"audio-settings"};
  const std::shared_ptr<PlaybackSettingsController> settings = std::make_shared<PlaybackSettingsController>(
      preferencesSourceOf(engine::Preferences::open(settingsDir / "preferences.json")));
};

}  // namespace quibs::testing
