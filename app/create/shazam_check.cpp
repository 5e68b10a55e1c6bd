/*
 * Wraps one method-channel call to the native recogniser as a future that always ends in a match
 * or none. A missing messenger, a reply that is not a map, an empty title, a timeout or any thrown
 * error all give nullopt.
 */
#include "create/shazam_check.h"

#include <utility>

#include "engine/channels/app_messenger.h"
#include "engine/channels/encodable_value.h"
#include "engine/channels/method_channel.h"

namespace quibs {
namespace {

std::string textOf(const engine::EncodableMap& reply, const char* key) {
  // A missing key or a value that is not a string, such as a null artist, reads as empty.
  const engine::EncodableValue* value = reply.find(engine::EncodableValue(key));
  if (value == nullptr) return {};
  const auto* text = value->getIf<std::string>();
  return text != nullptr ? *text : std::string();
}

}  // namespace

std::string ShazamMatch::label() const {
  if (artist.empty()) return title;
  if (title.empty()) return artist;
  return artist + " — " + title;
}

engine::Future<std::optional<ShazamMatch>> ShazamCheck::matchFile(std::string path) {
  std::shared_ptr<engine::BinaryMessenger> messenger = engine::appMessenger();
  // Without an app messenger there is no channel to ask, so the call ends at once with no match.
  if (!messenger) co_return std::nullopt;
  try {
    const engine::MethodChannel channel(std::move(messenger), kShazamChannel);
    auto asking =
        channel.invokeMethod("matchFile", engine::EncodableMap{{"path", std::move(path)}}).timeout(kShazamTimeout);
    const engine::EncodableValue reply = co_await asking;
    const auto* map = reply.getIf<engine::EncodableMap>();
    if (map == nullptr) co_return std::nullopt;
    std::string title = textOf(*map, "title");
    if (title.empty()) co_return std::nullopt;
    co_return ShazamMatch{.title = std::move(title), .artist = textOf(*map, "artist")};
  } catch (...) {
    co_return std::nullopt;
  }
}

}  // namespace quibs
