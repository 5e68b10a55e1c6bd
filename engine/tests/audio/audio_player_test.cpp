// The player's queue and state rules, over a back end that the test drives.
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/manual_audio_backend.h"
#include "engine/error.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Auto = ManualAudioBackend::AutoReady;

// The uri and tag id of each source carry its index i, and the tests match opened items and the
// current source against them.
std::vector<AudioSource> sources(int count) {
  std::vector<AudioSource> list;
  for (int i = 0; i < count; ++i) {
    list.push_back({"https://cdn.example/" + std::to_string(i) + ".m4a",
                    MediaItem{.id = std::to_string(i), .title = "t", .artist = "a"}});
  }
  return list;
}

// An order with fixed indices that records how the player uses it.
class RecordingOrder : public ShuffleOrder {
 public:
  explicit RecordingOrder(std::vector<int> shuffled = {}) : shuffled_(std::move(shuffled)) {}
  const std::vector<int>& indices() const override { return indices_; }
  void shuffle(std::optional<int> initialIndex) override {
    // Logs the initial index it is given, or "-" when there is none, then takes the fixed list as
    // the new order.
    calls.push_back("shuffle(" + (initialIndex ? std::to_string(*initialIndex) : "-") + ")");
    indices_ = shuffled_;
  }
  void insert(int index, int count) override {
    calls.push_back("insert(" + std::to_string(index) + "," + std::to_string(count) + ")");
    // Appends index through index+count-1 at the end of the order, so insert(2,3) after
    // insert(0,2) yields 0, 1, 2, 3, 4.
    for (int i = index; i < index + count; ++i) indices_.push_back(i);
  }
  void clear() override {
    calls.push_back("clear");
    indices_.clear();
  }
  std::vector<std::string> calls;

 private:
  std::vector<int> shuffled_;
  std::vector<int> indices_;
};

class AudioPlayerTest : public ::testing::Test {
 protected:
  explicit AudioPlayerTest(Auto autoReady = Auto::yes) {
    // The player owns the back end, and backend stays a raw pointer so the tests can drive it.
    // With Auto::yes the loads here finish on runUntilIdle alone. Each item reports a length of
    // 10s, which is what load answers and where the position ends up.
    auto owned = std::make_unique<ManualAudioBackend>(autoReady, 10s);
    backend = owned.get();
    player = std::make_unique<AudioPlayer>(std::move(owned));
  }

  std::string errorOf(const Future<std::optional<Duration>>& f) {
    loop.runUntilIdle();
    // A future that is still pending after the loop drains also reads as "<no error>".
    if (!f.isCompleted() || !f.hasError()) return "<no error>";
    return asError(f.error())->message();
  }

  // Declared first, so members are destroyed in reverse order and the player goes before the loop.
  EventLoop loop{ClockKind::manual};
  ManualAudioBackend* backend = nullptr;
  std::unique_ptr<AudioPlayer> player;
};

class AudioPlayerByHandTest : public AudioPlayerTest {
 protected:
  // Auto::no means the tests must send the duration and the readiness events themselves.
  AudioPlayerByHandTest() : AudioPlayerTest(Auto::no) {}
};

TEST_F(AudioPlayerTest, LoadOpensTheStartItemPausedAndAnswersItsDuration) {
  auto loaded = player->load(sources(3), {.initialIndex = 1, .initialPosition = 2s});
  EXPECT_EQ(player->processingState(), ProcessingState::loading);
  EXPECT_EQ(player->currentIndex(), 1);
  ASSERT_EQ(backend->opened().size(), 1u);
  EXPECT_EQ(backend->opened()[0].uri, "https://cdn.example/1.m4a");
  // The item opens paused at the asked position; the ready state and the duration arrive only once
  // the loop runs.
  EXPECT_EQ(backend->opened()[0].start, 2s);
  EXPECT_TRUE(backend->opened()[0].paused);

  loop.runUntilIdle();
  ASSERT_TRUE(loaded.isCompleted());
  EXPECT_EQ(loaded.value(), Duration(10s));
  EXPECT_EQ(player->processingState(), ProcessingState::ready);
  EXPECT_EQ(player->sequence()->size(), 3u);
  EXPECT_EQ(player->sequenceState().currentSource()->tag->id, "1");
}

TEST_F(AudioPlayerTest, StartIndexIsClampedAndAnEmptyListLeavesThePlayerIdle) {
  // Index 7 of a two-item list is clamped to the last item, which is 1.
  auto beyond = player->load(sources(2), {.initialIndex = 7});
  EXPECT_EQ(player->currentIndex(), 1);
  // This load interrupts the first one, which therefore fails. An empty list answers with no
  // duration and clears the current index.
  auto empty = player->load({});
  loop.runUntilIdle();
  EXPECT_EQ(empty.value(), std::nullopt);
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  EXPECT_EQ(player->currentIndex(), std::nullopt);
  EXPECT_FALSE(player->hasNext());
  EXPECT_EQ(errorOf(beyond), "Loading interrupted");
}

TEST_F(AudioPlayerByHandTest, ALoadInterruptedByAnotherFails) {
  auto first = player->load(sources(2));
  auto second = player->load(sources(3), {.initialIndex = 2});
  EXPECT_EQ(errorOf(first), "Loading interrupted");
  EXPECT_FALSE(second.isCompleted());
  // Only the second load, which is now current, is answered by these events, and its index 2 is
  // kept.
  backend->sendDuration(4s);
  backend->sendReady();
  loop.runUntilIdle();
  EXPECT_EQ(second.value(), Duration(4s));
  EXPECT_EQ(player->currentIndex(), 2);
}

TEST_F(AudioPlayerByHandTest, StopInterruptsALoadAndLeavesTheQueueIdle) {
  auto loaded = player->load(sources(2), {.initialIndex = 1});
  unawaited(player->stop());
  EXPECT_EQ(errorOf(loaded), "Loading interrupted");
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  EXPECT_EQ(backend->stops(), 1);
  // Events of the closed item no longer count.
  backend->sendReady();
  loop.runUntilIdle();
  // The late readiness event is ignored, and stop keeps both the list and the index.
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  EXPECT_EQ(player->currentIndex(), 1);
  EXPECT_EQ(player->sequence()->size(), 2u);
}

TEST_F(AudioPlayerTest, ItemsPlayInOrderAndTheEndOfTheListIsCompleted) {
  unawaited(player->load(sources(2)));
  unawaited(player->play());
  loop.runUntilIdle();
  EXPECT_FALSE(backend->paused());
  EXPECT_TRUE(player->hasNext());
  EXPECT_FALSE(player->hasPrevious());

  // The first item ends while the player is playing, so the next item is opened from zero without
  // pausing.
  backend->sendEnded();
  loop.runUntilIdle();
  EXPECT_EQ(player->currentIndex(), 1);
  ASSERT_EQ(backend->opened().size(), 2u);
  EXPECT_EQ(backend->opened()[1].start, Duration::zero());
  EXPECT_FALSE(backend->opened()[1].paused);
  EXPECT_EQ(player->processingState(), ProcessingState::ready);

  backend->sendEnded();
  loop.runUntilIdle();
  EXPECT_EQ(player->processingState(), ProcessingState::completed);
  EXPECT_TRUE(player->playing());  // the flag stays: the list played out
  EXPECT_EQ(player->currentIndex(), 1);
  // At completion the position equals the item's 10s length.
  EXPECT_EQ(player->position(), Duration(10s));
  EXPECT_FALSE(player->hasNext());

  // A seek after the end opens the item again.
  unawaited(player->seek(1s));
  EXPECT_EQ(player->processingState(), ProcessingState::loading);
  EXPECT_EQ(backend->opened().back().start, Duration(1s));
}

TEST_F(AudioPlayerTest, SeeksWithinTheItemOrOpenAnother) {
  unawaited(player->load(sources(3)));
  loop.runUntilIdle();
  // A seek within the current item goes to the back end and moves the reported position at once,
  // before the loop turns.
  unawaited(player->seek(3s));
  EXPECT_EQ(backend->seeks(), std::vector<Duration>{3s});
  EXPECT_EQ(player->position(), Duration(3s));
  loop.runUntilIdle();
  EXPECT_EQ(player->processingState(), ProcessingState::ready);

  // A seek that names another index opens that item at the given offset.
  unawaited(player->seek(2s, 2));
  EXPECT_EQ(player->currentIndex(), 2);
  EXPECT_EQ(backend->opened().back().uri, "https://cdn.example/2.m4a");
  EXPECT_EQ(backend->opened().back().start, Duration(2s));

  unawaited(player->seek(0s, 9));  // outside the sequence: ignored
  EXPECT_EQ(player->currentIndex(), 2);
}

TEST_F(AudioPlayerTest, NextAndPreviousFollowTheShuffleOrderOnlyInShuffleMode) {
  auto order = std::make_shared<RecordingOrder>(std::vector<int>{2, 0, 3, 1});
  unawaited(player->load(sources(4), {.initialIndex = 2, .shuffleOrder = order}));
  loop.runUntilIdle();
  // shuffle() rebuilds the order from the sequence, first clear and then insert(0,4), and shuffles
  // it with the current index 2 as the start.
  unawaited(player->shuffle());
  EXPECT_EQ(order->calls, (std::vector<std::string>{"clear", "insert(0,4)", "shuffle(2)"}));
  EXPECT_EQ(player->shuffleIndices(), (std::vector<int>{2, 0, 3, 1}));

  // Sequence order while shuffle mode is off.
  unawaited(player->seekToNext());
  // With shuffle mode off, next is 2+1 in the sequence.
  EXPECT_EQ(player->currentIndex(), 3);

  // Order 2, 0, 3, 1 in shuffle mode.
  unawaited(player->setShuffleModeEnabled(true));
  unawaited(player->seekToNext());
  // In the order 2, 0, 3, 1 the current item 3 is followed by 1, the last entry, so there is no
  // next item.
  EXPECT_EQ(player->currentIndex(), 1);
  EXPECT_FALSE(player->hasNext());
  std::vector<int> back;
  while (player->hasPrevious()) {
    unawaited(player->seekToPrevious());
    back.push_back(*player->currentIndex());
  }
  // Walking back from 1 visits 3, 0 and 2 and stops at the head of the order.
  EXPECT_EQ(back, (std::vector<int>{3, 0, 2}));
  loop.runUntilIdle();
}

TEST_F(AudioPlayerTest, AppendExtendsTheSequenceAndTheEndOfTheOrder) {
  auto order = std::make_shared<RecordingOrder>();
  unawaited(player->load(sources(2), {.shuffleOrder = order}));
  const auto before = player->sequence();
  unawaited(player->append(sources(3)));
  // load resets the order and inserts its two items. append then inserts three more at index 2,
  // which RecordingOrder places after them.
  EXPECT_EQ(order->calls, (std::vector<std::string>{"clear", "insert(0,2)", "insert(2,3)"}));
  EXPECT_EQ(player->sequence()->size(), 5u);
  EXPECT_NE(player->sequence(), before);  // a new list: listeners compare by identity
  EXPECT_EQ(before->size(), 2u);
  EXPECT_EQ(player->shuffleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
  loop.runUntilIdle();
}

TEST_F(AudioPlayerTest, AnIdlePlayerOpensItsCurrentItemWhenPlayed) {
  unawaited(player->append(sources(2)));
  // Appending to an idle player sets a current index but opens nothing until play is called.
  EXPECT_EQ(player->currentIndex(), 0);
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  EXPECT_TRUE(backend->opened().empty());

  unawaited(player->play());
  ASSERT_EQ(backend->opened().size(), 1u);
  EXPECT_FALSE(backend->opened()[0].paused);
  loop.runUntilIdle();
  unawaited(player->seek(4s));
  // stop keeps the 4s position, and the next play opens the item again from there.
  unawaited(player->stop());
  EXPECT_FALSE(player->playing());
  unawaited(player->play());
  ASSERT_EQ(backend->opened().size(), 2u);
  EXPECT_EQ(backend->opened()[1].start, Duration(4s));  // where it stopped
  loop.runUntilIdle();
  EXPECT_EQ(player->playerState(), (PlayerState{true, ProcessingState::ready}));
}

TEST_F(AudioPlayerByHandTest, AnItemThatCannotBeOpenedFailsTheLoadAndLeavesThePlayerIdle) {
  auto loaded = player->load(sources(2), {.initialIndex = 1});
  unawaited(player->play());
  backend->sendFailed("loading failed");
  // The load fails with the uri and the back end's reason, and the player drops to idle with
  // playing cleared.
  EXPECT_EQ(errorOf(loaded), "Cannot play https://cdn.example/1.m4a: loading failed");
  EXPECT_EQ(player->playerState(), (PlayerState{false, ProcessingState::idle}));
}

TEST_F(AudioPlayerTest, AFailedSoundOutputStopsTheQueueAndIsToldUntilAnItemIsHeard) {
  std::vector<bool> told;
  auto subscription = player->outputFailedStream().listen([&](bool failed) { told.push_back(failed); });
  unawaited(player->load(sources(3)));
  unawaited(player->play());
  loop.runUntilIdle();
  // This is a failure of the item itself.
  backend->sendFailed("unreadable");
  loop.runUntilIdle();
  EXPECT_FALSE(player->outputFailed()) << "an item of its own that fails says nothing of the output";

  unawaited(player->play());
  loop.runUntilIdle();
  // This is a failure of the sound output: the player stops and stays on index 0.
  backend->sendOutputFailed("audio output initialization failed");
  loop.runUntilIdle();
  EXPECT_TRUE(player->outputFailed());
  EXPECT_EQ(player->playerState(), (PlayerState{false, ProcessingState::idle}));
  EXPECT_EQ(player->currentIndex(), 0) << "the queue does not run on to items that would fail the same way";
  // There is one open from the load and one from the play after the item failed, and none for a
  // following item.
  EXPECT_EQ(backend->opened().size(), 2u);

  unawaited(player->seekToNext());
  loop.runUntilIdle();
  // The same output failure happens again on the next item.
  backend->sendOutputFailed("audio output initialization failed");
  loop.runUntilIdle();
  EXPECT_EQ(told, (std::vector<bool>{true})) << "a second failure is no news";

  unawaited(player->play());
  loop.runUntilIdle();
  // An item heard to its end clears the failed flag and sends false.
  backend->sendEnded();
  loop.runUntilIdle();
  EXPECT_FALSE(player->outputFailed()) << "an item played to its end was heard";
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AudioPlayerByHandTest, ReportsFromBeforeASeekDoNotPullThePositionBack) {
  unawaited(player->load(sources(1)));
  backend->sendReady();
  loop.runUntilIdle();
  unawaited(player->seek(5s));
  backend->sendPosition(1s);  // sent by the back end before it saw the seek
  loop.runUntilIdle();
  EXPECT_EQ(player->position(), Duration(5s));
  // Once the back end reports ready after the seek, its position reports are taken again.
  backend->sendReady();
  backend->sendPosition(5100ms);
  loop.runUntilIdle();
  EXPECT_EQ(player->position(), Duration(5100ms));
}

TEST_F(AudioPlayerByHandTest, ARefusedSeekLetsThePositionMoveAgain) {
  unawaited(player->load(sources(1)));
  backend->sendReady();
  loop.runUntilIdle();
  unawaited(player->seek(5s));
  // A refused seek ends the hold, so the next report, 1200ms, is taken.
  backend->sendSeekFailed();
  backend->sendPosition(1200ms);
  loop.runUntilIdle();
  EXPECT_EQ(player->position(), Duration(1200ms));
}

TEST_F(AudioPlayerTest, ABackEndThatCannotStartFailsEveryUseButThePlayerGoesOn) {
  // Every start of the back end fails with this message.
  backend->failStartWith("Audio playback is unavailable: Cannot load libmpv.so.2");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Both attempts fail the same way, and neither leaves items in the sequence.
    EXPECT_EQ(errorOf(player->load(sources(1))), "Audio playback is unavailable: Cannot load libmpv.so.2");
  }
  EXPECT_EQ(player->processingState(), ProcessingState::idle);
  EXPECT_TRUE(player->sequence()->empty());
  auto stopped = player->stop();
  auto paused = player->pause();
  loop.runUntilIdle();
  // stop and pause still complete without an error.
  EXPECT_EQ(stopped.error(), nullptr);
  EXPECT_EQ(paused.error(), nullptr);
}

TEST_F(AudioPlayerTest, StreamsReportEachRealChange) {
  std::vector<PlayerState> states;
  std::vector<std::optional<int>> indices;
  auto s1 = player->playerStateStream().listen([&](const PlayerState& s) { states.push_back(s); });
  auto s2 = player->currentIndexStream().listen([&](const std::optional<int>& i) { indices.push_back(i); });
  unawaited(player->load(sources(2)));
  loop.runUntilIdle();
  unawaited(player->play());
  unawaited(player->play());  // no change, no event
  loop.runUntilIdle();
  backend->sendEnded();
  loop.runUntilIdle();
  // load gives loading and then ready, and play sets playing. The end of item 0 opens item 1,
  // which goes through loading and then ready with playing kept. Only changes are sent, so the
  // index events are just 0 and 1.
  const std::vector<PlayerState> expected{{false, ProcessingState::loading},
                                          {false, ProcessingState::ready},
                                          {true, ProcessingState::ready},
                                          {true, ProcessingState::loading},
                                          {true, ProcessingState::ready}};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(indices, (std::vector<std::optional<int>>{0, 1}));
}

TEST_F(AudioPlayerTest, SpeedReachesTheBackEndAndNonsenseIsRefused) {
  unawaited(player->setSpeed(1.5));  // before the back end started: kept
  unawaited(player->load(sources(1)));
  // The kept speed reaches the back end when it starts with the load.
  EXPECT_EQ(backend->speed(), 1.5);
  unawaited(player->setSpeed(2.0));
  EXPECT_EQ(backend->speed(), 2.0);
  // A speed of 0 fails its future and leaves the speed at 2.0.
  auto refused = player->setSpeed(0);
  loop.runUntilIdle();
  EXPECT_NE(refused.error(), nullptr);
  EXPECT_EQ(player->speed(), 2.0);
}

}  // namespace
}  // namespace engine
