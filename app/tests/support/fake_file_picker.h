// A stand-in for the system's file chooser: the file-picker plug-in's end of
// its channel (engine::kFilePickerChannel), over a message hub that it makes
// the app's messenger for its life. Every "pick" is counted and answered
// with `paths` as they are then (empty: the user cancelled), or, while
// `failure` is set, with the plug-in's error of that code ("busy",
// "unavailable": no chooser could be shown).
//
//   testing::FakeFilePicker picker;
//   picker.paths = {testing::samplePicture().string()};
//   ... tap the avatar ...
//   EXPECT_EQ(picker.picks, 1);
//
// Make it after the test's EventLoop (deliveries are tasks of that loop).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "build_path.h"
#include "engine/channels/app_messenger.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/method_channel.h"
#include "engine/platform/file_picker.h"

namespace quibs::testing {

class FakeFilePicker {
 public:
  FakeFilePicker() {
    engine::setAppMessenger(hub_.appMessenger());
    channel_.setMethodCallHandler([this](const engine::MethodCall& call, const engine::MethodResult& result) {
      ++picks;
      if (const auto* arguments = call.arguments.getIf<engine::EncodableMap>()) {
        const engine::EncodableValue* kind = arguments->find(engine::EncodableValue("kind"));
        kinds.push_back(kind && kind->getIf<std::string>() ? *kind->getIf<std::string>() : std::string());
      }
      if (failure) return result.error(*failure);
      engine::EncodableList chosen;
      for (const auto& path : paths) chosen.emplace_back(path);
      result.success(chosen);
    });
  }
  ~FakeFilePicker() {
    channel_.setMethodCallHandler(nullptr);
    engine::setAppMessenger(nullptr);
  }
  FakeFilePicker(const FakeFilePicker&) = delete;
  FakeFilePicker& operator=(const FakeFilePicker&) = delete;

  std::vector<std::string> paths;
  std::optional<std::string> failure;
  int picks = 0;
  // Kinds asked for, in order ("image", "audio").
  std::vector<std::string> kinds;

  // The hub whose app messenger is the app's while the picker lives: other
  // stand-ins of plug-ins answer there too.
  engine::MessageHub& hub() { return hub_; }

 private:
  engine::MessageHub hub_;
  engine::MethodChannel channel_{hub_.pluginMessenger(), engine::kFilePickerChannel};
};

// A JPEG of the source tree, as a picture the user picks.
inline std::filesystem::path samplePicture() {
  return std::filesystem::path(buildPath(QUIBS_SOURCE_DIR)) / "assets/images/default_artwork.jpg";
}

// A file's bytes, as an upload's part holds them.
inline std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quibs::testing
