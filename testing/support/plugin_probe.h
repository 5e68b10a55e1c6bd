// How the hosts' stand-in applications tell which plug-ins answer: each is
// asked something it refuses without showing anything or touching a store
// or a microphone; without the plug-in nobody answers at all. Each answer
// is told as one line, "plugin <name> registered|missing".
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/async/future.h"
#include "engine/audio/audio_recorder.h"
#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/method_channel.h"
#include "engine/platform/file_picker.h"
#include "engine/platform/share_sheet.h"
#include "engine/store/secure_store.h"

namespace quibs::testing {

using Say = void (*)(const std::string& line);

inline engine::Future<void> probePlugin(Say say, std::string name, const char* channelName, std::string method,
                                        engine::EncodableMap arguments) {
  engine::MethodChannel channel(engine::appMessenger(), channelName);
  auto answer = channel.invokeMethod(std::move(method), std::move(arguments));
  try {
    (void)co_await answer;
    say("plugin " + name + " registered");
  } catch (const engine::NotImplementedError&) {
    say("plugin " + name + " missing");
  } catch (const std::exception&) {
    say("plugin " + name + " registered");
  }
}

// The plug-ins with a channel that both hosts register.
inline void probePlugins(Say say) {
  (void)probePlugin(say, "file_picker", engine::kFilePickerChannel, "pick", engine::EncodableMap{{"kind", "none"}});
  (void)probePlugin(say, "secure_storage", engine::kSecureStorageChannel, "read", engine::EncodableMap{{"key", ""}});
  (void)probePlugin(say, "audio_recorder", engine::kAudioRecorderChannel, "start",
                    engine::EncodableMap{{"recorder", std::int64_t{1}}});
  (void)probePlugin(say, "share", engine::kShareChannel, "share", engine::EncodableMap{});
}

}  // namespace quibs::testing
