// The process-wide HTTP transport of Linux: libcurl.
#include <cstdlib>

#include "engine/net/http_transport.h"
#include "engine/net/trusting_transport.h"
#include "net/linux/curl_transport.h"

namespace engine {

// The transport is never destroyed. A request still running at exit holds a
// reference to it (through its client) in a continuation that the worker
// drops once it cannot hand the reply to a loop that is gone; were that the
// last reference, the worker would destroy the transport and join itself.
// At exit the worker is stopped and joined from the exiting thread instead.
//
// The worker opens libcurl (and with it the TLS library, whose own exit
// handler frees its state); the worker is stopped again from a handler
// registered after that one, so it has stopped before the TLS library goes.
// The first handler stops it when it exits before libcurl was opened.
std::shared_ptr<HttpTransport> systemHttpTransport() {
  static std::shared_ptr<net::CurlTransport>* const transport = [] {
    auto stop = [] { (*transport)->shutdown(); };
    auto* held =
        new std::shared_ptr<net::CurlTransport>(std::make_shared<net::CurlTransport>([stop] { std::atexit(stop); }));
    std::atexit(stop);
    return held;
  }();
  return *transport;
}

std::shared_ptr<HttpTransport> httpTransportTrustingForTesting(const std::filesystem::path& certificates) {
  return std::make_shared<net::CurlTransport>(std::function<void()>(), certificates.string());
}

}  // namespace engine
