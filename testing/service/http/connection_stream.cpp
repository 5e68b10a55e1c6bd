/*
 * Serves httplib's Stream interface over a raw socket, using poll for time-outs and a 4096-byte
 * read-ahead buffer. A thread-local pointer ties the stream served on the current thread to
 * closeAfterReply, which handlers call without holding the stream; the serving loop then reads
 * closing(). close() half-closes, drains late bytes for up to two seconds, and only then closes
 * the descriptor.
 */
#include "http/connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quibs_service {

namespace {

void describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  // For any other family the text stays empty and the port is left unchanged.
  ip = text;
}

// The destructor clears this only while it still points at that stream, so a newer stream on the
// same thread keeps its mark.
thread_local ConnectionStream* servedHere = nullptr;

// How long a closing connection's late bytes are read and dropped.
constexpr std::chrono::seconds kLingerTime{2};

}  // namespace

void ConnectionStream::serveOnThisThread() { servedHere = this; }

ConnectionStream::~ConnectionStream() {
  if (servedHere == this) servedHere = nullptr;
}

void ConnectionStream::closeAfterReply() {
  // On a thread with no registered stream this does nothing.
  if (servedHere != nullptr) servedHere->closing_ = true;
}

void ConnectionStream::close() {
  ::shutdown(socket_, SHUT_WR);
  const auto until = std::chrono::steady_clock::now() + kLingerTime;
  char scratch[16384];
  // Ends at the deadline, at end of stream (recv 0) or on a read error; each turn polls with the
  // time left, which reaches zero rather than going negative.
  while (
      ready(POLLIN, std::chrono::duration_cast<std::chrono::microseconds>(until - std::chrono::steady_clock::now())) &&
      ::recv(socket_, scratch, sizeof scratch, 0) > 0) {
  }
  ::close(socket_);
}

bool ConnectionStream::ready(short events, std::chrono::microseconds timeout) const {
  pollfd watch{socket_, events, 0};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Rounding up makes a sub-millisecond remainder wait 1 ms instead of spinning with zero; a
    // past deadline becomes 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int found = ::poll(&watch, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    // A signal restarts the poll with the time left; a time-out or any other error answers false.
    if (found >= 0 || errno != EINTR) return found > 0;
  }
}

bool ConnectionStream::waitForRequest(std::chrono::microseconds idle) const {
  // Bytes already buffered count as the start of the next request without polling.
  return bufferStart_ < bufferEnd_ || ready(POLLIN, idle);
}

bool ConnectionStream::is_readable() const { return bufferStart_ < bufferEnd_ || ready(POLLIN, readTimeout_); }

bool ConnectionStream::is_writable() const { return ready(POLLOUT, writeTimeout_); }

ssize_t ConnectionStream::read(char* data, size_t size) {
  if (bufferStart_ == bufferEnd_) {
    // A time-out answers -1; a peer that closed (0) or a failed recv passes its result through.
    if (!ready(POLLIN, readTimeout_)) return -1;
    ssize_t got = 0;
    do {
      got = ::recv(socket_, buffer_, sizeof buffer_, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return got;
    bufferStart_ = 0;
    bufferEnd_ = static_cast<std::size_t>(got);
  }
  // Reads are served from the buffer, so the library's byte-at-a-time head reads cost one recv per
  // buffer fill.
  const std::size_t taken = std::min(size, bufferEnd_ - bufferStart_);
  std::memcpy(data, buffer_ + bufferStart_, taken);
  bufferStart_ += taken;
  return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* data, size_t size) {
  if (!is_writable()) return -1;
  ssize_t sent = 0;
  do {
    // MSG_NOSIGNAL keeps writing to a closed peer from raising SIGPIPE; send may return fewer
    // bytes than asked.
    sent = ::send(socket_, data, size, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  // If getpeername fails, ip and port keep their old values.
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0) describe(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0) describe(address, ip, port);
}

}  // namespace quibs_service
