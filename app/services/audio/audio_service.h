// AudioService: the one audio player of the app and the bookkeeping around
// it. The root makes one for the run (AppServices::audio); views reach it
// through the tree (toolkit::read<AudioService>(context)), everything else
// is handed it.
//
//   player()        the shared player, made on first use, kept with the
//                   service
//   nowPlaying()    the quib records of the queue the app loaded last, as an
//                   unmodifiable list (a new list object on every change)
//   queueSignature  the ids of that queue joined with ","
//   reportedPlays   the quibs reported as played in this run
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
#include <set>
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

// The service's jobs hold it by reference: they wait only on its own
// player, and when the service goes, its player goes, and the jobs waiting
// on it are dropped without running on; a job whose turn comes after that
// is dropped unstarted. Made with std::make_shared (it hands out weak
// references to itself).
class AudioService : public std::enable_shared_from_this<AudioService> {
 public:
  // `player` null: a player over libmpv, made when player() is first asked
  // for (start-up does not load libmpv; tests hand a player on a fake back end).
  explicit AudioService(std::unique_ptr<engine::AudioPlayer> player = nullptr);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  engine::AudioPlayer& player();
  engine::Observable<QuibList>& nowPlaying() { return nowPlaying_; }
  std::optional<std::string> queueSignature;
  std::int64_t generation = 0;
  // The ids of the quibs reported as played in this run (QuibsFeed).
  std::set<std::string> reportedPlays;

  // Runs `job` after every job enqueued before; the result is the job's own,
  // failure included. The chain itself never fails.
  [[nodiscard]] engine::Future<void> enqueue(AudioJob job);
  // nowPlaying() becomes an unmodifiable copy of `quibs`; listeners are
  // told every time.
  void publishQueue(const std::vector<engine::Value>& quibs);
  // The media ids of the player's sequence joined with "," (the empty text
  // for an item without a media tag).
  std::string currentQueueSignature();
  // Saves the player's sources, index, position and playing flag with the
  // queue's signature and records. While a restore is pending or running,
  // pushes that restore's snapshot again instead of reading the player.
  void pushSnapshot();
  // Brings the last saved state back through the chain (clear() when the
  // stack is empty). Its failures are swallowed.
  [[nodiscard]] engine::Future<void> popSnapshot();
  // Forgets the queue and stops the player through the chain.
  [[nodiscard]] engine::Future<void> clear();

  std::size_t savedStatesForTesting() const { return stack_.size(); }

 private:
  struct PlaybackSnapshot;
  using SnapshotRef = std::shared_ptr<const PlaybackSnapshot>;

  engine::Future<void> restore(SnapshotRef snapshot, std::int64_t captured);
  engine::Future<void> stopUnlessMoved(std::int64_t captured);

  std::unique_ptr<engine::AudioPlayer> player_;
  engine::Observable<QuibList> nowPlaying_;
  engine::Future<void> chain_ = engine::readyFuture();
  std::vector<SnapshotRef> stack_;
  SnapshotRef restoring_;
};

}  // namespace quibs
