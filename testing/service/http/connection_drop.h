// Closing a request's connection from inside its handler, so the client
// gets no answer at all (cpp-httplib does not hand handlers the socket).
#pragma once

#include <string>

namespace quibs_service {

// Shuts down the TCP connection whose local and remote ends are these;
// answers whether one was found. The socket stays open (the server closes
// it), so no descriptor can be reused under the server's feet.
bool dropConnection(const std::string& remoteAddr, int remotePort, int localPort);

// Shuts down every accepted connection on `localPort`, so server threads
// waiting on idle keep-alive connections end at once (the listening socket,
// which has no peer, is left alone).
void dropAllConnections(int localPort);

}  // namespace quibs_service
