/*
 * Turns the service's version reply into an offer and renders the offer's byte count for display.
 * fromResponse reads each field through the engine readers and refuses a reply with no version or
 * a non-https address, while sizeLabel formats the stored size.
 */
#include "update/app_update.h"

#include <array>
#include <cmath>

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
  // A null channel means the service named none; any other value is taken as its text.
  update.channel = channel.isNull() ? "store" : channel.toText();
  update.sha256 = engine::textOrEmpty(reply["sha256"]);
  const engine::Value& size = reply["size"];
  // An absent size reads as 0 below; only a present size that is not a number fails.
  if (!size.isNull() && !size.isNumber()) {
    throw engine::Error("Update size is not a number", engine::Error::Kind::format);
  }
  update.size = engine::intOr(size, 0);
  update.notes = engine::textOrEmpty(reply["notes"]);
  return update;
}

std::string AppUpdate::sizeLabel() const {
  if (size < 1) return {};
  static constexpr std::array<const char*, 4> kUnits{"B", "KB", "MB", "GB"};
  double number = static_cast<double>(size);
  std::size_t unit = 0;
  // Divides by 1024 until below 1024 or at GB: 1536 bytes gives 1.5 KB, while 2048 GB stays in GB.
  while (number >= 1024 && unit < kUnits.size() - 1) {
    number /= 1024;
    ++unit;
  }
  // Written by hand rather than with printf, whose decimal point follows the
  // C locale.
  std::string digits;
  if (unit == 0 || number >= 100) {
    digits = std::to_string(std::llround(number));
  } else {
    // Rounds to tenths first: 1.54 KB gives 15 tenths, printed as 1.5.
    const long long tenths = std::llround(number * 10);
    digits = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  }
  return digits + " " + kUnits[unit];
}

}  // namespace quibs
