// The process-wide HTTP transport of Linux: libcurl.
#include "engine/net/http_transport.h"
#include "net/linux/curl_transport.h"

namespace engine {

std::shared_ptr<HttpTransport> systemHttpTransport() {
  static const std::shared_ptr<HttpTransport> transport = std::make_shared<net::CurlTransport>();
  return transport;
}

}  // namespace engine
