// What every audio back end must do under the player, as one table of
// cases: each back end's test program instantiates it with its own back
// ends (PlaybackContractTest, INSTANTIATE_TEST_SUITE_P). WAV files made by
// the test, played through an output that keeps real time without a sound
// device.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/file_server.h"
#include "audio/sine_wav.h"
#include "engine/audio/audio_player.h"
#include "engine/error.h"
#include "patience.h"
#include "support/temp_folder.h"

namespace engine::testing {

// One back end's pair of factories; name also labels the instantiated tests through the name
// lambda each instantiation passes.
struct PlaybackContractBackends {
  std::string name;
  // Plays without a sound device.
  std::function<std::unique_ptr<AudioBackend>()> silent;
  // Its sound output cannot start.
  std::function<std::unique_ptr<AudioBackend>()> outputless;
};

// Gives a parameter's printed form as its name alone.
inline std::string PrintToString(const PlaybackContractBackends& backends) { return backends.name; }

class PlaybackContractTest : public ::testing::TestWithParam<PlaybackContractBackends> {
 protected:
  // Writes the three files each test draws on: index 0 lasts 1.5 s, indices 1 and 2 last 0.4 s
  // each, which the duration checks below expect.
  PlaybackContractTest() {
    using namespace std::chrono_literals;
    for (auto [name, length] : {std::pair{"long.wav", 1500ms}, {"a.wav", 400ms}, {"b.wav", 400ms}}) {
      const auto file = folder.path() / name;
      writeSineWav(file, length);
      files.push_back(file.string());
    }
  }

  // Builds a list from file indices, each item's id being its index as text: sources({0, 1}) gives
  // long.wav with id "0", then a.wav with id "1".
  std::vector<AudioSource> sources(std::initializer_list<int> which) const {
    std::vector<AudioSource> list;
    for (int i : which) list.push_back({files[static_cast<std::size_t>(i)], MediaItem{.id = std::to_string(i)}});
    return list;
  }

  template <class T>
  void await(const Future<T>& f) {
    ASSERT_TRUE(loop.runUntil([&] { return f.isCompleted(); }, quibs::testing::kPatience));
  }

  // Runs the event loop until done holds or the patience runs out; false means it timed out.
  bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done, quibs::testing::kPatience); }
  bool waitUntilReady() {
    return waitFor([&] { return player->processingState() == ProcessingState::ready; });
  }
  bool waitUntilCompleted() {
    return waitFor([&] { return player->processingState() == ProcessingState::completed; });
  }

  static double seconds(Duration d) { return std::chrono::duration<double>(d).count(); }

  // Declared before player, so the player is destroyed first, while its loop still exists.
  EventLoop loop{ClockKind::manual};
  TempFolder folder;
  std::vector<std::string> files;
  // Each test starts with the silent back end; cases needing another one replace player.
  std::unique_ptr<AudioPlayer> player = std::make_unique<AudioPlayer>(GetParam().silent());
};

TEST_P(PlaybackContractTest, LoadAnswersTheDurationOnceReady) {
  using namespace std::chrono_literals;
  // The answered duration is the first item's, 1.5 s, not the list's 1.9 s, and the 0.5 s start
  // position is kept while paused.
  auto loaded = player->load(sources({0, 1}), {.initialPosition = 500ms});
  EXPECT_EQ(player->processingState(), ProcessingState::loading);
  await(loaded);
  ASSERT_TRUE(loaded.value().has_value());
  EXPECT_NEAR(seconds(*loaded.value()), 1.5, 0.05);
  EXPECT_EQ(player->processingState(), ProcessingState::ready);
  EXPECT_FALSE(player->playing());
  EXPECT_NEAR(seconds(player->position()), 0.5, 0.05);
  EXPECT_TRUE(player->hasNext());
}

TEST_P(PlaybackContractTest, PlaysThroughTheListAndCompletesAtItsEnd) {
  std::vector<std::optional<int>> indices;
  std::vector<Duration> positions;
  auto indexSubscription = player->currentIndexStream().listen([&](const auto& i) { indices.push_back(i); });
  auto positionSubscription = player->positionStream().listen([&](Duration p) { positions.push_back(p); });
  await(player->load(sources({0, 1})));
  await(player->play());
  ASSERT_TRUE(waitUntilCompleted());
  loop.runUntilIdle();
  EXPECT_EQ(indices, (std::vector<std::optional<int>>{0, 1}));
  EXPECT_TRUE(player->playing());
  EXPECT_FALSE(player->hasNext());
  ASSERT_TRUE(player->duration().has_value());
  // At completion the position stays at the last item's end rather than going back to zero.
  EXPECT_EQ(player->position(), *player->duration());
  // The position moved on while the long item played, not only at its ends.
  const auto between = std::count_if(positions.begin(), positions.end(),
                                     [](Duration p) { return seconds(p) > 0.2 && seconds(p) < 1.3; });
  // Bounds of 0.2 s and 1.3 s leave out the long item's start and end, so two reports inside them
  // show updates during its playback.
  EXPECT_GE(between, 2);
}

TEST_P(PlaybackContractTest, SeeksAndSkipsBothWays) {
  using namespace std::chrono_literals;
  await(player->load(sources({0, 1, 2})));
  await(player->seek(1s));
  ASSERT_TRUE(waitUntilReady());
  EXPECT_NEAR(seconds(player->position()), 1.0, 0.05);

  await(player->seekToNext());
  EXPECT_EQ(player->currentIndex(), 1);
  ASSERT_TRUE(waitUntilReady());
  // Durations tell which item is ready: 0.4 s for a.wav after skipping forward, 1.5 s for long.wav
  // after skipping back.
  EXPECT_NEAR(seconds(*player->duration()), 0.4, 0.05);

  await(player->seekToPrevious());
  EXPECT_EQ(player->currentIndex(), 0);
  ASSERT_TRUE(waitUntilReady());
  EXPECT_NEAR(seconds(*player->duration()), 1.5, 0.05);
  // Going back from item 1 opens long.wav at its start, not at the 1 s it was seeked to earlier.
  EXPECT_LT(seconds(player->position()), 0.1);
}

TEST_P(PlaybackContractTest, ASeekWhilePausedStaysPausedAndPlaysOnFromThere) {
  using namespace std::chrono_literals;
  await(player->load(sources({0})));
  await(player->play());
  ASSERT_TRUE(waitFor([&] { return player->position() >= 200ms; }));
  await(player->pause());
  // The 1.2 s target lies well past the 0.2 s already played, so the check below tells a kept seek
  // from plain progress.
  await(player->seek(1200ms));
  ASSERT_TRUE(waitUntilReady());
  EXPECT_FALSE(player->playing());
  EXPECT_NEAR(seconds(player->position()), 1.2, 0.05);

  await(player->play());
  ASSERT_TRUE(waitUntilCompleted());
  // Playing on from 1.2 s of a 1.5 s item reaches its end, where the position equals the length.
  EXPECT_NEAR(seconds(player->position()), 1.5, 0.05);
}

TEST_P(PlaybackContractTest, PlaysToTheEndAtEverySpeed) {
  for (double speed : {0.5, 2.0, 10.0}) {
    auto loaded = player->load(sources({1}));
    // The speed is set before the load completes, so it must survive the load; each round reloads
    // a.wav and plays its 0.4 s.
    await(player->setSpeed(speed));
    await(loaded);
    await(player->play());
    EXPECT_TRUE(waitUntilCompleted()) << speed;
    EXPECT_EQ(player->speed(), speed);
    EXPECT_NEAR(seconds(player->position()), 0.4, 0.05) << speed;
  }
}

TEST_P(PlaybackContractTest, ALoadInterruptedByAnotherFails) {
  // Asked for back to back without awaiting, so the first load is still pending when the second
  // replaces it.
  auto first = player->load(sources({0}));
  auto second = player->load(sources({1}));
  await(first);
  await(second);
  ASSERT_NE(first.error(), nullptr);
  EXPECT_EQ(asError(first.error())->message(), "Loading interrupted");
  EXPECT_NEAR(seconds(*second.value()), 0.4, 0.05);
  EXPECT_EQ(player->processingState(), ProcessingState::ready);
}

TEST_P(PlaybackContractTest, StopLeavesThePlayerIdleAndPlayResumes) {
  using namespace std::chrono_literals;
  // Stop keeps the position: loaded at 0.7 s, play after stop resumes at 0.65 s or later rather
  // than from zero.
  await(player->load(sources({0}), {.initialPosition = 700ms}));
  await(player->stop());
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  await(player->play());
  ASSERT_TRUE(waitUntilReady());
  EXPECT_GE(seconds(player->position()), 0.65);
}

TEST_P(PlaybackContractTest, PlaysAnAddressOverHttp) {
  // Plays a.wav from the loopback server, which offers no Range support, as a live stream.
  FileServer server(files[1], "audio/wav");
  auto loaded = player->setSource({server.url(), std::nullopt});
  await(loaded);
  ASSERT_EQ(loaded.error(), nullptr) << describeException(loaded.error());
  EXPECT_NEAR(seconds(*loaded.value()), 0.4, 0.05);
  await(player->play());
  ASSERT_TRUE(waitUntilCompleted());
  EXPECT_NEAR(seconds(player->position()), 0.4, 0.05);
}

TEST_P(PlaybackContractTest, UnplayableSourcesFailTheLoad) {
  const auto notAudio = folder.path() / "not-audio.wav";
  // 4096 bytes of 'x' under a .wav name: a file that exists but holds no audio.
  std::ofstream(notAudio, std::ios::binary) << std::string(4096, 'x');
  FileServer server(files[1], "audio/wav");
  // Each pair is an address and text its error must contain: unreadable sources give "Cannot
  // play", the lavfi and edl schemes "unsupported address".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(folder.path() / "missing.wav").string(), "Cannot play"},
      {notAudio.string(), "Cannot play"},
      {server.url("missing.wav"), "Cannot play"},
      {"lavfi://sine", "unsupported address"},
      {"edl://" + files[0], "unsupported address"},
  };
  for (const auto& [uri, expected] : cases) {
    auto loaded = player->setSource({uri, std::nullopt});
    await(loaded);
    ASSERT_NE(loaded.error(), nullptr) << uri;
    EXPECT_NE(asError(loaded.error())->message().find(expected), std::string::npos)
        << uri << ": " << asError(loaded.error())->message();
    EXPECT_EQ(player->processingState(), ProcessingState::idle) << uri;
  }
  // None of these failures may count as a failed sound output.
  EXPECT_FALSE(player->outputFailed());
}

TEST_P(PlaybackContractTest, ASoundOutputThatCannotStartStopsTheListAndIsTold) {
  player = std::make_unique<AudioPlayer>(GetParam().outputless());
  // Played at once: the output may fail while the item opens or once it plays.
  unawaited(player->load(sources({1, 2})));
  unawaited(player->play());
  ASSERT_TRUE(waitFor([&] {
    return (player->outputFailed() && player->processingState() == ProcessingState::idle) ||
           player->processingState() == ProcessingState::completed;
  }));
  // On a machine with a sound device the outputless back end may play through, so the case can
  // only be skipped there.
  if (player->processingState() == ProcessingState::completed) GTEST_SKIP() << "this machine has a sound device";
  loop.runUntilIdle();
  // Once the output fails, play is turned off as well and the player is idle.
  EXPECT_EQ(player->playerState(), (PlayerState{false, ProcessingState::idle}));
  EXPECT_EQ(player->currentIndex(), 0) << "the list does not run on through items that fail the same way";
}

}  // namespace engine::testing
