/*
 * Defines the "pick" protocol for the shared dialog handler. requestOf turns a call's arguments
 * into a PickRequest, and answer turns the backend's PickResult into the reply.
 * registerFilePickerPlugin hands both, with the backend, to addDialogPlugin. A pick that chose
 * files answers with a list of paths, a cancelled one with an empty list, and an unavailable one
 * with an "unavailable" error.
 */
#include "file_picker_plugin_impl.h"

#include <optional>
#include <utility>

#include "dialog_plugin.h"

namespace file_picker {

namespace {

std::optional<engine::FileKind> kindNamed(const std::string& name) {
  if (name == "any") return engine::FileKind::any;
  if (name == "image") return engine::FileKind::image;
  if (name == "audio") return engine::FileKind::audio;
  return std::nullopt;
}

// The request a "pick" call asks for; nothing (and `why` set) when its
// arguments are not what the protocol says. Missing arguments take their
// defaults.
std::optional<PickRequest> requestOf(const engine::MethodCall& call, std::string& why) {
  // Null arguments count as no arguments, so every field keeps PickRequest's default; any other
  // value that is not a map is refused.
  if (!call.arguments.isNull() && call.arguments.getIf<engine::EncodableMap>() == nullptr) {
    why = "pick takes a map of arguments";
    return std::nullopt;
  }
  PickRequest request;
  // An absent or null key keeps the default, but a present value of the wrong type refuses the
  // whole call; for example, kind "video" gives the kind error.
  if (const engine::EncodableValue* kind = call.argument("kind"); kind && !kind->isNull()) {
    const auto* name = kind->getIf<std::string>();
    const auto known = name ? kindNamed(*name) : std::nullopt;
    if (!known) {
      why = "kind must be \"any\", \"image\" or \"audio\"";
      return std::nullopt;
    }
    request.kind = *known;
  }
  if (const engine::EncodableValue* title = call.argument("title"); title && !title->isNull()) {
    const auto* text = title->getIf<std::string>();
    if (text == nullptr) {
      why = "title must be text";
      return std::nullopt;
    }
    request.title = *text;
  }
  if (const engine::EncodableValue* multiple = call.argument("multiple"); multiple && !multiple->isNull()) {
    const auto* flag = multiple->getIf<bool>();
    if (flag == nullptr) {
      why = "multiple must be true or false";
      return std::nullopt;
    }
    request.multiple = *flag;
  }
  return request;
}

void answer(const engine::MethodResult& result, const PickResult& picked) {
  switch (picked.outcome) {
    case PickOutcome::chosen: {
      engine::EncodableList paths;
      for (const auto& path : picked.paths) paths.emplace_back(path);
      result.success(std::move(paths));
      return;
    }
    case PickOutcome::cancelled:
      result.success(engine::EncodableList{});
      return;
    case PickOutcome::unavailable:
      // An empty reason from the backend is replaced with a generic message, so the error always
      // carries text.
      result.error("unavailable", picked.reason.empty() ? "no file chooser can be shown" : picked.reason);
      return;
  }
}

}  // namespace

void registerFilePickerPlugin(engine::PluginRegistrar& registrar, std::unique_ptr<PickerBackend> backend) {
  plugin_common::addDialogPlugin(
      registrar, engine::kFilePickerChannel,
      {.method = "pick", .busyMessage = "a file chooser is already open", .read = requestOf, .answer = answer},
      std::move(backend));
}

}  // namespace file_picker
