// HttpDownload::State: the loop's side of one download. Only the loop
// thread reads or changes it; the sink holds it only to hand it back in its
// final post.
#pragma once

#include <functional>
#include <memory>

#include "engine/net/http_download.h"
#include "engine/net/http_transport.h"
#include "net/client_sink.h"

namespace engine {

struct HttpDownload::State {
  Completer<HttpDownloadResult> completer;
  std::function<void(const DownloadProgress&)> onProgress;
  // result() has been decided on the loop.
  bool ended = false;
  bool cancelRequested = false;
  std::weak_ptr<net::ClientSink> sink;
  std::shared_ptr<HttpTransport> transport;
  TransferId id = 0;
};

}  // namespace engine
