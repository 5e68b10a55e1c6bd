// The process-wide HTTP transport of Windows: WinHTTP.
#include "engine/error.h"
#include "engine/net/http_transport.h"
#include "engine/net/trusting_transport.h"
#include "net/windows/winhttp_transport.h"

namespace engine {

// Never destroyed: exchanges still running at exit hold their own
// references, and Windows ends their threads with the process.
std::shared_ptr<HttpTransport> systemHttpTransport() {
  static auto* const transport = new std::shared_ptr<net::WinHttpTransport>(std::make_shared<net::WinHttpTransport>());
  return *transport;
}

std::shared_ptr<HttpTransport> httpTransportTrustingForTesting(const std::filesystem::path&) {
  throw Error("A transport trusting a certificate file exists on Linux only; Windows trusts its certificate store");
}

}  // namespace engine
