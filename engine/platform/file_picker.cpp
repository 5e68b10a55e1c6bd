#include "engine/platform/file_picker.h"

#include <cctype>
#include <exception>
#include <string>

#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/method_channel.h"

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

// Whether `path` is a full path of this system's form: "/…"; on Windows a
// drive's "C:\…" (or "C:/…") or a share's "\\server\…".
bool isAbsolute(const std::string& path) {
#ifdef _WIN32
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':' &&
                     separator(path[2]);
  return drive || (path.size() >= 2 && separator(path[0]) && separator(path[1]));
#else
  return !path.empty() && path.front() == '/';
#endif
}

// The paths of a "pick" answer; fails when it is not a list of absolute
// paths (a plug-in that answers so is broken, and half of its answer is no
// better than none).
std::vector<std::string> pathsOf(const EncodableValue& answer, bool multiple) {
  const auto* list = answer.getIf<EncodableList>();
  if (list == nullptr) throw Error("the file picker answered with something other than a list", Error::Kind::format);
  std::vector<std::string> paths;
  for (const EncodableValue& item : *list) {
    const auto* path = item.getIf<std::string>();
    if (path == nullptr || !isAbsolute(*path)) {
      throw Error("the file picker answered with something other than absolute paths", Error::Kind::format);
    }
    paths.push_back(*path);
  }
  if (!multiple && paths.size() > 1) paths.resize(1);
  return paths;
}

Future<std::vector<std::string>> chosenPaths(Future<EncodableValue> call, bool multiple) {
  const EncodableValue answer = co_await call;
  co_return pathsOf(answer, multiple);
}

}  // namespace

FilePicker::FilePicker(std::shared_ptr<BinaryMessenger> messenger) : messenger_(std::move(messenger)) {}

FilePicker FilePicker::system() { return FilePicker(appMessenger()); }

Future<std::vector<std::string>> FilePicker::pick(FilePickOptions options) const {
  if (!messenger_) {
    return Future<std::vector<std::string>>::failed(
        std::make_exception_ptr(NotImplementedError(kFilePickerChannel, "pick")));
  }
  const MethodChannel channel(messenger_, kFilePickerChannel);
  EncodableMap arguments{
      {"kind", kindName(options.kind)}, {"title", std::move(options.title)}, {"multiple", options.multiple}};
  return chosenPaths(channel.invokeMethod("pick", std::move(arguments)), options.multiple);
}

}  // namespace engine
