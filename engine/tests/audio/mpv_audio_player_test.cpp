// The player over real libmpv, playing WAV files made by the test through a
// null audio output (real time, no sound card).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/sine_wav.h"
#include "build_path.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mpv_audio_backend.h"
#include "engine/error.h"
#include "patience.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;
using testing::writeSineWav;

constexpr Duration kWait = quibs::testing::kPatience;

// Serves one file over HTTP on loopback to every connection, ignoring Range
// requests and announcing none, as a live stream does: mpv cannot seek it.
class UnseekableStreamServer {
 public:
  explicit UnseekableStreamServer(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    body_.assign(std::istreambuf_iterator<char>(in), {});
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~UnseekableStreamServer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tone.wav"; }

 private:
  void serve() {
    for (int client; (client = ::accept(listener_, nullptr, nullptr)) >= 0; ::close(client)) {
      std::string head;
      char c;
      while (head.find("\r\n\r\n") == std::string::npos && ::read(client, &c, 1) == 1) head += c;
      const std::string reply =
          "HTTP/1.1 200 OK\r\nContent-Type: audio/wav\r\nContent-Length: " + std::to_string(body_.size()) +
          "\r\nConnection: close\r\n\r\n" + body_;
      for (std::size_t sent = 0; sent < reply.size();) {
        const auto n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    }
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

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

TEST_F(MpvAudioPlayerTest, LoadAnswersTheDurationOnceReady) {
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

TEST_F(MpvAudioPlayerTest, PlaysThroughTheListAndCompletesAtItsEnd) {
  std::vector<std::optional<int>> indices;
  auto subscription = player->currentIndexStream().listen([&](const auto& i) { indices.push_back(i); });
  await(player->load(sources({1, 2})));
  await(player->play());
  ASSERT_TRUE(waitFor([&] { return player->processingState() == ProcessingState::completed; }));
  loop.runUntilIdle();
  EXPECT_EQ(indices, (std::vector<std::optional<int>>{0, 1}));
  EXPECT_TRUE(player->playing());
  EXPECT_FALSE(player->hasNext());
  ASSERT_TRUE(player->duration().has_value());
  EXPECT_EQ(player->position(), *player->duration());
}

TEST_F(MpvAudioPlayerTest, SeeksAndSkipsBothWays) {
  await(player->load(sources({0, 1, 2})));
  await(player->seek(1s));
  ASSERT_TRUE(waitFor([&] { return player->processingState() == ProcessingState::ready; }));
  EXPECT_NEAR(seconds(player->position()), 1.0, 0.05);

  await(player->seekToNext());
  EXPECT_EQ(player->currentIndex(), 1);
  ASSERT_TRUE(waitFor([&] { return player->processingState() == ProcessingState::ready; }));
  EXPECT_NEAR(seconds(*player->duration()), 0.4, 0.05);

  await(player->seekToPrevious());
  EXPECT_EQ(player->currentIndex(), 0);
  ASSERT_TRUE(waitFor([&] { return player->processingState() == ProcessingState::ready; }));
  EXPECT_NEAR(seconds(*player->duration()), 1.5, 0.05);
  EXPECT_LT(seconds(player->position()), 0.1);
}

TEST_F(MpvAudioPlayerTest, ASeekInAStreamThatCannotSeekLeavesThePositionMoving) {
  const auto file = folder.path() / "stream.wav";
  writeSineWav(file, 3000ms);
  UnseekableStreamServer server(file);
  player = std::make_unique<AudioPlayer>(createMpvAudioBackend({.mpvOptions = {{"ao", "null"}, {"cache", "no"}}}));
  await(player->setSource({server.url(), std::nullopt}));
  await(player->play());
  ASSERT_TRUE(waitFor([&] { return player->position() >= 300ms; }));

  await(player->seek(2500ms));
  EXPECT_TRUE(waitFor([&] { return player->position() < 2s; })) << "the position stayed at the refused seek's target";
  EXPECT_TRUE(player->playing());
}

TEST_F(MpvAudioPlayerTest, ALoadInterruptedByAnotherFails) {
  auto first = player->load(sources({0}));
  auto second = player->load(sources({1}));
  await(first);
  await(second);
  ASSERT_NE(first.error(), nullptr);
  EXPECT_EQ(asError(first.error())->message(), "Loading interrupted");
  EXPECT_NEAR(seconds(*second.value()), 0.4, 0.05);
  EXPECT_EQ(player->processingState(), ProcessingState::ready);
}

TEST_F(MpvAudioPlayerTest, StopLeavesThePlayerIdleAndPlayResumes) {
  await(player->load(sources({0}), {.initialPosition = 700ms}));
  await(player->stop());
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  await(player->play());
  ASSERT_TRUE(waitFor([&] { return player->processingState() == ProcessingState::ready; }));
  EXPECT_GE(seconds(player->position()), 0.65);
}

TEST_F(MpvAudioPlayerTest, UnplayableSourcesFailTheLoad) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(folder.path() / "missing.wav").string(), "Cannot play"},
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
  EXPECT_FALSE(player->outputFailed());
}

TEST_F(MpvAudioPlayerTest, ASoundOutputThatCannotStartStopsTheListAndIsTold) {
  // libmpv reports an output it has no driver for as it reports a sound
  // device that is missing.
  player = std::make_unique<AudioPlayer>(createMpvAudioBackend({.mpvOptions = {{"ao", "quibs-no-such-output"}}}));
  // Played at once: the output may fail while the item opens or once it plays.
  unawaited(player->load(sources({1, 2})));
  unawaited(player->play());
  ASSERT_TRUE(waitFor([&] { return player->outputFailed() && player->processingState() == ProcessingState::idle; }));
  loop.runUntilIdle();
  EXPECT_EQ(player->playerState(), (PlayerState{false, ProcessingState::idle}));
  EXPECT_EQ(player->currentIndex(), 0) << "the list does not run on through items that fail the same way";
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

}  // namespace
}  // namespace engine
