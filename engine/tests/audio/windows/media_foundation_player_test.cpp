// The player over Media Foundation: the playback contract with the null
// output, and the default back end's choice. Under Wine, Media Foundation
// decodes through GStreamer; the test session has no sound device, which
// the output case needs (on a machine with one it is skipped).
#include <gtest/gtest.h>

#include "audio/playback_contract.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/media_foundation_audio_backend.h"

namespace engine {
namespace {

using testing::PlaybackContractTest;

INSTANTIATE_TEST_SUITE_P(MediaFoundation, PlaybackContractTest,
                         ::testing::Values(testing::PlaybackContractBackends{
                             .name = "MediaFoundation",
                             .silent = [] { return createMediaFoundationAudioBackend({.nullOutput = true}); },
                             .outputless = [] { return createMediaFoundationAudioBackend(); },
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
