/*
 * Plays a sequence of audio sources through a pluggable back end and publishes its state as
 * streams. Operations such as load, play, seek and stop change the player's fields and drive the
 * back end. Each one ends with publish, which pushes every field to a channel that sends only on
 * change. The back end reports through events tagged with an item id. onBackendEvent drops events
 * for items already replaced, moves to the next index when an item ends, and settles a pending
 * load on ready, completion or failure.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "audio/default_audio_backend.h"
#include "engine/debug.h"
#include "engine/error.h"
#include "engine/value/value.h"

namespace engine {

namespace {

// One published value: its stream and the value last sent on it, so a
// stream only speaks when its value really changes.
template <class T>
struct Channel {
  explicit Channel(T initial) : last(std::move(initial)) {}
  void update(const T& value) {
    // Equal values are skipped. For AudioSequence this compares pointers, so only a new sequence
    // vector counts as a change.
    if (last == value) return;
    last = value;
    controller.add(value);
  }
  StreamController<T> controller;
  T last;
};

// Turns any exception from body into a failed future, so operations report errors through their
// result and do not throw to the caller.
template <class F>
Future<void> attempt(F&& body) {
  try {
    body();
    return readyFuture();
  } catch (...) {
    return Future<void>::failed(std::current_exception());
  }
}

AudioSequence emptySequence() { return std::make_shared<const std::vector<AudioSource>>(); }

}  // namespace

// Each channel is seeded with the player's value at construction, so a publish sends only what has
// changed since.
struct AudioPlayer::Publisher {
  explicit Publisher(const AudioPlayer& p)
      : playerState(p.playerState()),
        playing(p.playing_),
        processingState(p.state_),
        sequenceState(p.sequenceState()),
        sequence(p.sequence_),
        currentIndex(p.currentIndex_),
        position(p.position_),
        bufferedPosition(p.bufferedPosition_),
        duration(p.duration_),
        speed(p.speed_),
        shuffleMode(p.shuffleMode_),
        shuffleIndices(p.shuffleIndices()),
        outputFailed(p.outputFailed_) {}

  Channel<PlayerState> playerState;
  Channel<bool> playing;
  Channel<ProcessingState> processingState;
  Channel<SequenceState> sequenceState;
  Channel<AudioSequence> sequence;
  Channel<std::optional<int>> currentIndex;
  Channel<Duration> position;
  Channel<Duration> bufferedPosition;
  Channel<std::optional<Duration>> duration;
  Channel<double> speed;
  Channel<bool> shuffleMode;
  Channel<std::vector<int>> shuffleIndices;
  Channel<bool> outputFailed;
};

// At most one load is in flight. It is completed once, with the duration or an error, and each
// path that completes it first moves it out of pendingLoad_.
struct AudioPlayer::PendingLoad {
  Completer<std::optional<Duration>> done;
};

AudioPlayer::AudioPlayer() : AudioPlayer(createDefaultAudioBackend()) {}

AudioPlayer::AudioPlayer(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), sequence_(emptySequence()), shuffleOrder_(std::make_shared<DefaultShuffleOrder>()) {
  publisher_ = std::make_unique<Publisher>(*this);
  backend_->setSink([this](const AudioBackendEvent& event) { onBackendEvent(event); });
}

AudioPlayer::~AudioPlayer() {
  // The back end's sink points at this player: it goes first.
  backend_.reset();
}

// --- operations ------------------------------------------------------------

Future<std::optional<Duration>> AudioPlayer::load(std::vector<AudioSource> sources, AudioLoadOptions options) {
  // The back end starts before anything changes, so a start that throws leaves the player as it
  // was. An empty list never starts it.
  try {
    if (!sources.empty()) startBackend();
  } catch (...) {
    return Future<std::optional<Duration>>::failed(std::current_exception());
  }
  interruptPendingLoad();
  const int count = static_cast<int>(sources.size());
  sequence_ = std::make_shared<const std::vector<AudioSource>>(std::move(sources));
  shuffleOrder_ = options.shuffleOrder ? std::move(options.shuffleOrder) : std::make_shared<DefaultShuffleOrder>();
  // Whether it was supplied or is the default, the shuffle order is cleared and given count
  // entries starting at index 0.
  shuffleOrder_->clear();
  shuffleOrder_->insert(0, count);
  // An empty list closes any open item and resets the player to idle with no current index; the
  // future resolves at once with no duration.
  if (count == 0) {
    closeItem();
    currentIndex_.reset();
    position_ = {};
    bufferedPosition_ = {};
    duration_.reset();
    state_ = ProcessingState::idle;
    publish();
    return Future<std::optional<Duration>>::ready(std::optional<Duration>());
  }
  // The start index is clamped into range. With 3 sources, an initialIndex of 7 becomes 2 and -1
  // becomes 0.
  currentIndex_ = std::clamp(options.initialIndex.value_or(0), 0, count - 1);
  pendingLoad_ = std::make_unique<PendingLoad>();
  // The future is taken before openCurrent, because an open that throws at once completes and
  // clears pendingLoad_ through failCurrent.
  auto result = pendingLoad_->done.future();
  openCurrent(std::max(options.initialPosition, Duration::zero()));
  publish();
  return result;
}

Future<std::optional<Duration>> AudioPlayer::setSource(AudioSource source, Duration initialPosition) {
  std::vector<AudioSource> sources;
  sources.push_back(std::move(source));
  return load(std::move(sources), {.initialIndex = 0, .initialPosition = initialPosition});
}

Future<void> AudioPlayer::append(std::vector<AudioSource> sources) {
  if (sources.empty()) return readyFuture();
  const int before = static_cast<int>(sequence_->size());
  const int added = static_cast<int>(sources.size());
  // The shared sequence is const, so a copy gets the new sources. The new pointer is also what
  // makes the sequence channel publish.
  auto next = std::make_shared<std::vector<AudioSource>>(*sequence_);
  next->insert(next->end(), std::make_move_iterator(sources.begin()), std::make_move_iterator(sources.end()));
  sequence_ = std::move(next);
  // The new indices go to the shuffle order. With 2 items and 3 appended, they are 2, 3 and 4.
  shuffleOrder_->insert(before, added);
  // An empty player gets a current item to start from; it stays idle until
  // played.
  if (!currentIndex_) currentIndex_ = 0;
  publish();
  return readyFuture();
}

Future<void> AudioPlayer::play() {
  return attempt([&] {
    // An idle player with a current item starts the back end and opens that item at the kept
    // position. Otherwise only an open item's pause state changes, and with no item only playing_
    // is recorded.
    if (state_ == ProcessingState::idle && currentIndex_) {
      startBackend();
      playing_ = true;
      openCurrent(position_);
    } else {
      playing_ = true;
      if (item_ != 0) backend_->setPaused(false);
    }
    publish();
  });
}

Future<void> AudioPlayer::pause() {
  return attempt([&] {
    // With no item open, this still makes the next open start paused, since openCurrent passes
    // !playing_.
    playing_ = false;
    if (item_ != 0) backend_->setPaused(true);
    publish();
  });
}

Future<void> AudioPlayer::stop() {
  return attempt([&] {
    interruptPendingLoad();
    playing_ = false;
    // Sequence, index and position are kept, so a later play reopens the same item where it
    // stopped.
    closeItem();
    state_ = ProcessingState::idle;
    publish();
  });
}

Future<void> AudioPlayer::seek(Duration position, std::optional<int> index) {
  return attempt([&] {
    const int count = static_cast<int>(sequence_->size());
    // An out-of-range index makes the seek do nothing, and the future still resolves.
    if (index && (*index < 0 || *index >= count)) return;
    position = std::max(position, Duration::zero());
    if (index && index != currentIndex_) {
      currentIndex_ = *index;
      position_ = position;
      // A different item clears its duration and buffered position at once, before the back end
      // reports anything for it.
      duration_.reset();
      bufferedPosition_ = {};
      // An idle player opens the item when it is played.
      if (state_ != ProcessingState::idle) {
        startBackend();
        openCurrent(position);
      }
      publish();
      return;
    }
    position_ = position;
    // Within the same item, a loading or completed item is reopened at the target instead of
    // sought. Idle only keeps the position for the next play.
    switch (state_) {
      case ProcessingState::idle:
        break;
      case ProcessingState::loading:
      case ProcessingState::completed:
        openCurrent(position);
        break;
      case ProcessingState::buffering:
      case ProcessingState::ready:
        // Reports still on their way from before the seek would pull the
        // position back; they are dropped until the seek has landed.
        seeking_ = true;
        backend_->seek(position);
        break;
    }
    publish();
  });
}

Future<void> AudioPlayer::seekToNext() {
  const auto next = nextIndex();
  if (!next) return readyFuture();
  return seek(Duration::zero(), next);
}

Future<void> AudioPlayer::seekToPrevious() {
  const auto previous = previousIndex();
  if (!previous) return readyFuture();
  return seek(Duration::zero(), previous);
}

Future<void> AudioPlayer::setSpeed(double speed) {
  return attempt([&] {
    // NaN, infinities, zero and negative speeds fail the future. A valid speed goes to the back
    // end only once it has started; startBackend applies it then.
    if (!std::isfinite(speed) || speed <= 0) {
      throw Error("Invalid playback speed: " + realToText(speed), Error::Kind::format);
    }
    speed_ = speed;
    if (backendStarted_) backend_->setSpeed(speed);
    publish();
  });
}

Future<void> AudioPlayer::setShuffleModeEnabled(bool enabled) {
  shuffleMode_ = enabled;
  publish();
  return readyFuture();
}

Future<void> AudioPlayer::shuffle() {
  shuffleOrder_->shuffle(currentIndex_);
  publish();
  return readyFuture();
}

void AudioPlayer::prepare() { backend_->prepare(); }
void AudioPlayer::holdPreparation() { backend_->holdPreparation(); }

// --- values ----------------------------------------------------------------

SequenceState AudioPlayer::sequenceState() const { return {sequence_, currentIndex_, shuffleIndices(), shuffleMode_}; }

const std::vector<int>& AudioPlayer::shuffleIndices() const { return shuffleOrder_->indices(); }

std::optional<int> AudioPlayer::nextIndex() const { return stepIndex(1); }
std::optional<int> AudioPlayer::previousIndex() const { return stepIndex(-1); }

// With shuffle on, the neighbour comes from the current index's place in the shuffle order. For
// example, order [2,0,1] with current 0 gives next 1 and previous 2. If shuffle is off or the
// index is not in the order, the plain neighbour is used. Stepping past either end gives no index.
std::optional<int> AudioPlayer::stepIndex(int step) const {
  if (!currentIndex_) return std::nullopt;
  const int count = static_cast<int>(sequence_->size());
  if (shuffleMode_) {
    const auto& order = shuffleOrder_->indices();
    const auto at = std::find(order.begin(), order.end(), *currentIndex_);
    if (at != order.end()) {
      const auto place = (at - order.begin()) + step;
      if (place < 0 || place >= static_cast<std::ptrdiff_t>(order.size())) return std::nullopt;
      return order[static_cast<std::size_t>(place)];
    }
  }
  const int index = *currentIndex_ + step;
  if (index < 0 || index >= count) return std::nullopt;
  return index;
}

// --- back end --------------------------------------------------------------

void AudioPlayer::startBackend() {
  // If start throws, backendStarted_ stays false and the next call tries again. A speed other than
  // 1 that was set earlier is applied here.
  if (backendStarted_) return;
  backend_->start();
  backendStarted_ = true;
  if (speed_ != 1.0) backend_->setSpeed(speed_);
}

void AudioPlayer::openCurrent(Duration start) {
  // Each open takes a fresh item id, so late events for the earlier item no longer match item_ and
  // are dropped.
  item_ = nextItemId_++;
  seeking_ = false;
  state_ = ProcessingState::loading;
  position_ = start;
  bufferedPosition_ = {};
  duration_.reset();
  // currentIndex_ must hold a valid index into the sequence.
  const auto& source = (*sequence_)[static_cast<std::size_t>(*currentIndex_)];
  try {
    // The item opens paused unless playing_ is set. A std::exception from open fails the item at
    // once and does not propagate.
    backend_->open(item_, source.uri, start, !playing_);
  } catch (const std::exception& error) {
    failCurrent(error.what());
  }
}

void AudioPlayer::closeItem() {
  if (item_ == 0) return;
  item_ = 0;
  backend_->stop();
}

void AudioPlayer::interruptPendingLoad() {
  if (!pendingLoad_) return;
  // The load is moved out before it completes, so pendingLoad_ is already empty whatever the
  // completion sets off.
  auto pending = std::move(pendingLoad_);
  pending->done.completeError(Error("Loading interrupted"));
}

void AudioPlayer::finishPendingLoad() {
  if (!pendingLoad_) return;
  auto pending = std::move(pendingLoad_);
  // Resolves with the duration known at this point, which is empty if no duration event came
  // first.
  pending->done.complete(duration_);
}

void AudioPlayer::failCurrent(const std::string& message) {
  const auto* source = sequenceState().currentSource();
  failItem("Cannot play " + (source ? source->uri : std::string()) + ": " + message);
}

void AudioPlayer::failItem(const std::string& text) {
  // Forgets the item without calling the back end's stop, and leaves the player idle and paused.
  item_ = 0;
  playing_ = false;
  state_ = ProcessingState::idle;
  if (pendingLoad_) {
    auto pending = std::move(pendingLoad_);
    pending->done.completeError(Error(text));
  } else {
    // Nobody asked for this item (it came next in the queue): say so.
    debugPrint("AudioPlayer: " + text);
  }
}

void AudioPlayer::onBackendEvent(const AudioBackendEvent& event) {
  if (item_ == 0 || event.item != item_) return;  // an item replaced meanwhile
  using Kind = AudioBackendEvent::Kind;
  switch (event.kind) {
    case Kind::duration:
      duration_ = event.duration;
      break;
    case Kind::position:
      // Positions reported during a seek are ignored until ready or seekFailed clears seeking_.
      if (!seeking_) position_ = std::max(event.time, Duration::zero());
      break;
    case Kind::bufferedPosition:
      bufferedPosition_ = std::max(event.time, Duration::zero());
      break;
    case Kind::buffering:
      // Buffering only demotes a ready item; during loading the state stays loading.
      if (state_ == ProcessingState::ready) state_ = ProcessingState::buffering;
      break;
    case Kind::ready:
      seeking_ = false;
      state_ = ProcessingState::ready;
      finishPendingLoad();
      break;
    case Kind::ended:
      outputFailed_ = false;  // it was heard
      onItemEnded();
      break;
    case Kind::failed:
      failCurrent(event.message);
      break;
    case Kind::outputFailed:
      // The next item would fail the same way: stop here, not run through
      // the queue.
      outputFailed_ = true;
      failCurrent(event.message);
      break;
    case Kind::seekFailed:
      // No seek will land, so reports are current again.
      seeking_ = false;
      break;
    case Kind::unavailable:
      // As a start() that threw: this item fails with the reason, and the
      // next operation that needs the back end asks it again (and fails).
      backendStarted_ = false;
      failItem(event.message);
      break;
  }
  publish();
}

void AudioPlayer::onItemEnded() {
  // Moves to the next index, following shuffle when it is on, and opens it at zero with playing_
  // unchanged. A pending load stays open for that item. At the end of the sequence, the position
  // snaps to the duration and the state becomes completed.
  item_ = 0;
  if (const auto next = nextIndex()) {
    currentIndex_ = *next;
    openCurrent(Duration::zero());
    return;
  }
  if (duration_) position_ = *duration_;
  state_ = ProcessingState::completed;
  finishPendingLoad();
}

// --- streams ---------------------------------------------------------------

void AudioPlayer::publish() {
  // The composite sequenceState and playerState go after their parts. Each channel sends only when
  // its value differs from the one it last sent.
  auto& p = *publisher_;
  p.position.update(position_);
  p.bufferedPosition.update(bufferedPosition_);
  p.duration.update(duration_);
  p.speed.update(speed_);
  p.sequence.update(sequence_);
  p.currentIndex.update(currentIndex_);
  p.shuffleMode.update(shuffleMode_);
  p.shuffleIndices.update(shuffleIndices());
  p.outputFailed.update(outputFailed_);
  p.sequenceState.update(sequenceState());
  p.playing.update(playing_);
  p.processingState.update(state_);
  p.playerState.update(playerState());
}

Stream<PlayerState> AudioPlayer::playerStateStream() const { return publisher_->playerState.controller.stream(); }
Stream<bool> AudioPlayer::playingStream() const { return publisher_->playing.controller.stream(); }
Stream<ProcessingState> AudioPlayer::processingStateStream() const {
  return publisher_->processingState.controller.stream();
}
Stream<SequenceState> AudioPlayer::sequenceStateStream() const { return publisher_->sequenceState.controller.stream(); }
Stream<AudioSequence> AudioPlayer::sequenceStream() const { return publisher_->sequence.controller.stream(); }
Stream<std::optional<int>> AudioPlayer::currentIndexStream() const {
  return publisher_->currentIndex.controller.stream();
}
Stream<Duration> AudioPlayer::positionStream() const { return publisher_->position.controller.stream(); }
Stream<Duration> AudioPlayer::bufferedPositionStream() const {
  return publisher_->bufferedPosition.controller.stream();
}
Stream<std::optional<Duration>> AudioPlayer::durationStream() const { return publisher_->duration.controller.stream(); }
Stream<double> AudioPlayer::speedStream() const { return publisher_->speed.controller.stream(); }
Stream<bool> AudioPlayer::shuffleModeEnabledStream() const { return publisher_->shuffleMode.controller.stream(); }
Stream<bool> AudioPlayer::outputFailedStream() const { return publisher_->outputFailed.controller.stream(); }
Stream<std::vector<int>> AudioPlayer::shuffleIndicesStream() const {
  return publisher_->shuffleIndices.controller.stream();
}

}  // namespace engine
