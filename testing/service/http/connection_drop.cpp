/*
 * Finds the process's own TCP connections by walking /proc/self/fd and asking each descriptor for
 * its local and peer addresses, then shuts down the ones that match. It never closes a descriptor,
 * so the server that owns it still closes it itself.
 */
#include "http/connection_drop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>

namespace quibs_service {

namespace {

// Only IPv4 and IPv6 addresses can match; an empty host matches any address, and a given host must
// equal inet_ntop's text exactly.
bool endMatches(const sockaddr_storage& address, const std::string& host, int port) {
  char text[INET6_ADDRSTRLEN] = {};
  int actualPort = -1;
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    actualPort = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    actualPort = ntohs(v6.sin6_port);
  } else {
    return false;
  }
  return actualPort == port && (host.empty() || host == text);
}

// Calls `visit(fd, peer)` for each connected socket whose local end is on
// `localPort`; stops when it answers true.
template <class Visit>
void forEachConnection(int localPort, Visit visit) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    // A descriptor that is not a socket, or has no peer, fails getpeername below and is skipped.
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_storage peer{}, local{};
    socklen_t peerSize = sizeof peer, localSize = sizeof local;
    // Listening and unconnected sockets have no peer, so they are never visited.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (endMatches(local, "", localPort) && visit(fd, peer)) return;
  }
}

}  // namespace

bool dropConnection(const std::string& remoteAddr, int remotePort, int localPort) {
  bool found = false;
  forEachConnection(localPort, [&](int fd, const sockaddr_storage& peer) {
    if (!endMatches(peer, remoteAddr, remotePort)) return false;
    // Shutdown rather than close: the descriptor stays open and owned by the server thread.
    shutdown(fd, SHUT_RDWR);
    found = true;
    // Stops at the first match, so only one connection is dropped.
    return true;
  });
  return found;
}

void dropAllConnections(int localPort) {
  forEachConnection(localPort, [](int fd, const sockaddr_storage&) {
    shutdown(fd, SHUT_RDWR);
    // Answering false keeps the walk going over every connection on the port.
    return false;
  });
}

}  // namespace quibs_service
