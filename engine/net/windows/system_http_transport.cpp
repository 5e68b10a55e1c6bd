// The process-wide HTTP transport of Windows: WinHTTP.
#include "engine/net/http_transport.h"
#include "net/windows/winhttp_transport.h"

namespace engine {

// Never destroyed: exchanges still running at exit hold their own
// references, and Windows ends their threads with the process.
std::shared_ptr<HttpTransport> systemHttpTransport() {
  static auto* const transport = new std::shared_ptr<net::WinHttpTransport>(std::make_shared<net::WinHttpTransport>());
  return *transport;
}

}  // namespace engine
