#include "engine/platform/file_picker.h"

#include <exception>

#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/method_channel.h"
#include "engine/debug.h"

namespace engine {

namespace {

const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::image:
      return "image";
    case FileKind::audio:
      return "audio";
    case FileKind::any:
      break;
  }
  return "any";
}

// The paths of a "pick" answer; nothing when it is not a list of absolute
// paths (a plug-in that answers so is broken, and half of its answer is no
// better than none).
std::vector<std::string> pathsOf(const EncodableValue& answer, bool multiple) {
  const auto* list = answer.getIf<EncodableList>();
  if (list == nullptr) {
    debugPrint("FilePicker: the file picker answered with something other than a list");
    return {};
  }
  std::vector<std::string> paths;
  for (const EncodableValue& item : *list) {
    const auto* path = item.getIf<std::string>();
    if (path == nullptr || path->empty() || path->front() != '/') {
      debugPrint("FilePicker: the file picker answered with something other than absolute paths");
      return {};
    }
    paths.push_back(*path);
  }
  if (!multiple && paths.size() > 1) paths.resize(1);
  return paths;
}

Future<std::vector<std::string>> chosenPaths(Future<EncodableValue> call, bool multiple) {
  try {
    const EncodableValue answer = co_await call;
    co_return pathsOf(answer, multiple);
  } catch (const NotImplementedError&) {
    // No picker on this system: nothing can be chosen.
  } catch (const std::exception& e) {
    debugPrint(std::string("FilePicker: no file chosen: ") + e.what());
  }
  co_return std::vector<std::string>{};
}

}  // namespace

FilePicker::FilePicker(std::shared_ptr<BinaryMessenger> messenger) : messenger_(std::move(messenger)) {}

FilePicker FilePicker::system() { return FilePicker(appMessenger()); }

Future<std::vector<std::string>> FilePicker::pick(FilePickOptions options) const {
  if (!messenger_) return Future<std::vector<std::string>>::ready(std::vector<std::string>{});
  const MethodChannel channel(messenger_, kFilePickerChannel);
  EncodableMap arguments{
      {"kind", kindName(options.kind)}, {"title", std::move(options.title)}, {"multiple", options.multiple}};
  return chosenPaths(channel.invokeMethod("pick", std::move(arguments)), options.multiple);
}

}  // namespace engine
