// The HTTP client every request of the app goes through.
//
// One client per UI loop, made on first use on the system's transport. Tests
// put a fake transport in its place before they make requests.
#pragma once

#include <memory>

#include "engine/net/http_client.h"
#include "engine/net/http_transport.h"

namespace quibs {

engine::HttpClient& appHttpClient();
// The transport under the app's clients, for a request that needs a client
// of its own (one it can close on its own time limit).
std::shared_ptr<engine::HttpTransport> appHttpTransport();

// Replaces the transport of the clients made from now on (null: the system's)
// and drops the current client.
void setHttpTransportForTesting(std::shared_ptr<engine::HttpTransport> transport);

}  // namespace quibs
