// The program's settings, from its command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quibs_service {

struct Options {
  int port = 0;  // 0: any free port
  uint64_t seed = 1;
  bool testMode = false;            // every sign-in code "123456", short token lifetimes, manual moderation
  std::string dataDir;              // empty: nothing is kept after the program ends
  std::string updateMode = "none";  // none, store, direct
  std::string updateVersion = "1.1.0";
  std::string updateUrlBase;        // empty: this service's own address
  std::string moderation = "auto";  // auto: approve after approveAfterSeconds; manual: control endpoint only
  int approveAfterSeconds = 8;
  int64_t accessTtl = 3600;
  int64_t refreshTtl = 30 * 24 * 3600;
  size_t maxUploadBytes = 32u << 20;  // the whole request
  size_t maxAudioBytes = 24u << 20;
  size_t maxImageBytes = 6u << 20;
  size_t maxFiles = 4;
  bool verbose = false;
  // HTTPS with a self-signed certificate made at start (written as PEM to
  // certificate.pem in the data folder, for clients to trust).
  bool https = false;
};

struct ParsedOptions {
  std::optional<Options> options;  // nothing: print `message` and end
  std::string message;
  int exitCode = 0;
};

// Reads `--port N`, `--seed N`, `--test`, `--data DIR`, `--update MODE`,
// `--update-version V`, `--update-url-base URL`, `--moderation auto|manual`,
// `--access-ttl S`, `--refresh-ttl S`, `--https`, `--verbose`, `--help`. `--test` sets
// the test defaults first, so later options still override them.
[[nodiscard]] ParsedOptions parseOptions(const std::vector<std::string>& args);
[[nodiscard]] Options testOptions();
[[nodiscard]] std::string usage();

}  // namespace quibs_service
