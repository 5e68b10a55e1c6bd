/*
 * Drives libcurl's multi socket interface from an event loop's thread. curl's socket and timer
 * callbacks become fd watches and loop timers, and each readiness event or timer firing calls act,
 * which hands the event to curl, collects finished exchanges and re-arms one loop timer for the
 * exchanges' own limits. The multi handle is made on a helper thread and posted back to opened;
 * transfers begun before it arrives wait in waiting_. Calls from another thread, or from inside a
 * curl callback (busy_ above zero), are posted to the loop through a weak pointer, so a task that
 * outlives the transport does nothing.
 */
#include "net/linux/curl_loop_transport.h"

#include <chrono>
#include <utility>

#include "net/linux/curl_transfer.h"

namespace engine::net {

namespace {

Error shutDownError() { return Error("The HTTP client has shut down", Error::Kind::client); }

// Marks the transport busy while it calls curl or a sink.
class Busy {
 public:
  // A counter rather than a flag, so an inner scope ending never clears the mark an outer one
  // still needs.
  explicit Busy(int& depth) : depth_(depth) { ++depth_; }
  ~Busy() { --depth_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  int& depth_;
};

// Cleans up the multi handle made on the opener thread when the posted task finds the transport
// already gone and never hands the handle over.
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

}  // namespace

// Private keeps construction to make. open needs weak_from_this, which gives an empty pointer
// until a shared_ptr owns the object, so it runs here after make_shared and not in the
// constructor.
std::shared_ptr<CurlLoopTransport> CurlLoopTransport::make(EventLoop& loop, std::string trustedCertificates) {
  auto transport = std::make_shared<CurlLoopTransport>(Private{}, loop, std::move(trustedCertificates));
  transport->open();
  return transport;
}

CurlLoopTransport::CurlLoopTransport(Private, EventLoop& loop, std::string trustedCertificates)
    : loop_(loop),
      loopAlive_(loop.aliveToken()),
      poster_(loop.poster()),
      loopThread_(std::this_thread::get_id()),
      trustedCertificates_(std::move(trustedCertificates)) {}

void CurlLoopTransport::open() {
  // Loading libcurl and what it brings holds a thread for milliseconds: not
  // the loop's. The multi handle is made there too and handed over.
  opener_ = std::thread([weak = weak_from_this(), poster = poster_] {
    // Runs on the opener thread; a null result from curl_multi_init is still posted, and opened
    // then fails the waiting transfers.
    initCurlOnce();
    std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    (void)poster.post([weak, multi = std::move(multi)]() mutable {
      if (auto self = weak.lock()) self->opened(multi.release());
    });
  });
}

CurlLoopTransport::~CurlLoopTransport() {
  if (opener_.joinable()) opener_.join();
  if (!loopGone()) {
    for (const auto socket : watched_) loop_.unwatchFd(socket);
    if (curlTimer_ != 0) loop_.cancelTimer(curlTimer_);
    if (deadlineTimer_ != 0) loop_.cancelTimer(deadlineTimer_);
  }
  watched_.clear();
  // From here on curl's callbacks leave the loop alone.
  closing_ = true;
  // exchanges_.close() and curl_multi_cleanup can still call socketCallback and timerCallback,
  // which return at once because closing_ is set.
  exchanges_.close();
  for (auto& transfer : waiting_) transfer->finishWith(shutDownError());
  waiting_.clear();
  if (multi_) {
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, static_cast<curl_socket_callback>(nullptr));
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, static_cast<curl_multi_timer_callback>(nullptr));
    curl_multi_cleanup(multi_);
  }
}

void CurlLoopTransport::opened(CURLM* multi) {
  if (!multi) {
    for (auto& transfer : waiting_) transfer->finishWith(Error("Cannot start an HTTP request", Error::Kind::client));
    waiting_.clear();
    return;
  }
  multi_ = multi;
  exchanges_.attach(multi_);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlLoopTransport::socketCallback);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, static_cast<void*>(this));
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlLoopTransport::timerCallback);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, static_cast<void*>(this));
  // Moved to a local so waiting_ is left empty; the clear makes sure of it, as a moved-from vector
  // is only valid, not known to be empty.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  {
    // A sink reached from here that calls start or cancel posts the command instead of calling
    // curl again.
    const Busy busy(busy_);
    for (auto& transfer : waiting) exchanges_.begin(std::move(transfer));
  }
  if (!waiting.empty()) act(CURL_SOCKET_TIMEOUT, 0);
}

TransferId CurlLoopTransport::start(OutgoingRequest request, std::shared_ptr<HttpResponseSink> sink) {
  const auto id = nextTransferId();
  auto transfer = std::make_unique<CurlTransfer>(id, std::move(request), sink, trustedCertificates_);
  if (onLoopThread() && busy_ == 0) {
    begin(std::move(transfer));
    return id;
  }
  // From another thread, or from inside one of curl's callbacks (a sink),
  // where curl must not be called again.
  const bool queued = poster_.post([weak = weak_from_this(), transfer = std::move(transfer)]() mutable {
    if (auto self = weak.lock()) self->begin(std::move(transfer));
  });
  // post fails once the loop no longer takes tasks; the sink hears the failure at once and the id
  // is returned all the same.
  if (!queued) sink->onEnd(shutDownError());
  return id;
}

void CurlLoopTransport::cancel(TransferId id) {
  if (onLoopThread() && busy_ == 0) {
    stop(id);
    return;
  }
  (void)poster_.post([weak = weak_from_this(), id] {
    if (auto self = weak.lock()) self->stop(id);
  });
}

void CurlLoopTransport::begin(std::unique_ptr<CurlTransfer> transfer) {
  if (!multi_) {
    waiting_.push_back(std::move(transfer));
    return;
  }
  {
    const Busy busy(busy_);
    exchanges_.begin(std::move(transfer));
  }
  // curl set its timer to now for the new handle: the request goes out at
  // once, not on the loop's next round.
  act(CURL_SOCKET_TIMEOUT, 0);
}

void CurlLoopTransport::stop(TransferId id) {
  const Busy busy(busy_);
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if ((*it)->id() != id) continue;
    auto transfer = std::move(*it);
    waiting_.erase(it);
    transfer->finishWith(Error("Cancelled"));
    return;
  }
  exchanges_.end(id, Error("Cancelled"));
}

// CURL_SOCKET_TIMEOUT with no events tells curl its timer ran out. collectFinished stays inside
// Busy because it calls sinks; armDeadline only touches the loop's timers.
void CurlLoopTransport::act(curl_socket_t socket, int events) {
  {
    const Busy busy(busy_);
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    exchanges_.collectFinished();
  }
  armDeadline();
}

// Keeps one loop timer, for the earliest of the exchanges' own limits. With a timer at 5 s and a
// next deadline at 3 s, the timer is replaced; with a next deadline at 8 s the 5 s timer stays,
// and onDeadline, finding nothing expired, arms again for 8 s.
void CurlLoopTransport::armDeadline() {
  const auto next = exchanges_.nextDeadline();
  if (!next) return;                                        // a timer still set finds nothing to end
  if (deadlineTimer_ != 0 && deadlineAt_ <= *next) return;  // it re-arms for the later one
  if (deadlineTimer_ != 0) loop_.cancelTimer(deadlineTimer_);
  deadlineAt_ = *next;
  deadlineTimer_ = loop_.addTimer(*next - std::chrono::steady_clock::now(), [this] {
    // Cleared before onDeadline so armDeadline sees no timer and sets a fresh one.
    deadlineTimer_ = 0;
    onDeadline();
  });
}

void CurlLoopTransport::onDeadline() {
  {
    const Busy busy(busy_);
    exchanges_.expireDeadlines(std::chrono::steady_clock::now());
  }
  armDeadline();
}

int CurlLoopTransport::socketCallback(CURL*, curl_socket_t socket, int what, void* self, void*) {
  auto* transport = static_cast<CurlLoopTransport*>(self);
  if (transport->closing_ || transport->loopGone()) return 0;
  if (what == CURL_POLL_REMOVE) {
    transport->loop_.unwatchFd(socket);
    transport->watched_.erase(socket);
    return 0;
  }
  unsigned events = 0;
  if ((what & CURL_POLL_IN) != 0) events |= kFdReadable;
  if ((what & CURL_POLL_OUT) != 0) events |= kFdWritable;
  // The watch goes with the transport: it unwatches every socket when it goes.
  transport->loop_.watchFd(socket, events, [transport, socket](unsigned ready) {
    int action = 0;
    if ((ready & kFdReadable) != 0) action |= CURL_CSELECT_IN;
    if ((ready & kFdWritable) != 0) action |= CURL_CSELECT_OUT;
    if ((ready & kFdError) != 0) action |= CURL_CSELECT_ERR;
    transport->act(socket, action);
  });
  transport->watched_.insert(socket);
  return 0;
}

int CurlLoopTransport::timerCallback(CURLM*, long timeoutMs, void* self) {
  auto* transport = static_cast<CurlLoopTransport*>(self);
  if (transport->closing_ || transport->loopGone()) return 0;
  if (transport->curlTimer_ != 0) {
    transport->loop_.cancelTimer(transport->curlTimer_);
    transport->curlTimer_ = 0;
  }
  // A negative timeout asks curl's timer to be deleted, done above. A zero one still goes through
  // the loop, so act never runs inside this callback, where curl must not be called.
  if (timeoutMs < 0) return 0;
  transport->curlTimer_ = transport->loop_.addTimer(std::chrono::milliseconds(timeoutMs), [transport] {
    transport->curlTimer_ = 0;
    transport->act(CURL_SOCKET_TIMEOUT, 0);
  });
  return 0;
}

}  // namespace engine::net
