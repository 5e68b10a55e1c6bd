// ReplySink: collects a whole reply on the transport's thread and completes
// HttpClient::send's future on the loop. A body over its limit stops the
// exchange and is dropped.
#pragma once

#include <optional>

#include "engine/async/future.h"
#include "engine/net/http_reply.h"
#include "net/body_limit.h"
#include "net/client_sink.h"

namespace engine::net {

class ReplySink final : public ClientSink {
 public:
  // Loop thread.
  ReplySink(TaskPoster poster, BodyLimit limit);
  Future<HttpReply> future() const { return completer_->future(); }

  // HttpResponseSink:
  SinkAnswer onHead(int status, HttpHeaders headers) override;
  SinkAnswer onBody(std::string_view bytes) override;
  void onEnd(std::optional<Error> failure) override;

 private:
  // Only the loop may complete or release it; onEnd hands it over whole.
  std::optional<Completer<HttpReply>> completer_;
  HttpReply reply_;
  BodyLimit limit_;
  std::optional<Error> failure_;  // this sink's own: the body's limit
};

}  // namespace engine::net
