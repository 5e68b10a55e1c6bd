// LoopDriver on Linux: a GSource on GLib's default main context.
//
// The source is ready when the loop has posted tasks or microtasks, or a
// timer has fallen due; otherwise it tells GLib how long it may sleep (until
// the next timer). Posts from worker threads wake the main context. Each
// dispatch runs one round of the loop (dispatchReady), which leaves work
// posted during the round to the next, so GTK's events at the same priority
// are not starved by a busy app.
#include "embedder/loop_driver.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/async/event_loop.h"

namespace engine {
namespace {

struct LoopSource {
  GSource base;
  EventLoop* loop;
};

EventLoop& loopOf(GSource* source) { return *reinterpret_cast<LoopSource*>(source)->loop; }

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
  return ready(loopOf(source), &ignored);
}

gboolean dispatch(GSource* source, GSourceFunc, gpointer) {
  loopOf(source).dispatchReady();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs kFuncs = {prepare, check, dispatch, nullptr, nullptr, nullptr};

}  // namespace

struct LoopDriver::Impl {
  EventLoop& loop;
  GSource* source = nullptr;
};

LoopDriver::LoopDriver(EventLoop& loop) : impl_(std::make_unique<Impl>(Impl{loop})) {
  GMainContext* context = g_main_context_default();
  impl_->source = g_source_new(&kFuncs, sizeof(LoopSource));
  reinterpret_cast<LoopSource*>(impl_->source)->loop = &loop;
  g_source_set_name(impl_->source, "quibs event loop");
  g_source_set_priority(impl_->source, G_PRIORITY_DEFAULT);
  g_source_set_can_recurse(impl_->source, FALSE);
  g_source_attach(impl_->source, context);
  // The default context lives as long as the process, so a worker thread
  // that copied this handler just before the driver went can still call it.
  loop.setWakeHandler([context] { g_main_context_wakeup(context); });
}

LoopDriver::~LoopDriver() {
  impl_->loop.setWakeHandler(nullptr);
  g_source_destroy(impl_->source);
  g_source_unref(impl_->source);
}

}  // namespace engine
