/*
 * An HTTP test server on loopback with four listeners on ports the kernel picks: two plain ones
 * (main and other), one HTTPS listener whose certificate is written to a temporary folder for
 * clients to trust, and one presenting a second certificate that no client is given. Each listener
 * has an accept thread, and each connection gets its own thread, kept in connections_ under
 * mutex_. All waits poll stopping_ every 20 ms, so the destructor can set it and join every
 * thread. Plain connections are kept alive and answered by path, each path acting out one
 * transport behaviour.
 */
#include "contract_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "self_signed.h"

namespace quibs::testing {

namespace {

using namespace std::chrono_literals;

// The zeroed address asks for port 0, so the kernel picks a free port and getsockname reads it
// back into `port`. A failed bind aborts the test program.
int listenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  ::listen(fd, 64);
  return fd;
}

// Loops over partial sends. MSG_NOSIGNAL makes writing to a closed peer return an error instead of
// raising SIGPIPE, so a client that hangs up ends only this connection.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Each entry in `fields` must end in CRLF; Content-Length always matches the body.
std::string reply(const std::string& fields, const std::string& body) {
  return "HTTP/1.1 200 OK\r\n" + fields + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string redirect(const std::string& location) {
  return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

// The download's bytes: a pattern no shorter cycle repeats.
std::string downloadBody() {
  // One MiB where byte i is (7i + i/251) mod 256: i = 1 gives 7, i = 251 gives (1757 + 1) & 0xFF =
  // 222.
  std::string body(1 << 20, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return body;
}

}  // namespace

ContractServer::ContractServer() {
  std::string folder = (std::filesystem::temp_directory_path() / "quibs-contract-XXXXXX").string();
  // mkdtemp replaces the Xs in place in the string's own buffer, so `folder` names the created
  // folder afterwards.
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  folder_ = folder;
  const SelfSignedCertificate trusted = makeSelfSignedCertificate();
  trusted.writeDer(folder_ + "/certificate.der");
  std::ofstream(folder_ + "/certificate.pem") << trusted.pem();
  https_.tls = trusted.serverContext();
  // A second, separately made certificate that is never written out, so clients reaching
  // untrusted_ should refuse the handshake.
  untrusted_.tls = makeSelfSignedCertificate().serverContext();
  // Every listening socket exists before any accept thread starts.
  for (Listener* listener : {&main_, &other_, &https_, &untrusted_}) listener->fd = listenOnLoopback(listener->port);
  // A port that was bound and then closed, so nothing in this server listens on it.
  const int closed = listenOnLoopback(closedPort_);
  ::close(closed);
  for (Listener* listener : {&main_, &other_, &https_, &untrusted_}) {
    listener->thread = std::thread([this, listener] { accept(*listener); });
  }
}

ContractServer::~ContractServer() {
  // Each waitReadable then returns false within about 20 ms, which ends the accept loops.
  stopping_.store(true);
  for (Listener* listener : {&main_, &other_, &https_, &untrusted_}) listener->thread.join();
  // The listener threads are joined first, so no new connection thread can be added while the list
  // is taken; connection threads end as their waits see stopping_, or by the 10 s receive timeout
  // for TLS.
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.join();
  // Listening sockets are closed only once no thread polls them.
  for (Listener* listener : {&main_, &other_, &https_, &untrusted_}) ::close(listener->fd);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string ContractServer::address() const {
  // One space-separated line: the host, the main, other, closed, https and untrusted ports, then
  // the DER certificate's path.
  return "127.0.0.1 " + std::to_string(main_.port) + " " + std::to_string(other_.port) + " " +
         std::to_string(closedPort_) + " " + std::to_string(https_.port) + " " + std::to_string(untrusted_.port) + " " +
         folder_ + "/certificate.der";
}

bool ContractServer::waitReadable(int fd, int ms) const {
  // Polls in 20 ms slices so stopping_ is checked between them; `ms` counts slices, not elapsed
  // time, and 1 << 30 means wait until stopping. A poll error gives false; a hang-up counts as
  // readable and recv then reports it.
  for (int waited = 0; !stopping_.load() && waited < ms; waited += 20) {
    pollfd entry{fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, 20);
    if (ready != 0) return ready > 0;
  }
  return false;
}

void ContractServer::accept(Listener& listener) {
  while (!stopping_.load()) {
    if (!waitReadable(listener.fd, 1 << 30)) continue;
    const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard lock(mutex_);
    // The thread holds its own copy of the listener's TLS context pointer and closes the socket
    // when serving ends.
    connections_.emplace_back([this, fd, tls = listener.tls] {
      if (tls) {
        serveTls(tls.get(), fd);
      } else {
        serve(fd);
      }
      ::close(fd);
    });
  }
}

// Serves requests one after another on a kept-alive connection; bytes read past one request stay
// in `buffer` for the next.
void ContractServer::serve(int fd) {
  std::string buffer;
  for (;;) {
    // One request: its head, then a body of its Content-Length.
    std::size_t end;
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
      char chunk[4096];
      if (!waitReadable(fd, 1 << 30)) return;
      const auto got = ::recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) return;
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
    std::size_t length = 0;
    // Visits each CRLF before the head's end and checks the field name after it without regard to
    // case; +17 skips the CRLF and the 15-character name, and strtoul skips blanks. A request
    // without the field has no body.
    for (std::size_t at = buffer.find("\r\n"); at < end; at = buffer.find("\r\n", at + 2)) {
      if (strncasecmp(buffer.c_str() + at + 2, "Content-Length:", 15) == 0) {
        length = std::strtoul(buffer.c_str() + at + 17, nullptr, 10);
      }
    }
    while (buffer.size() < end + 4 + length) {
      char chunk[4096];
      if (!waitReadable(fd, 1 << 30)) return;
      const auto got = ::recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) return;
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
    const std::string request = buffer.substr(0, end + 4 + length);
    buffer.erase(0, request.size());
    // The path is the text between the request line's first two spaces: "GET /count/a HTTP/1.1"
    // gives "/count/a".
    const auto pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    if (!answer(fd, path, request)) return;
  }
}

// Returns true to keep the connection for another request, and false to close it.
bool ContractServer::answer(int fd, const std::string& path, const std::string& request) {
  const auto sleep = [](auto pause) { std::this_thread::sleep_for(pause); };
  if (path == "/echo") {
    // What arrived, as it arrived: the request line, the fields, the body.
    return writeAll(fd, reply("Content-Type: text/plain; charset=utf-8\r\n", request));
  }
  if (path == "/head-order") {
    return writeAll(fd, reply("Set-Cookie: a=1\r\nX-Z: z\r\nSet-Cookie: b=2\r\n"
                              "Content-Type: text/plain; charset=utf-8\r\n",
                              "h\xC3\xA9llo \xE2\x9C\x93"));
  }
  // Reads and discards, never replying, until the client closes or the server stops.
  if (path == "/silent") {
    hold(fd);
    return false;
  }
  if (path == "/stall-after-head") {
    // Promises 100 bytes, sends 10, then holds the connection open.
    writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    hold(fd);
    return false;
  }
  // About 1.2 s for a 12-byte body, one byte every 100 ms.
  if (path == "/trickle") {
    if (!writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n")) return false;
    for (char c : std::string("abcdefghijkl")) {
      sleep(100ms);
      if (!writeAll(fd, std::string(1, c))) return false;
    }
    return true;
  }
  // The head takes about 1.2 s to arrive, one field line every 100 ms.
  if (path == "/slow-head") {
    if (!writeAll(fd, "HTTP/1.1 200 OK\r\n")) return false;
    for (int i = 0; i < 12; ++i) {
      sleep(100ms);
      if (!writeAll(fd, "X-Line: " + std::to_string(i) + "\r\n")) return false;
    }
    return writeAll(fd, "Content-Length: 0\r\n\r\n");
  }
  if (path == "/large") return writeAll(fd, reply("", std::string(100'000, 'x')));
  if (path == "/endless") {
    if (!writeAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return false;
    // Chunk size 0x1000 is 4096 bytes. No last chunk is ever sent; the loop runs until a write
    // fails or the server stops.
    const std::string chunk = "1000\r\n" + std::string(0x1000, 'y') + "\r\n";
    while (!stopping_.load() && writeAll(fd, chunk)) {
    }
    return false;
  }
  if (path == "/cut-short") {
    // Sends 10 of the promised 100 bytes, then the connection closes.
    writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    return false;
  }
  if (path.starts_with("/drop-second/") || path.starts_with("/count/")) {
    const bool counting = path.starts_with("/count/");
    // The key is everything after the second slash, and both prefixes share arrivals_, so /count/k
    // reports how many /drop-second/k requests arrived without counting itself. First
    // /drop-second/k replies "1", the second gets no reply, the third replies "3".
    const std::string key = path.substr(path.find('/', 1) + 1);
    int arrivals = 0;
    {
      std::lock_guard lock(mutex_);
      arrivals = counting ? arrivals_[key] : ++arrivals_[key];
    }
    // The second request of a key is read and its connection closed
    // without a reply, as a kept-alive connection that died.
    if (!counting && arrivals == 2) return false;
    return writeAll(fd, reply("", std::to_string(arrivals)));
  }
  if (path == "/redirect-other")
    return writeAll(fd, redirect("http://127.0.0.1:" + std::to_string(other_.port) + "/echo"));
  if (path == "/redirect-same") return writeAll(fd, redirect("/echo"));
  // Redirects to itself without end.
  if (path == "/redirect-loop") return writeAll(fd, redirect("/redirect-loop"));
  if (path == "/download") {
    // Built once, on the first request, by thread-safe static initialisation.
    static const std::string body = downloadBody();
    return writeAll(fd, reply("Content-Type: application/octet-stream\r\n", body));
  }
  return writeAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
}

// One request per connection: only the head is read and echoed, with Connection: close. SSL_accept
// fails when the client rejects the certificate, as clients of untrusted_ do.
void ContractServer::serveTls(SSL_CTX* tls, int fd) {
  const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(tls), SSL_free);
  SSL_set_fd(ssl.get(), fd);
  // Blocking reads, bounded so that a client that goes quiet cannot keep
  // the server from stopping.
  timeval patience{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  // A client that refuses the certificate ends the handshake.
  if (SSL_accept(ssl.get()) != 1) return;
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos) {
    char chunk[4096];
    const int got = SSL_read(ssl.get(), chunk, sizeof chunk);
    if (got <= 0) return;
    request.append(chunk, static_cast<std::size_t>(got));
  }
  const std::string answer = reply("Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n", request);
  SSL_write(ssl.get(), answer.data(), static_cast<int>(answer.size()));
  SSL_shutdown(ssl.get());
}

// Discards incoming data until the peer closes, an error occurs, or the server stops.
void ContractServer::hold(int fd) {
  char chunk[4096];
  while (waitReadable(fd, 1 << 30)) {
    if (::recv(fd, chunk, sizeof chunk, 0) <= 0) return;
  }
}

}  // namespace quibs::testing
