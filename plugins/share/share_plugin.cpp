/*
 * Validates a "share" call's arguments into a ShareContent and maps the dialog's outcome to the
 * channel's answer, handing both to the common dialog plug-in through addDialogPlugin. contentOf
 * checks the argument map and reads text and subject through optionalText. It turns each file
 * entry into a SharedItem through itemOf, which requires an absolute path naming an existing
 * regular file and fills a missing media type from the file name. Any failure stops reading and
 * leaves its reason in `why`.
 */
#include "share_plugin_impl.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "dialog_plugin.h"
#include "engine/platform/share_sheet.h"

namespace share {

namespace {

// The text argument `name`: empty when absent or null; false when it is
// something other than text.
bool optionalText(const engine::EncodableValue* value, std::string& text) {
  if (value == nullptr || value->isNull()) return true;
  const auto* string = value->getIf<std::string>();
  if (string == nullptr) return false;
  text = *string;
  return true;
}

std::optional<SharedItem> itemOf(const engine::EncodableValue& value, std::string& why) {
  const auto* map = value.getIf<engine::EncodableMap>();
  const engine::EncodableValue* path = map ? map->find("path") : nullptr;
  const auto* text = path ? path->getIf<std::string>() : nullptr;
  // Only a leading slash is checked here; existence is checked after the media type, so a non-text
  // mimeType is reported before a missing file.
  if (text == nullptr || text->empty() || text->front() != '/') {
    why = "each file needs an absolute path";
    return std::nullopt;
  }
  SharedItem item{.path = *text};
  if (!optionalText(map->find("mimeType"), item.mimeType)) {
    why = "a file's mimeType must be text";
    return std::nullopt;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(item.path, error)) {
    why = "no file at " + item.path;
    return std::nullopt;
  }
  // An empty or absent mimeType falls back to the extension, so "Photo.JPG" becomes "image/jpeg".
  if (item.mimeType.empty()) item.mimeType = mimeTypeOfName(item.path);
  return item;
}

// What a "share" call asks to share; nothing (and `why` set) when its
// arguments are not what the protocol says or there is nothing to share.
std::optional<ShareContent> contentOf(const engine::MethodCall& call, std::string& why) {
  if (call.arguments.getIf<engine::EncodableMap>() == nullptr) {
    why = "share takes a map of arguments";
    return std::nullopt;
  }
  ShareContent content;
  if (!optionalText(call.argument("text"), content.text) || !optionalText(call.argument("subject"), content.subject)) {
    why = "text and subject must be text";
    return std::nullopt;
  }
  if (const engine::EncodableValue* files = call.argument("files"); files && !files->isNull()) {
    const auto* list = files->getIf<engine::EncodableList>();
    if (list == nullptr) {
      why = "files must be a list";
      return std::nullopt;
    }
    // The first bad file rejects the whole call, and the good files read before it are dropped
    // with it.
    for (const auto& value : *list) {
      auto item = itemOf(value, why);
      if (!item) return std::nullopt;
      content.files.push_back(std::move(*item));
    }
  }
  // A subject alone is not enough to share.
  if (content.text.empty() && content.files.empty()) {
    why = "nothing to share: no text and no files";
    return std::nullopt;
  }
  return content;
}

const char* answerOf(ShareOutcome outcome) {
  switch (outcome) {
    case ShareOutcome::done:
      return "done";
    case ShareOutcome::dismissed:
      return "dismissed";
    case ShareOutcome::unavailable:
      // unavailable falls through to the return below, which also covers values outside the enum.
      break;
  }
  return "unavailable";
}

}  // namespace

void registerSharePlugin(engine::PluginRegistrar& registrar, std::unique_ptr<ShareBackend> backend) {
  plugin_common::addDialogPlugin(
      registrar, engine::kShareChannel,
      {.method = "share",
       .busyMessage = "a share dialog is already open",
       .read = contentOf,
       .answer = [](const engine::MethodResult& result, ShareOutcome outcome) { result.success(answerOf(outcome)); }},
      std::move(backend));
}

}  // namespace share
