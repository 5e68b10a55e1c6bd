// What the service checks of a request before it reads the body, and how it
// reads a body within the size limit.
//
// cpp-httplib reads a body of a declared length over its limit to the end
// (or until the client stops) before it refuses it, takes a Content-Length
// that is not a number for 0, and reads a chunked body without any limit;
// and it answers a Range header itself, once per range asked for. The gate
// refuses an unusable declared length from the header alone and takes the
// ranges out of the library's hands (the file routes serve one themselves,
// http/byte_range.h).
#pragma once

#include <cstddef>
#include <optional>

#include <httplib.h>

#include "http/call.h"

namespace quibs_service {

// 400 for a Content-Length that is not a whole number, 413 for one over
// `limit`; nothing when the request may go on.
[[nodiscard]] std::optional<Reply> checkDeclaredLength(const httplib::Request& request, std::size_t limit);

// Installs the checks as the server's pre-routing handler.
void addRequestGate(httplib::Server& server, std::size_t limit);

// A handler that reads the body (plain or a multipart form, any transfer
// coding) into a copy of the request and passes that to `handler`; a body
// over `limit` gets 413 and the connection is closed.
[[nodiscard]] httplib::Server::HandlerWithContentReader readingBodyWithin(std::size_t limit,
                                                                          httplib::Server::Handler handler);

}  // namespace quibs_service
