// AppUpdate: a newer version of the app that the service offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/value/value.h"

namespace quibs {

struct AppUpdate {
  // The offered version, never empty.
  std::string version;
  // How it is delivered: "store" when the service names none; "direct" is an
  // installer the app may fetch itself.
  std::string channel;
  // The installer or the page to open; always starts with "https://".
  std::string url;
  // The installer's SHA-256 digest in hex, any letter case; may be empty.
  std::string sha256;
  // The installer's size in bytes; 0 when not given.
  std::int64_t size = 0;
  // Release notes; may be empty.
  std::string notes;

  // Reads the App/Version reply itself (not its `data`): an offer when
  // `update_available` is exactly true, `version` is not empty and `url`
  // starts with "https://"; otherwise none. Fails (format Error) when `size`
  // is given but not a number.
  [[nodiscard]] static std::optional<AppUpdate> fromResponse(const engine::Value& reply);

  // Delivered as an installer (channel "direct").
  [[nodiscard]] bool isDirect() const { return channel == "direct"; }
  // An installer the app may fetch and verify itself: direct, with a digest.
  [[nodiscard]] bool canDownloadInApp() const { return isDirect() && !sha256.empty(); }
  // The size in binary units: "512 B", "1.5 KB", "150 KB", "50.0 MB",
  // "2048 GB" (one decimal below 100 of a unit above bytes, none from 100
  // on); empty when the size is below 1.
  [[nodiscard]] std::string sizeLabel() const;

  friend bool operator==(const AppUpdate&, const AppUpdate&) = default;
};

}  // namespace quibs
