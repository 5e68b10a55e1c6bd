// The process-wide HTTP transport of Windows. Until WinHTTP is behind the
// seam every exchange ends at once with a client error.
#include "engine/net/http_transport.h"

#include <atomic>

namespace engine {
namespace {

class UnavailableTransport final : public HttpTransport {
 public:
  TransferId start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) override {
    sink->onEnd(Error("HTTP is not available on this system", Error::Kind::client));
    (void)request;
    return ++last_;
  }
  void cancel(TransferId) override {}

 private:
  std::atomic<TransferId> last_{0};
};

}  // namespace

std::shared_ptr<HttpTransport> systemHttpTransport() {
  static const auto transport = std::make_shared<UnavailableTransport>();
  return transport;
}

}  // namespace engine
