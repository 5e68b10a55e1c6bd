// engine::HttpDownload: a reply body streamed into a file.
//
// The body is written to "<target>.part" beside the target and renamed to the
// target once it is complete, so the target never holds a partial file. On
// failure or cancellation the partial file is removed before result()
// completes. A reply whose status is not 2xx writes nothing: the transfer
// stops after the headers and result() reports the status. A body longer
// than the request's maxBodyBytes (pass the size an offer states) fails and
// leaves nothing behind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/async/future.h"
#include "engine/export.h"
#include "engine/net/http_headers.h"

namespace engine {

struct DownloadProgress {
  std::int64_t received = 0;
  // The reply's Content-Length, when it gave one.
  std::optional<std::int64_t> total;
};

struct HttpDownloadResult {
  int status = 0;
  HttpHeaders headers;
  // Bytes written to the target (0 when the status is not 2xx).
  std::int64_t size = 0;

  // Whether the target now holds the whole body.
  bool saved() const noexcept { return status >= 200 && status < 300; }
};

class ENGINE_API HttpDownload {
 public:
  // An empty handle; valid() is false.
  HttpDownload() = default;

  bool valid() const noexcept { return state_ != nullptr; }
  // Completes with the reply's status once the file is in place; fails with
  // an Error as HttpClient::send does, with a plain Error when the file
  // cannot be written, and with "Download cancelled" after cancel().
  [[nodiscard]] Future<HttpDownloadResult> result() const;
  // Loop thread. Stops the transfer and removes the partial file; no
  // progress is reported afterwards. No effect once the transfer has ended.
  void cancel();

  struct State;

 private:
  friend class HttpClient;
  explicit HttpDownload(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
