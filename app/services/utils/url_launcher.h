// launchUrl: opens an address with the system's own application for it
// (the browser, the messaging app), outside the app.
//
//   unawaited(launchUrl(AppConfig::termsUrl()));
//
// Only an address that parses is passed on: a scheme (a letter, then
// letters, digits, "+", "-" or "."), a ":" and at least one character
// after it, with no white space or control character anywhere. Anything
// else answers false without asking the system. Never fails: the answer is
// whether the system took the request (engine::openUrl).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/async/future.h"

namespace quibs {

[[nodiscard]] bool isLaunchableUrl(std::string_view url);

[[nodiscard]] engine::Future<bool> launchUrl(std::string url);

// Tests: what launchUrl hands a launchable address to instead of the
// system (empty: the system again).
using UrlOpener = std::function<engine::Future<bool>(std::string url)>;
void setUrlOpenerForTesting(UrlOpener opener);

}  // namespace quibs
