// engine::HttpClient: HTTP(S) requests whose results arrive on the UI loop.
//
// A client belongs to the loop of the thread that made it: call it from that
// thread only; its futures complete there (the transport's worker posts the
// results). Non-2xx statuses are replies, not failures. Failures are Errors
// with a kind:
//   socket  - the host cannot be reached: name lookup, refused, reset, or
//             the connection died after a POST went out (never resent);
//   client  - a protocol or TLS fault, a bad address or header;
//   timeout - the request's time limit ran out, or nothing arrived for its
//             idle limit before the reply's status and headers;
//   plain   - a local file that cannot be read or written, a cancellation,
//             a reply body over its bound or stalled past its idle limit
//             (the server has answered: repeating the request would repeat
//             whatever it did).
// Destroying a client leaves its requests running; close() stops them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/async/future.h"
#include "engine/export.h"
#include "engine/net/http_download.h"
#include "engine/net/http_reply.h"
#include "engine/net/http_request.h"
#include "engine/net/http_transport.h"

namespace engine {

class ENGINE_API HttpClient {
 public:
  // The reply body bounds when a request states none (maxBodyBytes): a
  // reply held in memory, and a file.
  static constexpr std::int64_t kReplyBodyLimit = std::int64_t(64) << 20;
  static constexpr std::int64_t kDownloadBodyLimit = std::int64_t(1) << 30;

  // On systemHttpTransport().
  HttpClient();
  explicit HttpClient(std::shared_ptr<HttpTransport> transport);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Sends `request` and completes with the whole reply. A request that
  // cannot be sent (bad address or header, an upload file that cannot be
  // read) fails before anything goes out.
  [[nodiscard]] Future<HttpReply> send(HttpRequest request);

  // Streams the reply body into `target` (see HttpDownload). `onProgress`
  // runs on the loop after data arrived, coalesced: at most one report is
  // queued at a time, and the last one before result() completes counts
  // every byte.
  [[nodiscard]] HttpDownload download(HttpRequest request, std::filesystem::path target,
                                      std::function<void(const DownloadProgress&)> onProgress = {});

  // Stops every request and download of this client still running; they
  // fail with "Request cancelled" / "Download cancelled". The client stays
  // usable.
  void close();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
