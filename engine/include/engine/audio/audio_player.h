// engine::AudioPlayer: a play queue over an audio back end (libmpv by
// default; on Windows Media Foundation unless libmpv's DLL was supplied).
//
// The player holds a sequence of sources, a current index, the position in
// the current item, its buffered position and duration, a speed, a playing
// flag and a processing state, and follows a replaceable ShuffleOrder in
// shuffle mode. Every value can be read at once and is also published on a
// broadcast stream when it changes (streams deliver asynchronously and do
// not repeat the latest value to a new listener: read it first, then
// listen).
//
// Behaviour:
//   - load() replaces the sequence and opens the item at the start index;
//     its Future completes with that item's duration once it is ready (or
//     when the list is empty, with nothing). A later load() or setSource(),
//     or stop(), makes a pending load fail with "Loading interrupted"; a
//     source that cannot be opened fails it with the back end's reason and
//     leaves the player idle.
//   - play() and pause() set the playing flag. The flag stays set when the
//     last item of the play order ends: the state is then completed until a
//     seek or a skip opens an item again. play() on an idle player with a
//     current item opens it again where it was.
//   - stop() closes the item and leaves the player idle, keeping the
//     sequence, index and position.
//   - When an item ends, the next one of the play order (the shuffle
//     order's indices in shuffle mode, sequence order otherwise) opens at
//     its start; after the last the state is completed.
//   - An item that fails leaves the player idle; the queue does not run on.
//     When the failure is the sound output's (no sound device), the player
//     also says so through outputFailed() until an item plays to its end.
//   - Failures are Errors carried by the returned Futures. A back end that
//     cannot start (libmpv missing) fails the first operation that needs it,
//     and every later one, with its reason; the player stays usable. When
//     the back end learns that only after the operation returned (its
//     library was still loading), the pending load fails with that reason.
//   - prepare() lets the back end get ready ahead of the first play (libmpv
//     loads on a thread of its own); nothing waits for it, and a play asked
//     for before it is ready opens once it is. holdPreparation() puts that
//     off until the next prepare(), even for a play asked for meanwhile:
//     the play opens once prepare() has come and the back end is ready.
//
// Loop thread only: create it, call it and listen to it on one EventLoop.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_player_state.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/shuffle_order.h"
#include "engine/export.h"

namespace engine {

struct AudioLoadOptions {
  std::optional<int> initialIndex;  // clamped to the sequence; 0 when absent
  Duration initialPosition{};
  // The order to follow in shuffle mode; the player's DefaultShuffleOrder
  // when null.
  std::shared_ptr<ShuffleOrder> shuffleOrder;
};

class ENGINE_API AudioPlayer {
 public:
  // Plays through the default back end: libmpv, loaded on first use; on
  // Windows without libmpv-2.dll, Media Foundation.
  AudioPlayer();
  explicit AudioPlayer(std::unique_ptr<AudioBackend> backend);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // --- operations ---------------------------------------------------------
  [[nodiscard]] Future<std::optional<Duration>> load(std::vector<AudioSource> sources, AudioLoadOptions options = {});
  // A sequence of this one source; answers its duration.
  [[nodiscard]] Future<std::optional<Duration>> setSource(AudioSource source, Duration initialPosition = {});
  // Adds sources at the end of the sequence (and of the shuffle order).
  [[nodiscard]] Future<void> append(std::vector<AudioSource> sources);
  [[nodiscard]] Future<void> play();
  [[nodiscard]] Future<void> pause();
  [[nodiscard]] Future<void> stop();
  // Seeks in the current item, or opens item `index` at `position`. An index
  // outside the sequence is ignored.
  [[nodiscard]] Future<void> seek(Duration position, std::optional<int> index = std::nullopt);
  // The next or previous item of the play order, from its start; nothing
  // when there is none.
  [[nodiscard]] Future<void> seekToNext();
  [[nodiscard]] Future<void> seekToPrevious();
  // A factor above 0 (mpv takes 0.01 to 100); anything else is an Error.
  [[nodiscard]] Future<void> setSpeed(double speed);
  [[nodiscard]] Future<void> setShuffleModeEnabled(bool enabled);
  // Reshuffles the order around the current item.
  [[nodiscard]] Future<void> shuffle();
  // Lets the back end get ready ahead of the first play; returns at once.
  // Ends a holdPreparation().
  void prepare();
  // Until the next prepare(), the back end does not get ready, not even for
  // a play: that play waits (without blocking) and opens after prepare().
  void holdPreparation();

  // --- latest values ------------------------------------------------------
  PlayerState playerState() const { return {playing_, state_}; }
  bool playing() const { return playing_; }
  ProcessingState processingState() const { return state_; }
  SequenceState sequenceState() const;
  const AudioSequence& sequence() const { return sequence_; }
  std::optional<int> currentIndex() const { return currentIndex_; }
  Duration position() const { return position_; }
  Duration bufferedPosition() const { return bufferedPosition_; }
  std::optional<Duration> duration() const { return duration_; }
  double speed() const { return speed_; }
  bool shuffleModeEnabled() const { return shuffleMode_; }
  const std::vector<int>& shuffleIndices() const;
  // The sound output could not start for the last item opened: nothing can
  // be heard (no sound device). Cleared when an item plays to its end.
  bool outputFailed() const { return outputFailed_; }
  bool hasNext() const { return nextIndex().has_value(); }
  bool hasPrevious() const { return previousIndex().has_value(); }

  // --- streams ------------------------------------------------------------
  Stream<PlayerState> playerStateStream() const;
  Stream<bool> playingStream() const;
  Stream<ProcessingState> processingStateStream() const;
  Stream<SequenceState> sequenceStateStream() const;
  Stream<AudioSequence> sequenceStream() const;
  Stream<std::optional<int>> currentIndexStream() const;
  Stream<Duration> positionStream() const;
  Stream<Duration> bufferedPositionStream() const;
  Stream<std::optional<Duration>> durationStream() const;
  Stream<double> speedStream() const;
  Stream<bool> shuffleModeEnabledStream() const;
  Stream<std::vector<int>> shuffleIndicesStream() const;
  Stream<bool> outputFailedStream() const;

 private:
  struct Publisher;
  struct PendingLoad;

  void startBackend();
  void openCurrent(Duration start);
  void closeItem();
  void interruptPendingLoad();
  void finishPendingLoad();
  void failCurrent(const std::string& message);
  // Fails the current item with `text` as it stands.
  void failItem(const std::string& text);
  void onBackendEvent(const AudioBackendEvent& event);
  void onItemEnded();
  std::optional<int> nextIndex() const;
  std::optional<int> previousIndex() const;
  std::optional<int> stepIndex(int step) const;
  void publish();

  std::unique_ptr<AudioBackend> backend_;
  bool backendStarted_ = false;
  std::unique_ptr<Publisher> publisher_;
  std::unique_ptr<PendingLoad> pendingLoad_;

  AudioSequence sequence_;
  std::shared_ptr<ShuffleOrder> shuffleOrder_;
  bool shuffleMode_ = false;
  std::optional<int> currentIndex_;
  bool playing_ = false;
  ProcessingState state_ = ProcessingState::idle;
  Duration position_{};
  Duration bufferedPosition_{};
  std::optional<Duration> duration_;
  double speed_ = 1.0;
  AudioItemId item_ = 0;  // the item open in the back end, 0 when none
  bool outputFailed_ = false;
  bool seeking_ = false;  // a seek in the open item has not landed yet
  AudioItemId nextItemId_ = 1;
};

}  // namespace engine
