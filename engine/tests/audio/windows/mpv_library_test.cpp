// libmpv on Windows is libmpv-2.dll, found as the system's loader finds a
// DLL. The test prefix has none: playback fails with the name and the
// system's reason, and the player stays usable.
#include <gtest/gtest.h>

#include "engine/audio/audio_player.h"
#include "engine/audio/mpv_audio_backend.h"
#include "engine/error.h"
#include "patience.h"

namespace engine {
namespace {

TEST(WindowsMpvLibraryTest, AnAbsentLibmpvFailsPlaybackWithItsName) {
  EXPECT_STREQ(defaultMpvLibraryName(), "libmpv-2.dll");
  EventLoop loop{ClockKind::manual};
  AudioPlayer player(createMpvAudioBackend());
  auto loaded = player.load({AudioSource{"C:\\absent.wav", MediaItem{.id = "1"}}});
  ASSERT_TRUE(loop.runUntil([&] { return loaded.isCompleted(); }, quibs::testing::kPatience));
  ASSERT_NE(loaded.error(), nullptr);
  const auto message = asError(loaded.error())->message();
  EXPECT_EQ(message.rfind("Audio playback is unavailable: Cannot load libmpv-2.dll: ", 0), 0u) << message;
  EXPECT_GT(message.size(), std::string("Audio playback is unavailable: Cannot load libmpv-2.dll: ").size());
}

}  // namespace
}  // namespace engine
