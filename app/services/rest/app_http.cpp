#include "services/rest/app_http.h"

#include "engine/async/event_loop.h"

namespace quibs {
namespace {

struct ClientSlot {
  std::unique_ptr<engine::HttpClient> client;
  // The loop the client belongs to; a client is only good on its own loop.
  std::weak_ptr<void> loopAlive;
  engine::EventLoop* loop = nullptr;
  std::shared_ptr<engine::HttpTransport> transport;
};

ClientSlot& slot() {
  static ClientSlot s;
  return s;
}

}  // namespace

engine::HttpClient& appHttpClient() {
  auto& s = slot();
  auto& loop = engine::EventLoop::current();
  if (!s.client || s.loop != &loop || s.loopAlive.expired()) {
    s.client = std::make_unique<engine::HttpClient>(appHttpTransport());
    s.loop = &loop;
    s.loopAlive = loop.aliveToken();
  }
  return *s.client;
}

std::shared_ptr<engine::HttpTransport> appHttpTransport() {
  return slot().transport ? slot().transport : engine::systemHttpTransport();
}

void setHttpTransportForTesting(std::shared_ptr<engine::HttpTransport> transport) {
  auto& s = slot();
  s.transport = std::move(transport);
  s.client.reset();
}

}  // namespace quibs
