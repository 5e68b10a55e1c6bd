// AppHttp: the HTTP client every request of the app goes through, on one
// transport: the system's in the app, a fake or loopback one in tests. The
// root makes one for the run and hands it to the session and the REST
// client (ApiHandler); nothing else sends requests to the service.
//
// A client belongs to the UI loop it was made on: client() makes one on
// first use and again when the loop it was made on has gone.
#pragma once

#include <memory>

#include "engine/net/http_client.h"
#include "engine/net/http_transport.h"

namespace quibs {

class AppHttp {
 public:
  explicit AppHttp(std::shared_ptr<engine::HttpTransport> transport = engine::systemHttpTransport());

  engine::HttpClient& client();
  const std::shared_ptr<engine::HttpTransport>& transport() const { return transport_; }

 private:
  std::shared_ptr<engine::HttpTransport> transport_;
  std::unique_ptr<engine::HttpClient> client_;
  // The loop the client belongs to.
  std::weak_ptr<void> loopAlive_;
  engine::EventLoop* loop_ = nullptr;
};

}  // namespace quibs
