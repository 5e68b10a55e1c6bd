// A stand-in for the audio-recorder plug-in: its end of
// engine::kAudioRecorderChannel on a message hub (the app's messenger of a
// FakeFilePicker, say), answering as the plug-in does, with what the test
// sets: whether the microphone may be used, a refusal at start, the levels
// "status" reports, a take that ends by itself, a stop that fails.
//
//   testing::FakeFilePicker picker;
//   testing::FakeRecorder recorder{picker.hub()};
//   recorder.level = -12;
//   ... tap record, pump 500 ms ...
//   recorder.endWith("device_lost", "The microphone was unplugged.");
//
// Every call is counted by method. A take's file holds a few bytes. Make it after the test's EventLoop.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/method_channel.h"

namespace quibs::testing {

class FakeRecorder {
 public:
  explicit FakeRecorder(engine::MessageHub& hub) : channel_(hub.pluginMessenger(), engine::kAudioRecorderChannel) {
    channel_.setMethodCallHandler([this](const engine::MethodCall& call, const engine::MethodResult& result) {
      ++calls[call.method];
      const auto* arguments = call.arguments.getIf<engine::EncodableMap>();
      if (call.method == "hasPermission") {
        result.success(permission);
      } else if (call.method == "start") {
        if (startRefusal) {
          result.error(startRefusal->first, startRefusal->second);
          return;
        }
        const engine::EncodableValue* path = arguments ? arguments->find(engine::EncodableValue("path")) : nullptr;
        take = path && path->getIf<std::string>() ? *path->getIf<std::string>() : std::string();
        // The take's file, as the plug-in makes it (removed when the fake goes).
        std::ofstream(std::filesystem::path(std::u8string(take->begin(), take->end())), std::ios::binary) << "AUDIO";
        files.push_back(*take);
        startArguments = call.arguments;
        ended.reset();
        result.success();
      } else if (call.method == "status") {
        if (!take) {
          result.success(engine::EncodableMap{{"state", "idle"}});
        } else if (ended) {
          result.success(engine::EncodableMap{{"state", "ended"}, {"code", ended->first}, {"message", ended->second}});
        } else {
          result.success(engine::EncodableMap{{"state", "recording"}, {"level", level}});
        }
      } else if (call.method == "stop") {
        if (stopFails) {
          take.reset();
          result.error("failed", "The recording could not be finished.");
          return;
        }
        if (!take) {
          result.success();
          return;
        }
        const std::string path = *take;
        take.reset();
        ended.reset();
        result.success(path);
      } else if (call.method == "release") {
        take.reset();
        result.success();
      } else {
        result.notImplemented();
      }
    });
  }
  ~FakeRecorder() {
    channel_.setMethodCallHandler(nullptr);
    std::error_code ignored;
    for (const std::string& file : files) {
      std::filesystem::remove(std::filesystem::path(std::u8string(file.begin(), file.end())), ignored);
    }
  }
  FakeRecorder(const FakeRecorder&) = delete;
  FakeRecorder& operator=(const FakeRecorder&) = delete;

  // The running take ends by itself ("limit", "device_lost", "failed"); the
  // next "status" tells it.
  void endWith(std::string code, std::string message = {}) { ended.emplace(std::move(code), std::move(message)); }

  bool permission = true;
  // Code and message "start" answers with instead of starting.
  std::optional<std::pair<std::string, std::string>> startRefusal;
  double level = -20;
  bool stopFails = false;
  // The path of the take running (or ended and not collected).
  std::optional<std::string> take;
  std::optional<std::pair<std::string, std::string>> ended;
  engine::EncodableValue startArguments;
  // The files of every take started.
  std::vector<std::string> files;
  std::map<std::string, int> calls;

 private:
  engine::MethodChannel channel_;
};

}  // namespace quibs::testing
