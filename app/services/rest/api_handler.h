// ApiHandler: the one client of the service's REST API.
//
// A request goes to the base address followed by "<Module>/<Action>". Every
// parameter is sent as text; GET puts them in the query, POST sends them as a
// JSON object; uploads are multipart forms. The session's tokens go along as
// headers, taken afresh at every send. A 401 reply forces a token refresh
// and, when that worked, the request is sent once more.
//
// Replies must be JSON objects: a body that is not JSON fails with "Invalid
// response format", another JSON value with "Invalid API response format",
// an object whose `error` member is not null with "API error: <error>".
// Status codes other than 401 are not looked at; callers test `success`.
//
// Connection failures (and time-outs of POSTs and uploads) ask the shared
// offline prompt whether to repeat the whole request, unless the request is
// marked background; "Try again" there is the only way a request is sent
// again (the HTTP client never resends a POST itself), and an upload may ask
// first whether the service already has it (UploadOptions::beforeRepeat). A GET that runs out
// of its 30 seconds fails with a plain "Request timeout" and no prompt.
//
// Once the service has answered with its status and headers, nothing is
// repeated: a reply over kReplyLimit or an upload's reply that stalls for
// kUploadIdleLimit fails with the HTTP client's plain Error.
//
// Every failure reaches the caller through the returned future; the
// wrappers over this client keep that contract (docs/api-wrappers.md).
//
// An ApiHandler is a small value: its base address and the services it
// sends with (the HTTP client, the session, the offline gate). The root makes
// one for the run and provides it (AppScope); views read it
// (`read<ApiHandler>(context)`) and hand it to the wrappers, and objects
// outside the tree are handed a copy. A request keeps what it needs. The
// HTTP client and the offline gate are held weakly: a request waiting on
// either must not keep it alive (the client holds the request), and once
// the run's services are gone a request fails as unable to connect.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/net/http_headers.h"
#include "engine/value/value.h"
#include "services/network/offline_gate.h"
#include "services/rest/app_http.h"
#include "services/session/auth_state.h"

namespace quibs {

struct RequestOptions {
  // A map of texts, numbers, flags or nulls, in the order they are sent;
  // null (or a non-map) sends none.
  engine::Value params;
  bool isPost = false;
  // Connection failures fail at once, without the offline prompt.
  bool background = false;
};

struct UploadOptions {
  // The main file, read from disk (wins when both are given) ...
  std::optional<std::filesystem::path> file;
  // ... or from bytes named `fileName` ("file" when none).
  std::optional<std::string> fileBytes;
  std::optional<std::string> fileName;
  // Further files from disk under the field names at the same positions.
  std::optional<std::vector<std::filesystem::path>> extraFiles;
  std::optional<std::vector<std::string>> extraFileFields;
  // Asked after "Try again", before the upload is sent again: the reply to
  // take as the service's answer when the service already holds what was
  // sent, or none to send it again. Its failure fails the upload.
  std::function<engine::Future<std::optional<engine::Value>>()> beforeRepeat;
};

class ApiHandler {
 public:
  // JSON requests in all; uploads until the reply's status and headers.
  static constexpr auto kTimeout = std::chrono::seconds(30);
  // How long an upload's reply body may go without a byte arriving; a slow
  // reply that keeps moving is read to its end.
  static constexpr auto kUploadIdleLimit = std::chrono::minutes(2);
  // The most bytes a reply may have (replies are JSON objects).
  static constexpr std::int64_t kReplyLimit = std::int64_t(16) << 20;

  ApiHandler(const std::shared_ptr<AppHttp>& http, std::shared_ptr<AuthState> session,
             const std::shared_ptr<OfflineGate>& offline, std::string baseUrl)
      : baseUrl(std::move(baseUrl)), http_(http), session_(std::move(session)), offline_(offline) {}

  // Ends with "/".
  const std::string baseUrl;

  [[nodiscard]] engine::Future<engine::Value> request(std::string action, std::string module,
                                                      RequestOptions options = {}) const;
  // A multipart POST: `fields` (a map of texts, sent unchanged and in order),
  // then the main file under `fileField`, then the extra files.
  [[nodiscard]] engine::Future<engine::Value> multipartRequest(std::string action, std::string fileField,
                                                               std::string module, engine::Value fields,
                                                               UploadOptions options) const;

  // Parameters as the texts that are sent, keys and order kept.
  static std::vector<std::pair<std::string, std::string>> convertParams(const engine::Value& params);
  // null → "", true/false → "1"/"0", numbers in decimal, texts unchanged,
  // anything else in its text form.
  static std::string serializeValue(const engine::Value& value);
  // Content-Type (when `json`), User-Agent, X-Requested-With, and the
  // session's Authorization and X-Refresh-Token when held, in this order.
  static engine::HttpHeaders baseHeaders(const AuthState& session, bool json = true);

 private:
  std::weak_ptr<AppHttp> http_;
  std::shared_ptr<AuthState> session_;
  std::weak_ptr<OfflineGate> offline_;
};

}  // namespace quibs
