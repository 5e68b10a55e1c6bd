/*
 * Keeps one HTTP client over the shared transport for the current event loop, and makes a new one
 * when the loop changes or has gone away.
 */
#include "services/rest/app_http.h"

#include <utility>

#include "engine/async/event_loop.h"

namespace quibs {

AppHttp::AppHttp(std::shared_ptr<engine::HttpTransport> transport) : transport_(std::move(transport)) {}

engine::HttpClient& AppHttp::client() {
  auto& loop = engine::EventLoop::current();
  if (!client_ || loop_ != &loop || loopAlive_.expired()) {
    client_ = std::make_unique<engine::HttpClient>(transport_);
    loop_ = &loop;
    loopAlive_ = loop.aliveToken();
  }
  return *client_;
}

}  // namespace quibs
