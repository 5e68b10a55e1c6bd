// launchUrl: opens an address with the system's own application for it
// (the browser, the messaging app), outside the app.
//
//   unawaited(launchUrl(AppConfig::termsUrl(), read<SystemOpeners>(context).openUrl));
//
// Only an address that parses is passed on to `open` (the system's opener,
// or a test's stand-in): a scheme (a letter, then
// letters, digits, "+", "-" or "."), a ":" and at least one character
// after it, with no white space or control character anywhere. Anything
// else answers false without asking the system. Never fails: the answer is
// whether the system took the request.
#pragma once

#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "services/utils/system_openers.h"

namespace quibs {

[[nodiscard]] bool isLaunchableUrl(std::string_view url);

[[nodiscard]] engine::Future<bool> launchUrl(std::string url, const UrlOpener& open);

}  // namespace quibs
