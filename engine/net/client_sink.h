// ClientSink: what HttpClient's sinks share: the loop to post results to and
// the cancellation flag, which any thread may set.
#pragma once

#include <atomic>
#include <utility>

#include "engine/async/event_loop.h"
#include "engine/net/http_transport.h"

namespace engine::net {

class ClientSink : public HttpResponseSink {
 public:
  explicit ClientSink(TaskPoster poster) : poster_(std::move(poster)) {}

  // The exchange ends as cancelled, however it would have ended otherwise.
  void requestCancel() noexcept { cancelled_.store(true); }

 protected:
  bool cancelled() const noexcept { return cancelled_.load(); }
  // A refused post means the loop is gone, and with it whoever waited.
  void post(Task task) const { (void)poster_.post(std::move(task)); }

 private:
  TaskPoster poster_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace engine::net
