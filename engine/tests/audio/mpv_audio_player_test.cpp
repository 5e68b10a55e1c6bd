// The player over real libmpv, playing WAV files made by the test through a
// null audio output (real time, no sound card).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/file_server.h"
#include "audio/playback_contract.h"
#include "audio/sine_wav.h"
#include "build_path.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mpv_audio_backend.h"
#include "engine/error.h"
#include "patience.h"
#include "scoped_env.h"
#include "sound_server.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::PlaybackContractTest;
using testing::TempFolder;
using testing::writeSineWav;

constexpr Duration kWait = quibs::testing::kPatience;

INSTANTIATE_TEST_SUITE_P(Mpv, PlaybackContractTest,
                         ::testing::Values(testing::PlaybackContractBackends{
                             .name = "Mpv",
                             .silent =
                                 [] {
                                   return createMpvAudioBackend({.mpvOptions = {{"ao", "null"}}});
                                 },
                             // libmpv reports an output it has no driver for as it reports a
                             // sound device that is missing.
                             .outputless =
                                 [] {
                                   return createMpvAudioBackend({.mpvOptions = {{"ao", "quibs-no-such-output"}}});
                                 },
                         }),
                         [](const auto& info) { return info.param.name; });

class MpvAudioPlayerTest : public ::testing::Test {
 protected:
  MpvAudioPlayerTest() {
    for (auto [name, length] : {std::pair{"long.wav", 1500ms}, {"a.wav", 400ms}, {"b.wav", 400ms}}) {
      const auto file = folder.path() / name;
      writeSineWav(file, length);
      files.push_back(file.string());
    }
  }

  static std::unique_ptr<AudioPlayer> makePlayer(std::string libraryName = {}) {
    return std::make_unique<AudioPlayer>(
        createMpvAudioBackend({.libraryName = std::move(libraryName), .mpvOptions = {{"ao", "null"}}}));
  }

  std::vector<AudioSource> sources(std::initializer_list<int> which) const {
    std::vector<AudioSource> list;
    for (int i : which) list.push_back({files[static_cast<std::size_t>(i)], MediaItem{.id = std::to_string(i)}});
    return list;
  }

  template <class T>
  void await(const Future<T>& f) {
    ASSERT_TRUE(loop.runUntil([&] { return f.isCompleted(); }, kWait));
  }

  bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done, kWait); }

  static double seconds(Duration d) { return std::chrono::duration<double>(d).count(); }

  EventLoop loop{ClockKind::manual};
  TempFolder folder;
  std::vector<std::string> files;
  std::unique_ptr<AudioPlayer> player = makePlayer();
};

TEST_F(MpvAudioPlayerTest, ASeekInAStreamThatCannotSeekLeavesThePositionMoving) {
  const auto file = folder.path() / "stream.wav";
  writeSineWav(file, 3000ms);
  testing::FileServer server(file, "audio/wav");
  player = std::make_unique<AudioPlayer>(createMpvAudioBackend({.mpvOptions = {{"ao", "null"}, {"cache", "no"}}}));
  await(player->setSource({server.url(), std::nullopt}));
  await(player->play());
  ASSERT_TRUE(waitFor([&] { return player->position() >= 300ms; }));

  await(player->seek(2500ms));
  EXPECT_TRUE(waitFor([&] { return player->position() < 2s; })) << "the position stayed at the refused seek's target";
  EXPECT_TRUE(player->playing());
}

TEST_F(MpvAudioPlayerTest, AMissingLibraryFailsEachUseWithItsName) {
  player = makePlayer("libmpv-absent.so.9");
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto loaded = player->load(sources({0}));
    await(loaded);
    ASSERT_NE(loaded.error(), nullptr);
    const auto message = asError(loaded.error())->message();
    EXPECT_EQ(message.rfind("Audio playback is unavailable: Cannot load libmpv-absent.so.9", 0), 0u) << message;
  }
  auto paused = player->pause();
  await(paused);
  EXPECT_EQ(paused.error(), nullptr);
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
}

// The library loads on a thread of its own: the first play, asked for while
// it still loads, returns at once and plays once it is there. Held, the load
// begins only at prepare(), and the play asked for before it still plays.
class MpvLateLoadTest : public MpvAudioPlayerTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool held() const { return GetParam(); }
};

TEST_P(MpvLateLoadTest, APlayAskedForBeforeTheLibraryIsLoadedPlaysOnceItIsLoaded) {
  const auto gate = folder.path() / "gate";
  const auto loadBegun = folder.path() / "load-begun";
  const auto loadEnded = folder.path() / "load-ended";
  setenv("QUIBS_LATE_MPV_GATE", gate.c_str(), 1);
  setenv("QUIBS_LATE_MPV_BEGUN", loadBegun.c_str(), 1);
  setenv("QUIBS_LATE_MPV_DONE", loadEnded.c_str(), 1);
  // A copy of its own: a library is loaded once per process.
  const auto library = folder.path() / "libmpv-late.so.2";
  std::filesystem::copy_file(quibs::testing::buildPath(LATE_MPV), library);
  player = makePlayer(library.string());
  if (held()) player->holdPreparation();

  auto loaded = player->load(sources({1, 2}));
  auto played = player->play();
  auto faster = player->setSpeed(2);
  EXPECT_FALSE(std::filesystem::exists(loadEnded)) << "the player waited for the library";
  loop.runUntilIdle();
  EXPECT_FALSE(loaded.isCompleted());
  EXPECT_EQ(player->playerState(), (PlayerState{true, ProcessingState::loading}));
  if (held()) {
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(loadBegun)) << "the load began while held";
    player->prepare();
  }
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(loadBegun); }));

  std::ofstream{gate};
  await(loaded);
  ASSERT_EQ(loaded.error(), nullptr) << describeException(loaded.error());
  EXPECT_NEAR(seconds(*loaded.value()), 0.4, 0.05);
  EXPECT_EQ(played.error(), nullptr);
  EXPECT_EQ(faster.error(), nullptr);
  // Played through, both items: the play and the speed kept while loading
  // reached mpv.
  ASSERT_TRUE(waitFor([&] { return player->processingState() == ProcessingState::completed; }));
  EXPECT_EQ(player->currentIndex(), 1);
  EXPECT_TRUE(player->playing());
  unsetenv("QUIBS_LATE_MPV_GATE");
  unsetenv("QUIBS_LATE_MPV_BEGUN");
  unsetenv("QUIBS_LATE_MPV_DONE");
}

// A load that fails after the first use returned still fails that use, with
// the library's name, and every later use at once.
TEST_P(MpvLateLoadTest, ALibraryThatFailsToLoadLateFailsTheUseThatWaitedForIt) {
  // The loader blocks opening a pipe until something is written into it.
  const auto pipe = folder.path() / "libmpv-late.so.2";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  player = makePlayer(pipe.string());
  if (held()) player->holdPreparation();
  auto loaded = player->load(sources({0}));
  loop.runUntilIdle();
  EXPECT_FALSE(loaded.isCompleted());
  if (held()) player->prepare();

  std::ofstream{pipe} << "not a library";
  const std::string expected = "Audio playback is unavailable: Cannot load " + pipe.string();
  await(loaded);
  ASSERT_NE(loaded.error(), nullptr);
  EXPECT_EQ(asError(loaded.error())->message().rfind(expected, 0), 0u) << asError(loaded.error())->message();
  EXPECT_EQ(player->playerState(), (PlayerState{false, ProcessingState::idle}));

  auto again = player->load(sources({0}));
  ASSERT_TRUE(again.isCompleted()) << "a back end known not to start is not waited for";
  ASSERT_NE(again.error(), nullptr);
  EXPECT_EQ(asError(again.error())->message(), asError(loaded.error())->message());
}

INSTANTIATE_TEST_SUITE_P(LoadAtOnceOrHeld, MpvLateLoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Held" : "AtOnce"; });

// Without the null output the tests use elsewhere the back end picks the
// machine's own. A sound server with no output, or none reachable at all,
// leaves it none: the item fails as with a missing sound device and the
// process lives on (a machine whose sound card is reached directly may play
// it instead). A server with an output plays it.
TEST_F(MpvAudioPlayerTest, TheDefaultOutputsPlayThroughTheSoundServerOrTellItsOutputMissing) {
  plugin_testing::SoundServer sound;
  if (sound.address().empty()) GTEST_SKIP() << "no PulseAudio server could be started (scripts/setup installs it)";
  ASSERT_TRUE(sound.unplugTheTone());
  // Other sound servers are looked for under the runtime folder.
  const quibs::testing::ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
  const std::string nowhere = "unix:" + (folder.path() / "no-server").string();
  const struct {
    const char* name;
    std::string server;
    bool speaker;
  } cases[] = {
      {"a sound server without an output", sound.address(), false},
      {"no sound server", nowhere, false},
      {"a sound server with an output", sound.address(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.speaker) {
      ASSERT_TRUE(sound.plugInASpeaker());
    }
    const quibs::testing::ScopedEnv where{"PULSE_SERVER", c.server};
    player = std::make_unique<AudioPlayer>(createMpvAudioBackend({}));
    unawaited(player->load(sources({1, 2})));
    unawaited(player->play());
    ASSERT_TRUE(waitFor([&] {
      return (player->outputFailed() && player->processingState() == ProcessingState::idle) ||
             player->processingState() == ProcessingState::completed;
    }));
    if (c.speaker) {
      EXPECT_FALSE(player->outputFailed());
    } else if (player->processingState() == ProcessingState::completed) {
      GTEST_SKIP() << "this machine has a sound device";
    } else {
      EXPECT_EQ(player->currentIndex(), 0) << "the list does not run on through items that fail the same way";
    }
    player.reset();
  }
}

}  // namespace
}  // namespace engine
