// LoopDriver on Linux: a GSource on GLib's default main context.
//
// The source is ready when the loop has posted tasks or microtasks, or a
// timer has fallen due; otherwise it tells GLib how long it may sleep (until
// the next timer). Posts from worker threads wake the main context. Each
// dispatch runs one round of the loop (dispatchReady), which leaves work
// posted during the round to the next, so GTK's events at the same priority
// are not starved by a busy app. The descriptors the loop watches (the HTTP
// transport's sockets) are added to the source, so GLib's poll wakes for
// them too, and dispatch hands those that are ready to their watches first.
#include "embedder/loop_driver.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"

namespace engine {
namespace {

// A descriptor the loop watches, as added to the source.
struct FdTag {
  int fd;
  gpointer tag;
};

struct LoopSource {
  GSource base;
  EventLoop* loop;
  std::vector<FdTag>* fds;
};

EventLoop& loopOf(GSource* source) { return *reinterpret_cast<LoopSource*>(source)->loop; }
std::vector<FdTag>& fdsOf(GSource* source) { return *reinterpret_cast<LoopSource*>(source)->fds; }

GIOCondition conditionOf(unsigned events) {
  unsigned condition = 0;
  if ((events & kFdReadable) != 0) condition |= G_IO_IN;
  if ((events & kFdWritable) != 0) condition |= G_IO_OUT;
  return static_cast<GIOCondition>(condition);
}

unsigned eventsOf(GIOCondition condition) {
  unsigned events = 0;
  if ((condition & G_IO_IN) != 0) events |= kFdReadable;
  if ((condition & G_IO_OUT) != 0) events |= kFdWritable;
  if ((condition & (G_IO_ERR | G_IO_HUP | G_IO_NVAL)) != 0) events |= kFdError | kFdReadable;
  return events;
}

bool anyFdReady(GSource* source) {
  return std::any_of(fdsOf(source).begin(), fdsOf(source).end(),
                     [source](const FdTag& f) { return g_source_query_unix_fd(source, f.tag) != 0; });
}

// Whether work is ready; otherwise the milliseconds until the next timer
// (-1: none).
bool ready(EventLoop& loop, gint* timeout) {
  const auto wait = millisecondsUntilWork(loop);
  *timeout = wait.value_or(-1);
  return wait == 0;
}

gboolean prepare(GSource* source, gint* timeout) { return ready(loopOf(source), timeout); }

gboolean check(GSource* source) {
  gint ignored = 0;
  return ready(loopOf(source), &ignored) || anyFdReady(source);
}

gboolean dispatch(GSource* source, GSourceFunc, gpointer) {
  // A watch's callback may change the watches: the ready ones are noted
  // first, and each is looked up again before it is called.
  std::vector<std::pair<int, unsigned>> readyFds;
  for (const auto& f : fdsOf(source)) {
    if (const auto condition = g_source_query_unix_fd(source, f.tag); condition != 0) {
      readyFds.emplace_back(f.fd, eventsOf(condition));
    }
  }
  for (const auto& [fd, events] : readyFds) loopOf(source).dispatchFd(fd, events);
  loopOf(source).dispatchReady();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs kFuncs = {prepare, check, dispatch, nullptr, nullptr, nullptr};

}  // namespace

struct LoopDriver::Impl {
  EventLoop& loop;
  GSource* source = nullptr;
  std::vector<FdTag> fds;

  void watchChanged(int fd, unsigned events) {
    auto it = std::find_if(fds.begin(), fds.end(), [fd](const FdTag& f) { return f.fd == fd; });
    if (events == 0) {
      if (it == fds.end()) return;
      g_source_remove_unix_fd(source, it->tag);
      fds.erase(it);
    } else if (it != fds.end()) {
      g_source_modify_unix_fd(source, it->tag, conditionOf(events));
    } else {
      fds.push_back({fd, g_source_add_unix_fd(source, fd, conditionOf(events))});
    }
  }
};

LoopDriver::LoopDriver(EventLoop& loop) : impl_(std::make_unique<Impl>(Impl{loop})) {
  GMainContext* context = g_main_context_default();
  impl_->source = g_source_new(&kFuncs, sizeof(LoopSource));
  reinterpret_cast<LoopSource*>(impl_->source)->loop = &loop;
  reinterpret_cast<LoopSource*>(impl_->source)->fds = &impl_->fds;
  g_source_set_name(impl_->source, "quibs event loop");
  g_source_set_priority(impl_->source, G_PRIORITY_DEFAULT);
  g_source_set_can_recurse(impl_->source, FALSE);
  g_source_attach(impl_->source, context);
  // The default context lives as long as the process, so a worker thread
  // that copied this handler just before the driver went can still call it.
  loop.setWakeHandler([context] { g_main_context_wakeup(context); });
  loop.setFdWatchHandler([impl = impl_.get()](int fd, unsigned events) { impl->watchChanged(fd, events); });
}

LoopDriver::~LoopDriver() {
  impl_->loop.setWakeHandler(nullptr);
  impl_->loop.setFdWatchHandler(nullptr);
  g_source_destroy(impl_->source);
  g_source_unref(impl_->source);
}

}  // namespace engine
