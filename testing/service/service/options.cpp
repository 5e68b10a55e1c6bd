/*
 * Turns the command-line words into Options. testOptions supplies the test defaults and usage
 * supplies the help text. parseOptions walks the arguments once and returns either the options or
 * a message with the exit code to end with.
 */
#include "service/options.h"

#include <algorithm>

#include "util/text.h"

namespace quibs_service {

Options testOptions() {
  Options options;
  options.testMode = true;
  options.moderation = "manual";
  // Long enough that a request never races an expiry, short enough that the
  // app's 600-second margin makes it refresh after one minute.
  options.accessTtl = 660;
  options.refreshTtl = 1800;
  return options;
}

std::string usage() {
  return "usage: quibs-service [--port N] [--seed N] [--test] [--data DIR]\n"
         "                     [--update none|store|direct] [--update-version V] [--update-url-base URL]\n"
         "                     [--moderation auto|manual] [--access-ttl S] [--refresh-ttl S] [--https] [--verbose]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  Options options;
  // The search runs before the loop, so even an option placed before --test overrides the test
  // defaults.
  if (std::find(args.begin(), args.end(), "--test") != args.end()) options = testOptions();
  // Every error ends with exit code 2, with the usage text after the message.
  auto fail = [](const std::string& text) { return ParsedOptions{std::nullopt, text + "\n" + usage(), 2}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--test") continue;
    if (arg == "--verbose" || arg == "--https") {
      (arg == "--verbose" ? options.verbose : options.https) = true;
      continue;
    }
    // Help ends the parse at once with exit code 0, even if later arguments are wrong.
    if (arg == "--help" || arg == "-h") return {std::nullopt, usage(), 0};
    if (i + 1 >= args.size()) return fail("missing value after " + arg);
    // Every remaining option takes the next word as its value and consumes it.
    const std::string& value = args[++i];
    // The value is parsed for every option, but only the numeric options look at the result.
    auto number = parseInt(value);
    if (arg == "--port") {
      // Port 0 is accepted and means any free port.
      if (!number || *number < 0 || *number > 65535) return fail("bad port: " + value);
      options.port = static_cast<int>(*number);
    } else if (arg == "--seed") {
      if (!number || *number < 0) return fail("bad seed: " + value);
      options.seed = static_cast<uint64_t>(*number);
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--update") {
      if (value != "none" && value != "store" && value != "direct") return fail("bad update mode: " + value);
      options.updateMode = value;
    } else if (arg == "--update-version") {
      options.updateVersion = value;
    } else if (arg == "--update-url-base") {
      // A trailing slash is added unless the value is empty or already ends in one, so an empty
      // value stays empty.
      options.updateUrlBase = value.empty() || value.back() == '/' ? value : value + "/";
    } else if (arg == "--moderation") {
      if (value != "auto" && value != "manual") return fail("bad moderation: " + value);
      options.moderation = value;
    } else if (arg == "--access-ttl" || arg == "--refresh-ttl") {
      // A lifetime must be at least one second.
      if (!number || *number < 1) return fail("bad lifetime: " + value);
      (arg == "--access-ttl" ? options.accessTtl : options.refreshTtl) = *number;
    } else {
      return fail("unknown option: " + arg);
    }
  }
  return {options, "", 0};
}

}  // namespace quibs_service
