#include "net/net_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "patience.h"

namespace nettest {

namespace {

// Poll step in milliseconds: the longest a wait keeps going after stopping is set.
constexpr int kPollMs = 20;

// Port 0 lets the kernel choose a free port, and getsockname reads the chosen number back into
// `port`; a failed bind aborts the whole test process.
int listenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Waits for `fd` to be readable, giving up when the server stops.
bool waitReadable(int fd, const std::atomic<bool>& stopping) {
  // Polls in kPollMs steps rather than blocking, so a stop is noticed within one step; a poll
  // error counts as not readable.
  while (!stopping.load()) {
    pollfd entry{fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, kPollMs);
    if (ready > 0) return true;
    if (ready < 0) return false;
  }
  return false;
}

// Strips spaces only, not tabs.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool RawConnection::fill() {
  // Appends whatever one recv returns, up to 4096 bytes; false on stop, on the peer closing (0) or
  // on an error.
  if (!waitReadable(fd_, stopping_)) return false;
  char chunk[4096];
  const auto got = ::recv(fd_, chunk, sizeof chunk, 0);
  if (got <= 0) return false;
  buffer_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

bool RawConnection::readRequest(RawRequest& out) {
  std::size_t end;
  // Grows the buffer until it holds a whole head ending in an empty line; any bytes past it stay
  // for the body and for a next request.
  while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
    if (!fill()) return false;
  }
  std::string_view head(buffer_.data(), end);
  const auto firstBreak = head.find("\r\n");
  out.requestLine = std::string(head.substr(0, firstBreak));
  out.headers.clear();
  std::size_t contentLength = 0;
  // A head with only a request line has no header lines to walk.
  auto rest = firstBreak == std::string_view::npos ? std::string_view() : head.substr(firstBreak + 2);
  while (!rest.empty()) {
    const auto lineEnd = rest.find("\r\n");
    const auto line = rest.substr(0, lineEnd);
    const auto colon = line.find(':');
    std::string name(line.substr(0, colon));
    // The value is everything after the first colon with spaces trimmed, e.g. "Content-Length:  12
    // " gives name "Content-Length" and value "12".
    std::string value(trimmed(line.substr(colon + 1)));
    // Matched without regard to case; a later Content-Length replaces an earlier one.
    if (strcasecmp(name.c_str(), "Content-Length") == 0) contentLength = std::stoul(value);
    out.headers.emplace_back(std::move(name), std::move(value));
    rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 2);
  }
  // The body starts after the four bytes of the blank line: a head ending at offset 40 with
  // Content-Length 5 gives bodyStart 44 and needs 49 buffered bytes.
  const auto bodyStart = end + 4;
  while (buffer_.size() < bodyStart + contentLength) {
    if (!fill()) return false;
  }
  out.body = buffer_.substr(bodyStart, contentLength);
  // Erasing only this request keeps pipelined bytes for the next readRequest.
  buffer_.erase(0, bodyStart + contentLength);
  return true;
}

bool RawConnection::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE, which would end
    // the test process; send may take fewer bytes, so it loops on the rest.
    const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void RawConnection::holdOpen(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Sleeps in poll steps without touching the socket, so the connection stays open until stop or
  // the limit.
  while (!stopping_.load() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

RawServer::RawServer(Handler handler, Serving serving) : handler_(std::move(handler)), serving_(serving) {
  // The listener is bound and listening before the serving thread starts, so clients can connect
  // as soon as the constructor returns.
  listener_ = listenOnLoopback(port_);
  ::listen(listener_, 16);
  thread_ = std::thread([this] { serve(); });
}

RawServer::~RawServer() {
  // Set before join: the accept loop and every handler waiting in waitReadable or holdOpen see it
  // within one poll step.
  stopping_.store(true);
  thread_.join();
  ::close(listener_);
}

std::string RawServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

void RawServer::serve() {
  while (waitReadable(listener_, stopping_)) {
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    // Concurrent connections each get a thread, joined only after the accept loop ends; otherwise
    // the handler runs on this thread and the next client waits in the backlog until it returns.
    if (serving_ == Serving::concurrently) {
      connections_.emplace_back([this, fd] { serveOne(fd); });
    } else {
      serveOne(fd);
    }
  }
  for (auto& connection : connections_) connection.join();
}

void RawServer::serveOne(int fd) {
  // The connection shares the server's stopping flag; closing the socket after the handler returns
  // ends the reply for a client that reads until close.
  RawConnection connection(fd, stopping_);
  handler_(connection);
  ::close(fd);
}

LoopbackServer::LoopbackServer() {
  // Keep-alive connections would hold stop() for their whole idle time.
  server_.set_keep_alive_timeout(0);
  server_.set_tcp_nodelay(true);
  // Binding here fixes the port, so url() is right before start().
  port_ = server_.bind_to_any_port("127.0.0.1");
}

void LoopbackServer::start() {
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is ignored until the server runs; make sure it will be heard.
  const auto until = std::chrono::steady_clock::now() + quibs::testing::kPatience;
  while (!server_.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  server_.stop();
  // joinable covers a server whose start() was never called.
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

TempDir::TempDir(const std::string& prefix) {
  // The process id plus a counter shared by every TempDir keeps names apart within one process and
  // across parallel ones, e.g. "quibs_limits_4242_0" and then "quibs_limits_4242_1".
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;  // a test that failed half-way may leave anything behind
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::filesystem::path> TempDir::entries() const {
  std::vector<std::filesystem::path> names;
  // Only the file names, not full paths.
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  return names;
}

int unusedPort() {
  int port = 0;
  // The socket is bound but never listened on and is closed at once, so connecting to the port is
  // refused unless something else takes it meanwhile.
  const int fd = listenOnLoopback(port);
  ::close(fd);
  return port;
}

void Gate::open() {
  {
    // open_ is set under the lock before notifying, so a waiter cannot check the flag and then
    // miss the wakeup.
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

bool Gate::wait(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The predicate form covers spurious wakeups and a gate opened before wait is called.
  return changed_.wait_for(lock, limit, [&] { return open_; });
}

}  // namespace nettest
