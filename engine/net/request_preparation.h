// Turning an HttpRequest into the bytes and settings a transport sends.
#pragma once

#include "engine/net/http_request.h"
#include "engine/net/http_transport.h"

namespace engine::net {

// Checks the address, headers, time and body limits (client Errors), encodes the
// query and the body, and opens upload files (a plain Error when one cannot
// be read). GET follows redirects; POST does not.
OutgoingRequest prepareRequest(HttpRequest request);

}  // namespace engine::net
