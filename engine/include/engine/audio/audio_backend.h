// engine::AudioBackend: what engine::AudioPlayer needs of a decoder and an
// output: open one item at a time, pause, seek, set the speed, stop, and
// report what happens to the open item.
//
// The player keeps the queue and the state; a back end only plays the item
// it was told to open and tags every event with that item's id, so events
// of an item that was replaced meanwhile can be told apart and dropped.
//
// Threading: every call comes from the player's loop thread; events are
// delivered to the sink on that same thread (a back end with threads of its
// own posts them there).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/async/event_loop.h"
#include "engine/export.h"

namespace engine {

using AudioItemId = std::uint64_t;  // 0 is never an item

struct AudioBackendEvent {
  enum class Kind {
    duration,          // `duration` known (or unknown again)
    position,          // playback reached `time`
    bufferedPosition,  // data is available up to `time`
    buffering,         // waiting for data (seeking, cache underrun)
    ready,             // audio flows again (after opening, a seek, buffering)
    ended,             // the item played to its end
    failed,            // the item cannot be played; `message` says why
    outputFailed,      // no sound output could start (no sound device); `message` says why
    seekFailed,        // the last seek was refused; playback goes on where it was
    unavailable,       // the back end could not start (a start() that returned before it knew);
                       // `message` says why, and start() throws it from now on
  };
  Kind kind = Kind::ready;
  AudioItemId item = 0;
  Duration time{};
  std::optional<Duration> duration;
  std::string message;
};

using AudioBackendSink = std::function<void(const AudioBackendEvent&)>;

class ENGINE_API AudioBackend {
 public:
  virtual ~AudioBackend();

  // Set once, by the player, before any other call.
  virtual void setSink(AudioBackendSink sink) = 0;

  // Gets ready for start() ahead of it without making the caller wait (the
  // library loaded on a thread of its own). Optional; may come at any time.
  virtual void prepare() {}

  // Until the next prepare(), start() begins none of that work (loading the
  // library holds the process's loader, which the first frames need): the
  // calls after it are kept as while it loads, and run once prepare() has
  // let it get ready. Nothing changes once the back end is ready. Optional.
  virtual void holdPreparation() {}

  // Makes the back end ready for use. Throws Error when it is known that it
  // cannot work (its library is missing); later calls are cheap and throw
  // the same again. It does not wait for work still under way (the library
  // loading): calls until then are kept and run once it is ready, or, when
  // it cannot start after all, the item opened meanwhile gets `unavailable`.
  virtual void start() = 0;

  // The calls below come only after start() returned.

  // Replaces whatever is open by `uri`, starting at `start`, paused or not.
  // The outcome arrives as events tagged with `item`.
  virtual void open(AudioItemId item, const std::string& uri, Duration start, bool paused) = 0;
  virtual void setPaused(bool paused) = 0;
  // Seeks in the open item.
  virtual void seek(Duration position) = 0;
  virtual void setSpeed(double speed) = 0;
  // Closes the open item; no further events for it.
  virtual void stop() = 0;
};

}  // namespace engine
