// AudioService: the one audio player of the app and the bookkeeping around
// it. Static members only; nothing makes an instance.
//
//   player()        the shared player, made on first use, kept for the run
//   nowPlaying()    the quib records of the queue the app loaded last, as an
//                   unmodifiable list (a new list object on every change)
//   queueSignature  the ids of that queue joined with ","
//   generation      bumped by every replacement of the queue; a queued
//                   reload that finds it moved gives up
//   enqueue         the serial job chain: a job starts once every job
//                   enqueued before it has ended, however it ended
//   pushSnapshot / popSnapshot
//                   the stack of saved player states of a screen that
//                   borrows the player (and gives it back)
//
// A replacing job follows the generation rule: bump `generation` before
// enqueueing and keep the new value; when the job starts and after each
// awaited player call, give up at once (no more player calls, nothing
// published) if `generation` differs.
//
// UI thread only; nothing here takes a lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/audio/audio_player.h"
#include "engine/value/value.h"

namespace quibs {

// A list of quib records that nobody changes (the records themselves are
// shared maps and may be edited in place).
using QuibList = std::shared_ptr<const std::vector<engine::Value>>;

// An asynchronous job without arguments or value.
using AudioJob = std::function<engine::Future<void>()>;

// The ids of the records (their "id" as text, "null" when absent) joined
// with ",", no spaces.
std::string queueSignatureOf(const std::vector<engine::Value>& quibs);

class AudioService {
 public:
  AudioService() = delete;

  static engine::AudioPlayer& player();
  static engine::Observable<QuibList>& nowPlaying();
  static inline std::optional<std::string> queueSignature;
  static inline std::int64_t generation = 0;

  // Runs `job` after every job enqueued before; the result is the job's own,
  // failure included. The chain itself never fails.
  [[nodiscard]] static engine::Future<void> enqueue(AudioJob job);
  // nowPlaying() becomes an unmodifiable copy of `quibs`; listeners are
  // told every time.
  static void publishQueue(const std::vector<engine::Value>& quibs);
  // The media ids of the player's sequence joined with "," (the empty text
  // for an item without a media tag).
  static std::string currentQueueSignature();
  // Saves the player's sources, index, position and playing flag with the
  // queue's signature and records. While a restore is pending or running,
  // pushes that restore's snapshot again instead of reading the player.
  static void pushSnapshot();
  // Brings the last saved state back through the chain (clear() when the
  // stack is empty). Its failures are swallowed.
  [[nodiscard]] static engine::Future<void> popSnapshot();
  // Forgets the queue and stops the player through the chain.
  [[nodiscard]] static engine::Future<void> clear();

  // Tests: everything as at start; the next player() is `player` (a player
  // over libmpv when null).
  static void resetForTesting(std::unique_ptr<engine::AudioPlayer> player = nullptr);
  static std::size_t savedStatesForTesting() { return stack_.size(); }

 private:
  struct PlaybackSnapshot;
  using SnapshotRef = std::shared_ptr<const PlaybackSnapshot>;

  static engine::Future<void> restore(SnapshotRef snapshot, std::int64_t captured);
  static engine::Future<void> stopUnlessMoved(std::int64_t captured);

  static inline engine::Future<void> chain_ = engine::readyFuture();
  static inline std::vector<SnapshotRef> stack_;
  static inline SnapshotRef restoring_;
};

}  // namespace quibs
