// Hands a back end's events from its own threads to the player's loop: one
// posted task drains whatever has queued up, and a position report replaces
// one of the same item still waiting, so a busy loop sees at most one per
// drain.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/audio/audio_backend.h"

namespace engine {

class BackendEventQueue : public std::enable_shared_from_this<BackendEventQueue> {
 public:
  // Loop thread, before the first push.
  void setSink(AudioBackendSink sink) { sink_ = std::move(sink); }
  void setPoster(TaskPoster poster) { poster_ = std::move(poster); }

  // Any thread.
  void push(AudioBackendEvent event);

 private:
  void drain();

  AudioBackendSink sink_;  // loop thread only
  TaskPoster poster_;
  std::mutex mutex_;
  std::vector<AudioBackendEvent> queue_;
  bool drainPosted_ = false;
};

}  // namespace engine
