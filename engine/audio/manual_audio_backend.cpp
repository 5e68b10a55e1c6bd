/*
 * A scripted back end records what the player asks of it: opens, seeks, prepares, stops, pause and
 * speed. It sends events only when told to, except that with AutoReady on, open and seek report
 * the events a real back end would. Each event is posted to the current loop rather than delivered
 * inline, so the player sees it on a later turn.
 */
#include "engine/audio/manual_audio_backend.h"

#include <utility>

#include "engine/error.h"

namespace engine {

using Kind = AudioBackendEvent::Kind;

// alive_ is held only here and only weakly by posted tasks, so a task that runs after the back end
// is destroyed drops its event.
ManualAudioBackend::ManualAudioBackend(AutoReady autoReady, Duration itemDuration)
    : autoReady_(autoReady), itemDuration_(itemDuration), alive_(std::make_shared<bool>(true)) {}

ManualAudioBackend::~ManualAudioBackend() = default;

void ManualAudioBackend::failStartWith(std::string message) { startError_ = std::move(message); }

void ManualAudioBackend::setSink(AudioBackendSink sink) { sink_ = std::move(sink); }

void ManualAudioBackend::prepare() {
  held_ = false;
  ++prepares_;
}

void ManualAudioBackend::holdPreparation() { held_ = true; }

void ManualAudioBackend::start() {
  if (startError_) throw Error(*startError_);
}

void ManualAudioBackend::open(AudioItemId item, const std::string& uri, Duration start, bool paused) {
  opened_.push_back({item, uri, start, paused});
  openItem_ = item;
  paused_ = paused;
  // With AutoReady on, an open reports the duration, then the start position, then ready, as if
  // the file had opened at once.
  if (autoReady_ == AutoReady::no) return;
  sendDuration(itemDuration_);
  sendPosition(start);
  sendReady();
}

void ManualAudioBackend::setPaused(bool paused) { paused_ = paused; }

void ManualAudioBackend::seek(Duration position) {
  seeks_.push_back(position);
  if (autoReady_ == AutoReady::no) return;
  sendBuffering();
  sendPosition(position);
  sendReady();
}

void ManualAudioBackend::setSpeed(double speed) { speed_ = speed; }

void ManualAudioBackend::stop() {
  ++stops_;
  // Events sent after a stop carry item 0.
  openItem_ = 0;
}

void ManualAudioBackend::sendDuration(std::optional<Duration> duration) {
  send({.kind = Kind::duration, .duration = duration});
}
void ManualAudioBackend::sendPosition(Duration position) { send({.kind = Kind::position, .time = position}); }
void ManualAudioBackend::sendBufferedPosition(Duration position) {
  send({.kind = Kind::bufferedPosition, .time = position});
}
void ManualAudioBackend::sendBuffering() { send({.kind = Kind::buffering}); }
void ManualAudioBackend::sendReady() { send({.kind = Kind::ready}); }

void ManualAudioBackend::sendSeekFailed() { send({.kind = Kind::seekFailed}); }
void ManualAudioBackend::sendEnded() { send({.kind = Kind::ended}); }
void ManualAudioBackend::sendFailed(std::string message) {
  send({.kind = Kind::failed, .message = std::move(message)});
}

void ManualAudioBackend::sendOutputFailed(std::string message) {
  send({.kind = Kind::outputFailed, .message = std::move(message)});
}

void ManualAudioBackend::send(AudioBackendEvent event) {
  // The item is stamped when the event is sent, not when it runs, so an event sent before a later
  // open still names the earlier item.
  event.item = openItem_;
  // Posted, like the events of a back end with its own thread.
  EventLoop::current().post([weak = std::weak_ptr<bool>(alive_), this, event = std::move(event)] {
    if (weak.expired() || !sink_) return;
    sink_(event);
  });
}

}  // namespace engine
