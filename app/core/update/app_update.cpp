#include "core/update/app_update.h"

#include "engine/error.h"
#include "engine/value/readers.h"

namespace quibs {

std::optional<AppUpdate> AppUpdate::fromResponse(const engine::Value& reply) {
  if (!engine::isTrue(reply["update_available"])) return std::nullopt;
  AppUpdate update;
  update.version = engine::textOrEmpty(reply["version"]);
  update.url = engine::textOrEmpty(reply["url"]);
  if (update.version.empty() || !update.url.starts_with("https://")) return std::nullopt;

  const engine::Value& channel = reply["channel"];
  update.channel = channel.isNull() ? "store" : channel.toText();
  update.sha256 = engine::textOrEmpty(reply["sha256"]);
  const engine::Value& size = reply["size"];
  if (!size.isNull() && !size.isNumber()) {
    throw engine::Error("Update size is not a number", engine::Error::Kind::format);
  }
  update.size = engine::intOr(size, 0);
  update.notes = engine::textOrEmpty(reply["notes"]);
  return update;
}

}  // namespace quibs
